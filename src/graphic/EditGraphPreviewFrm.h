#pragma once
// The graphic document compiler window: the user picks the blank-cell
// optimisation level and presses OK; the rich text handed over in
// gGraphPreviewSource is compiled to textual markup and, by gGraphPreviewMode,
// shown as source (0), written as an HP48 string file (1) or handed to the
// textual edition as a new document (2). Modal by disabling the main window
// while it is loaded; while it works it cannot be closed and only its Cancel
// button acts.

#include "graphic/clsStyle.h"
#include "platform/form.h"
#include "platform/show.h"

#include <QByteArray>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vorn::platform {
class RichTextBox;
} // namespace vorn::platform

class EditGraphPreviewFrm : public vorn::platform::SingleForm<EditGraphPreviewFrm> {
    Q_OBJECT
public:
    EditGraphPreviewFrm();
    ~EditGraphPreviewFrm() override;

    // The options panel.
    QFrame* Frame2 = nullptr;
    QRadioButton* Option1 = nullptr; // Normal
    QRadioButton* Option2 = nullptr; // partial optimisation
    QRadioButton* Option3 = nullptr; // total optimisation
    QPushButton* Command1 = nullptr; // OK
    // The progress panel.
    QFrame* Frame3 = nullptr;
    QLabel* Label4 = nullptr;        // "Total:"
    QLabel* Label3 = nullptr;        // overall percentage
    QLabel* Label5 = nullptr;        // "Images:", then the picture being read
    QLabel* Label6 = nullptr;        // percentage of that picture
    QLabel* Label8 = nullptr;        // "Format:", unused while one walk does both stages
    QLabel* Label7 = nullptr;        // "(Searching ...)", likewise
    QPushButton* Command3 = nullptr; // Cancel
    // Scratch controls, never shown.
    QFrame* Frame1 = nullptr;
    vorn::platform::RichTextBox* Text1 = nullptr;
    vorn::platform::RichTextBox* Text2 = nullptr;
    QPushButton* Command2 = nullptr;
    // The compiled text; shown over the window in the source view.
    vorn::platform::RichTextBox* Text3 = nullptr;

    QString Caption() const { return windowTitle(); }

    // Events.
    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;
    void Command1_Click(); // OK: compiles
    void Command2_Click(); // inspection: the source's RTF code as text
    void Command3_Click(); // Cancel

    // The HP48 file writer of mode 1: Text3's text through the compiler's own
    // save dialog, without the variable-name checks.
    void FicheiroGuardarComo();

    // True from OK until the stages end.
    bool working() const { return working_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFrame(QFrame* frame);
    void hideFrame(QFrame* frame);
    void showSource();
    void sendToTextualEdition(const QByteArray& text);

    bool working_ = false;
};

// The window-style object bound to the compiler window while it is loaded.
inline std::unique_ptr<clsStyle> gGraphPreviewStyle;

inline void MostrarEditGraphPreviewFrm() {
    vorn::Mostrar<EditGraphPreviewFrm>();
}
