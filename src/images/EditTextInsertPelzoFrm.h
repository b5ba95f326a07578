#pragma once
// Inserts a PELZO image file (*.vni) into the textual document: its load asks
// for the file and draws the picture; Insert puts the file's cell text, as it
// stands, at the caret of the text window's box in use, as often as asked.
// While it is open the text toolbars and the text window's menus are locked,
// and it closes itself as soon as the text window is gone.

#include "platform/form.h"
#include "platform/show.h"

#include <QByteArray>

class QPushButton;
class QScrollBar;
class QTimer;

namespace vorn::platform {
class PictureBox;
}

class EditTextInsertPelzoFrm : public vorn::platform::SingleForm<EditTextInsertPelzoFrm> {
    Q_OBJECT
public:
    EditTextInsertPelzoFrm();
    ~EditTextInsertPelzoFrm() override;

    // Controls.
    QWidget* Picture3 = nullptr;                    // viewport of Picture1
    vorn::platform::PictureBox* Picture1 = nullptr; // the preview
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command2 = nullptr; // Insert
    QPushButton* Command3 = nullptr; // Close
    QTimer* Timer1 = nullptr;
    QByteArray Text1; // the file's cell text

    QString Caption() const { return windowTitle(); }
    // Whether a file was read (Insert has something to insert).
    bool hasText() const { return read_; }

    // Events.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command2_Click(); // Insert
    void Command3_Click(); // Close
    void VScroll1_Change();
    void Timer1_Timer();

private:
    void AbrirImagem();
    void ScrollInsertPreview();

    int lastScroll1_ = 0;
    bool read_ = false;
    bool closing_ = false;
};

// Shows the dialog owned by the main window; its load asks for the file.
inline void MostrarEditTextInsertPelzoFrm() {
    vorn::Mostrar<EditTextInsertPelzoFrm>();
}
