#include "app/Main.h"

#include "app/MDIFrm.h"
#include "app/MensagemFrm.h"
#include "app/QuestionFrm.h"
#include "app/SplashFrm.h"
#include "common/handover.h"
#include "common/kept_copy_offer.h"
#include "common/settings.h"
#include "core/base/document_limits.h"
#include "core/base/limits.h"
#include "core/base/read_file.h"
#include "core/base/save_file.h"
#include "core/rtf/rtf_reader.h"
#include "core/text/text_document_file.h"
#include "graphic/EditGraphFrm.h"
#include "platform/file_associations.h"
#include "platform/file_failure.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <new>

namespace {

QString gCommandLine;

QString withoutEnds(const QString& s) {
    return s.size() >= 2 ? s.mid(1, s.size() - 2) : QString();
}

// The open-as dialog asks the edition of a document that is neither .vnt nor
// .vng and opens the document itself.
void offerOpenAsDialog() {
    MostrarMensagemFrm();
}

// The two document types are registered on the first run; a failure is said
// once, and the run goes on.
void registerDocumentTypes() {
    QString error;
    if (!RegisterFileAssociation(gAssocTextExt, gAssocExePath, gAssocTextType, gAssocTextIcon,
                                 &error) ||
        !RegisterFileAssociation(gAssocGraphicExt, gAssocExePath, gAssocGraphicType,
                                 gAssocGraphicIcon, &error))
        vorn::platform::msgBox(
            QStringLiteral("The VORN document types could not be registered.\r\n%1").arg(error),
            vorn::platform::vbExclamation);
}

// The textual window (EditTextFrm) opens with gStartupFileText in the edit box
// in use and `name` as its caption. The other box stays empty until word wrap
// switches and carries the text over, so a large document is held once.
void showTextualDocument(const QString& name) {
    EditTextFrm& w = EditTextFrm::showWindow();
    if (vorn::platform::TextBox* box = w.boxInUse()) box->setText(gStartupFileText);
    // Used once: the box holds the text from here on.
    gStartupFileText = QByteArray();
    w.setCaption(name);
    w.keepAsSavedCopy();
}

// The graphical window opens with `path` loaded into the rich-text box in use
// and `name` as its caption; the other box stays empty until word wrap
// switches and carries the document over. The frame and the window are on
// screen while the file is read, its progress in the window's status bar.
// A file that cannot be loaded closes the window again and hands back the
// reason.
bool showGraphicalDocument(const QString& path, const QString& name, QString* failure) {
    EditGraphFrm& w = EditGraphFrm::instance();
    vorn::platform::RichTextBox* box = w.box() ? w.box() : w.Text1;
    MDIFrm::instance().Show();
    w.setCaption(name);
    EditGraphFrm::showWindow();
    QPointer<EditGraphFrm> window = &w;
    const bool loaded = box->LoadFile(path, [&](int percent) {
        if (!window) return;
        window->StatusBar1->setPanelText(1, "Opening file... " + QString::number(percent) + "%");
        window->StatusBar1->panelLabel(1)->repaint();
        // Keys and clicks wait for the document.
        vorn::platform::doEventsExceptInput();
    });
    if (window) window->StatusBar1->setPanelText(1, QString());
    const QString why = box->lastError();
    if (!loaded) {
        if (failure) *failure = why;
        gSuppressSavePrompt = 1;
        if (window) window->unload();
        gSuppressSavePrompt = 0;
        return false;
    }
    if (window) window->keepAsSavedCopy();
    if (box->picturesReplaced())
        vorn::platform::msgBox(vorn::kPicturesReplacedMessage, vorn::platform::vbExclamation);
    return true;
}

} // namespace

void offerStartDialog() {
    MostrarQuestionFrm();
}

QString commandLineFromArguments(const QStringList& arguments) {
    return arguments.join(' ');
}
void setCommandLine(const QString& text) {
    gCommandLine = text;
}
QString commandLine() {
    return gCommandLine;
}

CommandLineDocument parseCommandLine(const QString& c) {
    CommandLineDocument d;
    d.fileName = c;
    // The name starts after the last separator; dropping a leading quote
    // moves it one to the left (never before the start).
    qsizetype start = vorn::platform::lastSeparator(c) + 1;
    if (c.endsWith('"')) {
        d.fileName = withoutEnds(c);
        start = std::max<qsizetype>(0, start - 1);
    }
    d.name = d.fileName.mid(start);
    const QString tail = d.fileName.right(4).toUpper();
    if (tail == "." + gAssocTextExt.toUpper())
        d.edition = 1;
    else if (tail == "." + gAssocGraphicExt.toUpper())
        d.edition = 2;
    d.path = c.startsWith('"') ? withoutEnds(c) : c;
    return d;
}

void setFileTypeConstants() {
    const QString folder = vorn::platform::programFolder();
    gAssocTextExt = QStringLiteral("vnt");
    gAssocGraphicExt = QStringLiteral("vng");
    gAssocTextIcon = folder + QStringLiteral("/VORNText.ico");
    gAssocGraphicIcon = folder + QStringLiteral("/VORNGraphic.ico");
    gAssocTextType = QStringLiteral("VORN Text Format");
    gAssocGraphicType = QStringLiteral("VORN Graphic Format");
    gAssocExePath = folder + QStringLiteral("/vorn");
}

QByteArray decodeStartupText(const QByteArray& bytes, bool* noLine) {
    if (noLine) *noLine = bytes.isEmpty();
    return vorn::TextDocumentFile::decode(bytes);
}

OpenResult openCommandLineDocumentAs(int edition, QString* failure) {
    const CommandLineDocument d = parseCommandLine(commandLine());
    DialogFrm::instance().Dialog1.FileName = d.fileName;
    gCommandLineDocument = d.path;
    vorn::OfferedCopy answered;
    const QString source =
        edition == 1 || edition == 2 ? vorn::fileToOpen(d.path, d.name, answered) : d.path;
    // The copy, under the document's name, is a change until it is saved;
    // the copy taken goes with the next good save.
    const auto markCopyChanged = [&](EditionWindow& window) {
        if (source != d.path) gSavedText.clear();
        window.setAnsweredCopy(answered);
    };
    try {
        if (edition == 1) {
            bool empty = false;
            QByteArray text;
            {
                // The file's bytes go as soon as they are decoded.
                const vorn::FileBytes file =
                    vorn::readFileBytes(source, vorn::documentOpenLimit(vorn::DocumentKind::Text));
                const QString refusal =
                    file.ok ? vorn::TextDocumentFile::openRefusal(file.bytes) : file.error;
                if (!refusal.isEmpty()) {
                    if (failure) *failure = refusal;
                    return OpenResult::Failed;
                }
                text = decodeStartupText(file.bytes, &empty);
            }
            const QString longLines = vorn::TextDocumentFile::longLineQuestion(text);
            if (!longLines.isEmpty() &&
                vorn::platform::msgBox(longLines,
                                       vorn::platform::vbYesNo | vorn::platform::vbExclamation) !=
                    vorn::platform::vbYes) {
                // The user said no: nothing more to report.
                if (failure) failure->clear();
                return OpenResult::Failed;
            }
            gStartupFileText = std::move(text);
            showTextualDocument(d.name);
            markCopyChanged(EditTextFrm::instance());
            return empty ? OpenResult::OpenedEmpty : OpenResult::Opened;
        }
        if (edition == 2) {
            if (!showGraphicalDocument(source, d.name, failure)) return OpenResult::Failed;
            markCopyChanged(EditGraphFrm::instance());
            return OpenResult::Opened;
        }
    } catch (const std::bad_alloc&) {
        gStartupFileText.clear();
        gStartupFileText.squeeze();
        if (failure) *failure = vorn::notEnoughMemoryMessage();
        return OpenResult::Failed;
    }
    return OpenResult::AskEdition;
}

OpenResult OpenCommandLineDocument() {
    const CommandLineDocument d = parseCommandLine(commandLine());
    if (d.edition == 0) {
        DialogFrm::instance().Dialog1.FileName = d.fileName;
        gCommandLineDocument = d.path;
        offerOpenAsDialog();
        return OpenResult::AskEdition;
    }
    QString failure;
    OpenResult r = openCommandLineDocumentAs(d.edition, &failure);
    if (r == OpenResult::Failed && !failure.isEmpty())
        vorn::platform::reportFileFailure(vorn::platform::FileAccess::Read, d.path, failure);
    return r;
}

void Main() {
    // The program ends through the main window's unload, not when the splash
    // or a dialog happens to be the last window to close.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString c = commandLine();

    // No events are handled before Main returns: the splash paints itself.
    if (c.isEmpty()) {
        SplashFrm& splash = SplashFrm::instance();
        splash.show();
        splash.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Settings.
    LoadSettings();
    // The main window, loaded but not yet shown.
    MDIFrm& frame = MDIFrm::instance();
    // No document: the start dialog over the main window. Its load
    // disables the frame before the frame is first seen.
    if (c.isEmpty()) {
        QuestionFrm::instance();
        if (SplashFrm* splash = SplashFrm::loaded()) splash->unload();
        frame.Show();
        offerStartDialog();
    }
    // File types.
    setFileTypeConstants();
    // First run.
    if (gFrstTime == 1) registerDocumentTypes();
    // The named document; its folder becomes the document folder even
    // while the open-as dialog still waits for an answer.
    if (!c.isEmpty()) {
        // The frame is on screen whatever becomes of the document, and before
        // the document's tool windows, which the window manager stacks above
        // their owner only when it knows the owner.
        frame.Show();
        const OpenResult r = OpenCommandLineDocument();
        DialogFrm::Dialog& holder = DialogFrm::instance().Dialog1;
        gDefltDir = vorn::platform::absoluteFolderPrefixOf(holder.FileName);
        // A document that did not open leaves no path behind for a later Save.
        if (r == OpenResult::Failed) holder.FileName.clear();
        // An empty document ends start-up here, keeping gFrstTime as read.
        if (r == OpenResult::OpenedEmpty) return;
    }
    // Written to the settings file when the main window closes.
    gFrstTime = 0;
}
