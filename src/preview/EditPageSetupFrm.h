#pragma once
// The page setup dialog of both editions: the four print margins in
// centimetres and the page orientation. The orientation is stored at once
// (a picture click, Default); the margins only by OK. Modal by disabling the
// main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class EditPageSetupFrm : public vorn::platform::SingleForm<EditPageSetupFrm> {
    Q_OBJECT
public:
    EditPageSetupFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command3_Click(); // Default
    void Picture1_Click();
    void Picture2_Click();
    void SeleccionarVertical();
    void SeleccionarHorizontal();

    QLabel* Label1;
    QFrame* Frame2;
    QLabel* Label2;
    QLineEdit* Text1; // top
    QLabel* Label3;
    QLineEdit* Text2; // left
    QLabel* Label4;
    QLineEdit* Text3; // bottom
    QLabel* Label5;
    QLineEdit* Text4; // right
    QLabel* Label6;
    QFrame* Frame1;
    QLabel* Picture1; // portrait, framed by Line1..Line4
    QLabel* Picture2; // landscape, framed by Line5..Line8
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QFrame* Line5;
    QFrame* Line6;
    QFrame* Line7;
    QFrame* Line8;
    QLabel* Label7;
    QLabel* Label8;
    QFrame* Frame3;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announceOrientation();
};

inline void MostrarEditPageSetupFrm() {
    vorn::Mostrar<EditPageSetupFrm>();
}
