#pragma once
// The HP48-style preview: the compiled text on the calculator's display, a
// line indicator below it, and a grid of the headings, laid over the text,
// that jumps to a heading. Loading the window compiles gPreviewText.

#include "common/handover.h"
#include "core/preview/preview_compiler.h"
#include "core/preview/preview_faces.h"
#include "platform/form.h"
#include "platform/show.h"
#include "preview/calculator_face.h"

#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>
#include <memory>
#include <optional>

class EditTextPreviewFrm : public vorn::platform::SingleForm<EditTextPreviewFrm> {
    Q_OBJECT
public:
    EditTextPreviewFrm();
    ~EditTextPreviewFrm() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // The compile of the window's load.
    void CompileTextPreview();

    void Text4_Change() { ShowPreviewLineNumber(); }
    void Text4_KeyDown() { ShowPreviewLineNumber(); }
    void Text4_KeyUp() { ShowPreviewLineNumber(); }
    void Text4_MouseUp() { ShowPreviewLineNumber(); }
    void Text4_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void MnuPopUpMenu_Click();
    void Grid1_Click();
    void Grid1_KeyPress();
    void Grid1_DblClick();

    vorn::preview::CalculatorFace* Image1;
    QTextEdit* Text4;
    QLabel* Label1;
    QTableWidget* Grid1;
    QMenu* MnuPopUp;
    QAction* MnuPopUpMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPreviewLineNumber();
    // Puts the compiled text on the display and shows the calculator around it.
    void showPreview(const vorn::preview::CompiledPreview& preview,
                     const vorn::preview::PreviewFaces& faces);
    void fillGrid();

    // The display's colours as this window shows them.
    const vorn::preview::DisplayColours display_ = vorn::preview::displayColours(palette());
    std::unique_ptr<QTextDocument> document_;
    std::optional<vorn::preview::PreviewPositions> positions_;
    bool swallowRelease_ = false;
    bool swallowKeyRelease_ = false;
};

// Its show procedure on the main window. Loading compiles gPreviewText; a
// compile that was cancelled is not shown: its launcher unloads it.
inline void MostrarEditTextPreviewFrm() {
    EditTextPreviewFrm::instance();
    if (gPreviewCancel == 1) return;
    vorn::Mostrar<EditTextPreviewFrm>();
}
