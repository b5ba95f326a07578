#pragma once
// The image converter: one picture at a time between PC pictures (BMP, GIF,
// JPEG, icons, cursors), ASCII GROB files and PELZO image files, in one of six
// directions. The source button opens the source of the chosen direction and
// shows it in "Original image" (Picture1), the hub every writer reads;
// Preview shows the result; Convert asks for the destination and writes it.
// The main window takes no input while the converter is open.

#include "platform/form.h"
#include "platform/show.h"

#include <QByteArray>
#include <QImage>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vorn::platform {
class PictureBox;
class UpDown;
} // namespace vorn::platform

// The direction of the source in hand: 1 PC picture to PELZO, 2 PELZO to PC
// picture, 3 PC picture to GROB, 4 GROB to PC picture, 5 GROB to PELZO,
// 6 PELZO to GROB; 0 before the first choice. It outlives the window.
inline int gConvDirection = 0;
inline int gConvPrevDirection = 0; // put back when a source choice is cancelled
inline QString gConvSourcePath;

class EditTextConvImgFrm : public vorn::platform::SingleForm<EditTextConvImgFrm> {
    Q_OBJECT
public:
    EditTextConvImgFrm();
    ~EditTextConvImgFrm() override;

    // Controls.
    QGroupBox* Frame4 = nullptr; // "Conversion"
    QWidget* Picture7 = nullptr;
    std::array<QRadioButton*, 6> Option{}; // Option1 to Option6: Option[0] to Option[5]
    QGroupBox* Frame1 = nullptr;           // "File"
    QWidget* Picture8 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text4 = nullptr;      // the source path
    QPushButton* Command2 = nullptr; // "..." chooses the source
    QPushButton* Command7 = nullptr; // Preview
    QPushButton* Command6 = nullptr; // Convert
    QGroupBox* Frame2 = nullptr;     // "Original image"
    QWidget* Picture3 = nullptr;
    vorn::platform::PictureBox* Picture1 = nullptr; // the source at 30 twips a pixel
    QScrollBar* VScroll1 = nullptr;
    QWidget* Picture6 = nullptr; // the size panel
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr; // width in calculator pixels
    vorn::platform::UpDown* UpDown1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr; // height in calculator pixels
    vorn::platform::UpDown* UpDown2 = nullptr;
    QGroupBox* Frame3 = nullptr; // "Preview"
    QWidget* Picture4 = nullptr;
    vorn::platform::PictureBox* Picture5 = nullptr; // the preview
    QScrollBar* VScroll2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr; // Close
    QByteArray Text1;                // the source's text, or the text last encoded
    QImage Picture2;                 // the loaded PC picture (null: none)

    QString Caption() const { return windowTitle(); }

    // Events.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command2_Click(); // source
    void Command6_Click(); // Convert
    void Command7_Click(); // Preview
    void Command1_Click(); // Close
    void Text2_Change();
    void Text3_Change();
    void UpDown1_Change();
    void UpDown2_Change();
    void VScroll1_Change();
    void VScroll2_Change();

    // Procedures.
    void AbrirImagemPC();
    void AbrirImagemHP();
    void RefreshPicture();
    void ScalePictureCopy();
    void VerificarSeleccionado();
    void PreviewHpSource();
    void PreviewPcSource();
    bool VerGrob();
    bool VerPelzo();
    // Encoders: false when the run was stopped or the window closed meanwhile.
    bool LerFigura();
    bool FiguraParaGrob();
    void FicheiroGuardarBMP();
    void FicheiroGuardarPELZO();
    void FicheiroGuardarGROB();
    void FicheiroGuardarGROB2();

private:
    void ScrollInsertPreview(QScrollBar* bar, vorn::platform::PictureBox* box, int& lastValue);
    void saveGrobText();
    // The work picture's size into gPicWidth/gPicHeight; false (after saying
    // there is nothing to write) when it has none.
    bool takeWorkPictureSize();
    void sizeBoxChange(QLineEdit* box, vorn::platform::UpDown* upDown, double limit);
    bool gone() const { return closing_; }

    QByteArray cellText_; // the PELZO source's cells, kept for repeated conversions
    int lastScroll1_ = 0;
    int lastScroll2_ = 0;
    bool busy_ = false;
    bool closing_ = false;
};

// Shows the converter owned by the main window.
inline void MostrarEditTextConvImgFrm() {
    vorn::Mostrar<EditTextConvImgFrm>();
}
