#pragma once
// The options dialog: the nine folder settings, and a way back to the
// default settings. Its edits stay private until OK. Modal by disabling the
// main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class EditTextOptionsFrm : public vorn::platform::SingleForm<EditTextOptionsFrm> {
    Q_OBJECT
public:
    EditTextOptionsFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    // Command3 to Command11: row 0 to 8 (row 1, Command4, is the symbol file).
    void CommandModify_Click(int row);
    void Command4_Click();
    void Command2_Click();
    void Command1_Click();

    QTabWidget* SSTab1;
    QLabel* Label1;
    QCheckBox* Check1;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    // Text1..Text9 and their "&Modify..." buttons Command3..Command11.
    std::array<QLineEdit*, 9> Text{};
    std::array<QPushButton*, 9> CommandModify{};
    QPushButton* Command2;
    QPushButton* Command1;
};

// Shown with the focus on the first control of its page.
void MostrarEditTextOptionsFrm();
