#pragma once
// The normal preview: the compiled text as rich text in its faces, with or
// without the calculator's line breaks, and a toolbar to open and save it as
// RTF, print it, copy it, list its headings and send it to the graphical
// edition. Loading the window compiles gPreviewText.

#include "common/handover.h"
#include "platform/form.h"
#include "platform/show.h"

#include <QToolBar>

namespace vorn::platform {
class RichTextBox;
}

class EditTextPreviewNormalFrm : public vorn::platform::SingleForm<EditTextPreviewNormalFrm> {
    Q_OBJECT
public:
    EditTextPreviewNormalFrm();

    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;

    // The compile of the window's load.
    void CompileTextPreview();

    void Toolbar1_ButtonClick(const QString& key);
    void AbrirFicheiro();
    void GuardarComoFicheiro();
    void Imprimir();

    // The button of a key ("Open", "Save", "Print", "Copy", "MenuPreview",
    // "EnviarGraphic").
    QAction* button(const QString& key) const;

    QToolBar* Toolbar1;
    vorn::platform::RichTextBox* Text4;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void copyAll();
    void sendToGraphicalEdition();
};

// Asks whether to send the normal preview to the graphical edition and, when
// the textual document holds unsaved changes, the save question (Cancel
// stops the send). True when the send may go ahead.
bool confirmSendPreviewToGraphicalEdition();

// Its show procedure on the main window. Loading compiles gPreviewText; a
// compile that was cancelled is not shown: its launcher unloads it.
inline void MostrarEditTextPreviewNormalFrm() {
    EditTextPreviewNormalFrm::instance();
    if (gPreviewCancel == 1) return;
    vorn::Mostrar<EditTextPreviewNormalFrm>();
}
