// The export commands of the text window: the HTML page of the document,
// saved through its own save dialog or shown in the browser, and the
// handlers that open the PDF export and the integrity test.
#include "text/EditTextFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/byte_text.h"
#include "core/base/save_file.h"
#include "core/export/html_page.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/integrity_test.h"
#include "platform/common_dialog.h"
#include "platform/file_failure.h"
#include "platform/shell.h"
#include "platform/text_box.h"
#include "platform/ui.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace vorn::platform;

namespace {

// The HTML export keeps its own last name and folder, apart from the
// document's path, so a later Save still writes to the document's file.
CommonDialog& htmlDialog() {
    static CommonDialog dialog;
    return dialog;
}

// The web preview's pages live in a folder of this run, removed at its end;
// each preview is a new file, so an old page is never shown.
QString previewFolder() {
    static QTemporaryDir dir(QDir::tempPath() + "/vorn-preview-XXXXXX");
    return dir.isValid() ? dir.path() : QString();
}

// The page of the box in use, or nothing after telling that it is empty.
std::optional<QByteArray> buildPage(const EditTextFrm& window) {
    TextBox* box = window.boxInUse();
    const QByteArray text = box ? box->Text() : QByteArray();
    if (text.isEmpty()) {
        msgBox(QStringLiteral("Empty document"), vbOKOnly, kProgramTitle);
        return std::nullopt;
    }
    vorn::HtmlLook look;
    const QFont font = box->font();
    look.fontName = vorn::unicodeToBytes(font.family());
    look.pointSize = font.pointSizeF();
    look.bold = font.bold();
    look.italic = font.italic();
    look.underline = font.underline();
    look.strikeout = font.strikeOut();
    look.text = box->foreColor().rgb();
    look.background = box->backColor().rgb();
    return vorn::htmlPageFileBytes(text, look);
}

} // namespace

void EditTextFrm::ExportarHTML() {
    const std::optional<QByteArray> page = buildPage(*this);
    if (!page) return;
    gSaveAsCancelled = 1;
    CommonDialog& dialog = htmlDialog();
    // No must-exist flag: new names are welcome.
    dialog.setUp({.title = QStringLiteral("Save As"),
                  .filter = QStringLiteral("Web Page (*.htm;*.html)|*.htm|"),
                  .filterIndex = 2,
                  .folder = gDefltDir,
                  .flags = cdlOFNOverwritePrompt});
    if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return;
    QString error;
    if (!vorn::saveFileBytes(dialog.FileName, *page, &error)) {
        reportFileFailure(FileAccess::Write, dialog.FileName, error);
        return;
    }
    gDefltDir = folderPrefixOf(dialog.FileName);
    gSaveAsCancelled = 0;
}

void EditTextFrm::FicheiroExportarPrevisualizarpaginaWeb() {
    const std::optional<QByteArray> page = buildPage(*this);
    if (!page) return;
    const QString folder = previewFolder();
    if (folder.isEmpty()) return;
    QTemporaryFile file(folder + "/page-XXXXXX.html");
    file.setAutoRemove(false);
    if (!file.open()) return;
    const bool written = file.write(*page) == page->size() && file.flush();
    file.close();
    if (!written) {
        file.remove();
        return;
    }
    openFile(file.fileName());
}

void EditTextFrm::MnuFicheiroExportarPDF_Click() {
    MostrarEditTextExportPDFFrm();
}

void EditTextFrm::MnuFicheiroGuardarcomoficheiroHP_Click() {
    VerifyHpString();
}
