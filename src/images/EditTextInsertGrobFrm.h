#pragma once
// Inserts an ASCII GROB file into the textual document as graphic cells. Its
// load asks for the file, reads the header and draws the pixels; Insert
// encodes the drawn picture and puts the cells at the caret of the text
// window's box in use, as often as asked. While it is open the text toolbars
// and the text window's menus are locked, and it closes itself as soon as the
// text window is gone.

#include "platform/form.h"
#include "platform/show.h"

#include <QByteArray>

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;

namespace vorn::platform {
class PictureBox;
}

class EditTextInsertGrobFrm : public vorn::platform::SingleForm<EditTextInsertGrobFrm> {
    Q_OBJECT
public:
    EditTextInsertGrobFrm();
    ~EditTextInsertGrobFrm() override;

    // Controls.
    QGroupBox* Frame2 = nullptr;
    QWidget* Picture3 = nullptr;                    // viewport of Picture1
    vorn::platform::PictureBox* Picture1 = nullptr; // the GROB as drawn; the encoder reads it
    QScrollBar* VScroll1 = nullptr;
    QLabel* Label1 = nullptr;        // the declared size
    QPushButton* Command2 = nullptr; // Insert
    QPushButton* Command4 = nullptr; // Stop
    QPushButton* Command3 = nullptr; // Close
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QByteArray Text1; // the file's text, then the cells of the last Insert
    QFrame* Frame1 = nullptr;

    QString Caption() const { return windowTitle(); }
    // Whether a GROB was read and drawn (Insert has something to encode).
    bool hasPicture() const { return drawn_; }

    // Events.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command2_Click(); // Insert
    void Command4_Click(); // Stop
    void Command3_Click(); // Close
    void VScroll1_Change();
    void Timer1_Timer();

    // Procedures.
    void AbrirImagem();
    void LerFigura();

private:
    void VerGrob();

    int lastScroll1_ = 0;
    bool drawn_ = false;
    bool closing_ = false;
};

// Shows the dialog owned by the main window; its load asks for the file.
inline void MostrarEditTextInsertGrobFrm() {
    vorn::Mostrar<EditTextInsertGrobFrm>();
}
