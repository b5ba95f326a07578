#pragma once
// Inserts a PC picture (BMP, GIF, JPEG, icon, cursor) into the textual
// document as graphic cells. The user opens a file, sets the size of the
// result in calculator pixels, sees the picture scaled to it, may preview the
// cells drawn back, and inserts them at the caret of the text window's box in
// use. The dialog stays open for further inserts; while it is open the text
// toolbars and the text window's menus are locked, and it closes itself as
// soon as the text window is gone.

#include "platform/form.h"
#include "platform/show.h"

#include <QByteArray>
#include <QImage>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;

namespace vorn::platform {
class PictureBox;
class UpDown;
} // namespace vorn::platform

class EditTextInsertImageFrm : public vorn::platform::SingleForm<EditTextInsertImageFrm> {
    Q_OBJECT
public:
    EditTextInsertImageFrm();
    ~EditTextInsertImageFrm() override;

    // Controls.
    QFrame* Frame2 = nullptr; // the source view
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr; // width in calculator pixels
    vorn::platform::UpDown* UpDown1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr; // height in calculator pixels
    vorn::platform::UpDown* UpDown2 = nullptr;
    QWidget* Picture3 = nullptr;                    // viewport of Picture1
    vorn::platform::PictureBox* Picture1 = nullptr; // the work picture the encoder reads
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command1 = nullptr;                // Preview
    QPushButton* Command4 = nullptr;                // Stop
    QPushButton* Command5 = nullptr;                // Open
    QFrame* Frame3 = nullptr;                       // the preview view, over the source view
    QWidget* Picture4 = nullptr;                    // viewport of Picture5
    vorn::platform::PictureBox* Picture5 = nullptr; // the cells drawn back
    QScrollBar* VScroll2 = nullptr;
    QPushButton* Command2 = nullptr; // Insert
    QPushButton* Command3 = nullptr; // Close
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QImage Picture2;  // the source picture as loaded (null: none)
    QByteArray Text1; // the cell text the encoder produced
    QFrame* Frame1 = nullptr;

    QString Caption() const { return windowTitle(); }

    // Events.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command5_Click(); // Open
    void Text2_Change();
    void Text3_Change();
    void UpDown1_Change();
    void UpDown2_Change();
    void Command1_Click(); // Preview
    void Command2_Click(); // Insert
    void Command4_Click(); // Stop
    void Command3_Click(); // Close
    void VScroll1_Change();
    void VScroll2_Change();
    void Timer1_Timer();

    // Procedures.
    void AbrirImagem();
    // Rebuilds the work picture from the size boxes; false (after telling the
    // user) when they hold no size that can be built.
    bool RefreshPicture();
    void LerFigura();

private:
    void ScalePictureCopy();
    void ScrollInsertPreview(QScrollBar* bar, QWidget* picture, int& lastValue);
    void setScrollBounds(QScrollBar* bar, const vorn::platform::PictureBox* picture, int less);
    void sizeBoxChange(QLineEdit* box, vorn::platform::UpDown* upDown, double limit);
    // The sizes typed into the boxes, when they can be built.
    std::optional<QSize> typedSize() const;
    bool gone() const;

    int lastScroll1_ = 0;
    int lastScroll2_ = 0;
    bool closing_ = false;
};

// Shows the dialog owned by the main window; its load asks for the picture.
inline void MostrarEditTextInsertImageFrm() {
    vorn::Mostrar<EditTextInsertImageFrm>();
}
