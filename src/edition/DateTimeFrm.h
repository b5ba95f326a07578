#pragma once
// The date and time dialog: the clock's date and time in seventeen forms;
// the chosen one goes into the open document at the caret. Modal by
// disabling the main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

class QLabel;
class QListWidget;
class QPushButton;

class DateTimeFrm : public vorn::platform::SingleForm<DateTimeFrm> {
    Q_OBJECT
public:
    DateTimeFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click();
    void List1_DblClick() { Command1_Click(); }
    void Command2_Click();

    QLabel* Label1;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
};

inline void MostrarDateTimeFrm() {
    vorn::Mostrar<DateTimeFrm>();
}
