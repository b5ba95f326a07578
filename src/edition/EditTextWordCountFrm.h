#pragma once
// The word count dialog: words, characters without and with spaces and
// paragraphs of the open document, counted once as it opens. Modal by
// disabling the main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

class QGroupBox;
class QLabel;
class QPushButton;

class EditTextWordCountFrm : public vorn::platform::SingleForm<EditTextWordCountFrm> {
    Q_OBJECT
public:
    EditTextWordCountFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click();

    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QPushButton* Command1;
};

inline void MostrarEditTextWordCountFrm() {
    vorn::Mostrar<EditTextWordCountFrm>();
}
