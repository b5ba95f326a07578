#pragma once
// The start dialog: in which edition a new, empty document is written.
// Shown at start-up without a document and by File > New of the main window;
// modal by disabling the main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QFrame;
namespace vorn {
class EditionPicture;
}

class QuestionFrm : public vorn::platform::SingleForm<QuestionFrm> {
    Q_OBJECT
public:
    QuestionFrm();

    void SeleccionarEdiçãoTextual();
    void SeleccionarEdiçãoGráfica();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Picture1_Click();
    void Picture2_Click();
    void Picture1_DblClick();
    void Picture2_DblClick();
    void Command1_Click();
    void Command2_Click();

    QGroupBox* Frame1;
    vorn::EditionPicture* Picture1;
    vorn::EditionPicture* Picture2;
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* Frame2;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command2;
    // Line1..Line4 frame Picture1, Line5..Line8 frame Picture2 (index 0 is Line1).
    std::array<QFrame*, 8> Line{};

protected:
    // The arrows move between the pictures and choose.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeDialog();
    void announceChoice();
};

// Its show procedure on the main window.
inline void MostrarQuestionFrm() {
    vorn::Mostrar<QuestionFrm>();
}
