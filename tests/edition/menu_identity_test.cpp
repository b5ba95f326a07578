// Every menu item and toolbar key of both editions does its own thing. Each
// runs alone from the same document and what it did (the windows it opened,
// the boxes and dialogs it asked, the shell, the document and settings it
// changed) is compared with what that item, and no other, does: two items
// whose handlers were swapped both fail.
#include "app/MDIFrm.h"
#include "app/toolbar_buttons.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/clipboard.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "test_support.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <cxxabi.h>
#include <map>
#include <set>

using namespace vorn::platform;

namespace {

// What can be seen of the document, its window and the settings.
using State = std::map<QString, QString>;

QString shown(QByteArray bytes) {
    return QString::fromLatin1(bytes.replace("\r\n", "|"));
}

QString className(const QObject& o) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 ? name : typeid(o).name());
    std::free(name);
    return out;
}

QString plainCaption(QString text) {
    return text.remove('&').trimmed();
}

// Every menu item under `menu`, by its path of captions.
void collectItems(QMenu* menu, const QString& path,
                  std::vector<std::pair<QString, QAction*>>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const QString here = path + " > " + plainCaption(a->text());
        if (a->menu())
            collectItems(a->menu(), here, out);
        else
            out.emplace_back(here, a);
    }
}

// Another document window for the Window menu to arrange.
class OtherWindow : public SingleForm<OtherWindow> {};

// The items of the loaded edition window's menu bar.
std::vector<std::pair<QString, QAction*>> itemsOf(int edition) {
    QMenuBar* bar =
        edition == 1 ? EditTextFrm::instance().menuBar() : EditGraphFrm::instance().MenuBar;
    std::vector<std::pair<QString, QAction*>> items;
    for (QAction* top : bar->actions())
        if (top->menu()) collectItems(top->menu(), plainCaption(top->text()), items);
    return items;
}

class MenuIdentityTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        gTxtWWrap = 1;
        gCharTool = 0;
        gChrTbExi = 0;
        MDIFrm::instance();
        setEndHook([this] { ++ends_; });
        // Help opens the guide only where it is.
        vorn::test::writeFile(helpFilePath(), "<html></html>");
    }
    void TearDown() override {
        closeAll();
        UiTest::TearDown();
    }

    int ends_ = 0;

    void closeAll() {
        gSuppressSavePrompt = 1;
        const QList<Form*> forms = Form::loadedForms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            if (static_cast<QObject*>(*it) == &MDIFrm::instance()) continue;
            QPointer<Form> f = *it;
            if (!f->unload() && f) f->unloadNow();
        }
        gSuppressSavePrompt = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetDocumentState();
        gTxtWWrap = 1;
    }

    // The edition's window with the same document every time: a name, an
    // unsaved typed "!" to undo, "Abé" selected, colours that no scheme has.
    EditionWindow& openEdition(int edition) {
        closeAll();
        gCharTool = 0;
        gChrTbExi = 0;
        gSaveAsCancelled = 0;
        gStyleLetter.clear();
        gChosenStyleFont.clear();
        gPreviewText.clear();
        gPreviewLineBreaks = 0;
        gGraphPreviewMode = 0;
        gGraphPreviewSource.clear();
        DialogFrm::instance().Dialog1.DialogTitle.clear();
        gTFntBckC = QString::number(rgb(1, 2, 3));
        gTFntColr = QString::number(rgb(4, 5, 6));
        gTFntSize = 13;
        gImageOptimizeMode = 0;
        EditionWindow* w = nullptr;
        QWidget* box = nullptr;
        if (edition == 1) {
            EditTextFrm& t = EditTextFrm::showWindow();
            t.Text1->setText("Ab\xe9 d\xe9"
                             "f");
            box = t.Text1;
            w = &t;
        } else {
            EditGraphFrm& g = EditGraphFrm::showWindow();
            g.box()->setText("Ab\xe9 d\xe9"
                             "f");
            g.box()->setSelStart(0);
            g.box()->setSelLength(g.box()->textLength());
            g.box()->setSelFontName("VORN");
            box = g.box();
            w = &g;
        }
        DialogFrm::instance().Dialog1.FileName = path("doc.vnt");
        w->setCaption("doc.vnt");
        gSavedText = "saved";
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Exclam);
        select(edition, 0, 3);
        setClipboardBytes("clip");
        // Another window beside the document, which fills the area.
        OtherWindow& other = OtherWindow::instance();
        other.setWindowTitle("other");
        QMdiSubWindow* frame = MDIFrm::instance().mdiArea->addSubWindow(&other);
        frame->setGeometry(0, 0, 200, 100);
        frame->show();
        w->parentWidget()->showMaximized();
        MDIFrm::instance().mdiArea->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return *w;
    }

    static void select(int edition, int start, int length) {
        if (edition == 1) {
            EditTextFrm::instance().Text1->setSelStart(start);
            EditTextFrm::instance().Text1->setSelLength(length);
        } else {
            EditGraphFrm::instance().box()->setSelStart(start);
            EditGraphFrm::instance().box()->setSelLength(length);
        }
    }

    State state(int edition) const {
        State s;
        auto add = [&s](const QString& name, const QString& value) { s[name] = value; };
        if (edition == 1 && EditTextFrm::isLoaded()) {
            EditTextFrm& t = EditTextFrm::instance();
            add("text", shown(t.Text1->Text()));
            add("selection", QString("%1+%2").arg(t.Text1->SelStart()).arg(t.Text1->SelLength()));
            add("font", t.Text1->font().family() + QString::number(t.Text1->font().pointSize()));
        }
        if (edition == 2 && EditGraphFrm::isLoaded()) {
            RichTextBox* b = EditGraphFrm::instance().box();
            add("text", shown(b ? b->Text() : QByteArray()));
            if (b) {
                add("selection", QString("%1+%2").arg(b->SelStart()).arg(b->SelLength()));
                add("face", b->SelFontName().value_or("mixed"));
            }
        }
        EditionWindow* w = edition == 1 ? static_cast<EditionWindow*>(EditTextFrm::loaded())
                                        : EditGraphFrm::loaded();
        add("window", w ? "loaded" : "unloaded");
        if (w) {
            add("caption", w->Caption());
            add("status bar", w->StatusBar1->isVisibleTo(w) ? "shown" : "hidden");
            add("standard toolbar",
                w->standardToolbar()->isVisibleTo(&MDIFrm::instance()) ? "shown" : "hidden");
            add("format toolbar",
                w->formattingToolbar()->isVisibleTo(&MDIFrm::instance()) ? "shown" : "hidden");
            for (const auto& [name, a] : itemsOf(edition))
                if (a->isCheckable()) add("check " + name, a->isChecked() ? "on" : "off");
        }
        // Frames by their place in the area, so that sizes of bars and
        // fonts do not matter.
        const QSize area = MDIFrm::instance().mdiArea->viewport()->size();
        for (QMdiSubWindow* frame : MDIFrm::instance().mdiArea->subWindowList()) {
            const QRect r = frame->geometry();
            auto part = [](int length, int whole) {
                return length == whole                     ? "full"
                       : std::abs(2 * length - whole) <= 2 ? "half"
                                                           : "part";
            };
            const QString place = r.x() == 0 && r.y() == 0 ? "top left"
                                  : r.x() == 0             ? "left"
                                  : r.y() == 0             ? "top"
                                                           : "inside";
            add("frame " + frame->widget()->windowTitle(),
                frame->isMinimized()   ? QString("minimized")
                : frame->isMaximized() ? QString("maximized")
                                       : place + ", " + part(r.width(), area.width()) + " x " +
                                             part(r.height(), area.height()));
        }
        add("wrap", QString::number(gTxtWWrap));
        add("background", gTFntBckC);
        add("foreground", gTFntColr);
        add("font setting", gTFntName + " " + QString::number(gTFntSize));
        add("style letter", gStyleLetter);
        add("style face", gChosenStyleFont);
        add("quick bar", QString::number(gCharTool));
        add("optimisation", QString::number(gImageOptimizeMode));
        add("preview", shown(gPreviewText) + " breaks " + QString::number(gPreviewLineBreaks));
        const RichTextBox* rich = EditGraphFrm::loaded() ? EditGraphFrm::instance().box() : nullptr;
        add("source preview",
            QString("mode %1, %2")
                .arg(gGraphPreviewMode)
                .arg(gGraphPreviewSource.isEmpty()                    ? "nothing"
                     : rich && gGraphPreviewSource == rich->TextRTF() ? "the whole document"
                                                                      : "a part"));
        add("program", ends_ ? "ended" : "running");
        add("other window", OtherWindow::isLoaded() ? "loaded" : "unloaded");
        add("saved text", gSavedText == "saved" ? "as it was" : "changed");
        add("file name", DialogFrm::instance().Dialog1.FileName);
        add("save as cancelled", QString::number(gSaveAsCancelled));
        add("clipboard", shown(clipboardBytes()));
        add("main window", MDIFrm::instance().Enabled() ? "enabled" : "disabled");
        return s;
    }

    // What running `command` from the document above does, in one line. Its
    // first box or dialog is answered No, or with a colour, and the rest as
    // Escape would.
    QString outcome(int edition, const std::function<void()>& command) {
        const std::optional<UiKind> first = run(edition, command, {}).second;
        std::optional<UiAnswer> answer;
        if (first == UiKind::MsgBox) answer = UiAnswer::msgBox(vbNo);
        if (first == UiKind::Color) answer = UiAnswer::colour(QColor(7, 8, 9));
        return run(edition, command, answer).first;
    }

    std::pair<QString, std::optional<UiKind>> run(int edition, const std::function<void()>& command,
                                                  const std::optional<UiAnswer>& answer) {
        ends_ = 0;
        openEdition(edition);
        const State before = state(edition);
        QList<Form*> formsBefore = Form::loadedForms();
        const size_t shellBefore = shell_->requests().size();
        ui_.reset();
        UiScript::start([](const QString&) {});
        if (answer) UiScript::push(*answer);
        command();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::optional<UiKind> first;
        if (!UiScript::requests().empty()) first = UiScript::requests().front().kind;
        QStringList said;
        for (const UiRequest& r : UiScript::requests()) {
            if (r.kind == UiKind::Color)
                said << "colour dialog";
            else if (r.kind == UiKind::OpenFile || r.kind == UiKind::SaveFile)
                // Title and filter; the folder is the test's own.
                said << uiKindName(r.kind) + " \"" + r.text.left(r.text.lastIndexOf(" | ")) + "\"";
            else
                said << uiKindName(r.kind) + " \"" + r.text.section('\n', 0, 0).trimmed() + "\"";
        }
        UiScript::stop();
        ui_ = std::make_unique<vorn::test::ScriptedUi>();
        for (size_t i = shellBefore; i < shell_->requests().size(); ++i)
            said << "shell " +
                        QFileInfo(shell_->requests()[i].target)
                            .fileName()
                            .replace(QRegularExpression("^page-.{6}\\.html$"), "page-XXXXXX.html");
        for (Form* f : Form::loadedForms())
            if (!formsBefore.contains(f)) {
                // A window of tabs opens on its own tab.
                const auto* tabs = f->findChild<QTabWidget*>();
                said << "opens " + className(*f) +
                            (tabs ? QString(" on tab %1").arg(tabs->currentIndex()) : QString());
            }
        const State after = state(edition);
        for (const auto& [name, value] : after)
            if (!before.count(name) || before.at(name) != value) said << name + " " + value;
        // Of what went with an unloaded window, only its frame is listed.
        for (const auto& [name, value] : before)
            if (!after.count(name) && name.startsWith("frame ")) said << name + " gone";
        closeAll();
        // The main window an exit closed comes back for the next item.
        MDIFrm::instance();
        return {said.join("; "), first};
    }

    // Each item's outcome is its own, and the table names them all. An
    // outcome "= <item>" is that of the item of that name in `menu`.
    void expectOwnOutcomes(int edition,
                           const std::vector<std::pair<QString, std::function<void()>>>& items,
                           const std::map<QString, QString>& expected,
                           const std::map<QString, QString>& menu = {}) {
        std::map<QString, QString> seen;
        for (const auto& [name, command] : items) {
            SCOPED_TRACE(name.toStdString());
            const auto it = expected.find(name);
            const QString got = command ? outcome(edition, command) : QString("disabled");
            if (it == expected.end()) {
                ADD_FAILURE() << "not in the table: {\"" << name.toStdString() << "\", \""
                              << got.toStdString() << "\"},";
                continue;
            }
            EXPECT_EQ(got.toStdString(), outcomeOf(it->second, menu).toStdString());
            seen[name] = got;
        }
        for (const auto& [name, what] : expected)
            EXPECT_TRUE(seen.count(name)) << "no such item: " << name.toStdString();
    }

    static QString outcomeOf(const QString& expected, const std::map<QString, QString>& menu) {
        if (!expected.startsWith("= ")) return expected;
        const auto it = menu.find(expected.mid(2));
        return it == menu.end() ? "no menu item " + expected.mid(2) : it->second;
    }

    std::vector<std::pair<QString, std::function<void()>>> menuItems(int edition) {
        openEdition(edition);
        std::vector<std::pair<QString, std::function<void()>>> out;
        for (const auto& [name, a] : itemsOf(edition)) {
            // The rows naming the open document windows change with them.
            if (name.startsWith("Window > ") && name.at(9).isDigit()) continue;
            // Found again in each fresh window by its path.
            std::function<void()> run;
            if (a->isEnabled()) run = [this, edition, name = name] { triggerItem(edition, name); };
            out.emplace_back(name, run);
        }
        closeAll();
        return out;
    }

    static void triggerItem(int edition, const QString& wanted) {
        for (const auto& [name, a] : itemsOf(edition))
            if (name == wanted) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << wanted.toStdString();
    }

    static std::vector<std::pair<QString, std::function<void()>>> toolbarKeys(int first, int last) {
        std::vector<std::pair<QString, std::function<void()>>> out;
        for (int n = first; n <= last; ++n)
            for (const vorn::ToolbarButton& b : vorn::toolbarButtons(n)) {
                if (b.kind != vorn::ToolbarButton::Button) continue;
                std::function<void()> run;
                if (b.enabled()) run = [n, key = b.key] { vorn::runToolbarKey(n, key); };
                out.emplace_back(QString("Toolbar%1 %2").arg(n).arg(b.key), run);
            }
        return out;
    }
};

} // namespace

// What each item does from the document of MenuIdentityTest (see there): the
// menu items that do the same in both editions, then each edition's own; in
// the pop-up menu's rows and in the toolbars' tables, "= <item>" is what
// that item of the menu bar does.
const std::map<QString, QString> kBothMenus = {
    {"File > New...", "message box \"Exit document ?\""},
    {"File > Close", "message box \"Save changes to doc.vnt?\"; opens CaracterTableFrm; file name "
                     "; window unloaded; frame doc.vnt gone"},
    {"File > Save", "saved text changed"},
    {"File > Page Setup", "opens EditPageSetupFrm; main window disabled"},
    {"File > Print...", "print dialog \"Print | flags 265\""},
    {"File > Send to > Microsoft Word", "disabled"},
    {"File > Exit", "message box \"Save changes to doc.vnt?\"; file name ; other window unloaded; "
                    "program ended; window unloaded; frame doc.vnt gone; frame other gone"},
    {"Edit > Undo", "selection 7+0; text Abé déf"},
    {"Edit > Cut", "clipboard Abé; selection 0+0; text  déf!"},
    {"Edit > Copy", "clipboard Abé"},
    {"Edit > Paste", "selection 4+0; text clip déf!"},
    {"Edit > Select All", "selection 0+8"},
    {"Edit > Find and replace", "opens EditTextFindFrm"},
    {"View > Status Bar", "check View > Status Bar off; status bar hidden"},
    {"View > Quick bar", "quick bar 3"},
    {"View > Character table", "opens CaracterTableFrm"},
    {"View > Toolbar > Default", "check View > Toolbar > Default off; standard toolbar hidden"},
    {"View > Toolbar > Format", "check View > Toolbar > Format off; format toolbar hidden"},
    {"View > Always on Top", "check View > Always on Top on"},
    {"Insert > Date and time...", "opens DateTimeFrm; main window disabled"},
    {"Insert > Image > New drawing", "disabled"},
    {"Insert > Horizontal line", "selection 35+0; text ---------------------------------| déf!"},
    {"Format > Capital/small letters... > Capital", "selection 3+0; text ABÉ déf!"},
    {"Format > Capital/small letters... > Small", "selection 3+0; text abé déf!"},
    {"Format > Capital/small letters... > Invert", "selection 3+0; text aBÉ déf!"},
    {"Format > Clean accentuation", "selection 3+0; text Abe déf!"},
    {"Format > Background color", "colour dialog; background 591879"},
    {"Tools > Convert image formats", "opens EditTextConvImgFrm; main window disabled"},
    {"Tools > Count words", "opens EditTextWordCountFrm; main window disabled"},
    {"Tools > Options", "opens EditTextOptionsFrm on tab 0; main window disabled"},
    {"Tools > File Associations", "opens FileAssFrm; main window disabled"},
    {"Window > Tile Vertically",
     "frame doc.vnt top left, half x full; frame other top, half x full"},
    {"Window > Tile Horizontally",
     "frame doc.vnt top left, full x half; frame other left, full x half"},
    {"Window > Cascade", "frame doc.vnt inside, part x part"},
    {"Window > Minimize All", "frame doc.vnt minimized; frame other minimized"},
    {"Window > Restore All", "frame doc.vnt top left, part x part"},
    {"Window > Close All",
     "message box \"Save changes to doc.vnt?\"; opens CaracterTableFrm; file name ; other window "
     "unloaded; window unloaded; frame doc.vnt gone; frame other gone"},
    {"Help > Help", "shell VORN.html"},
    {"Help > About VORN", "opens AboutFrm; main window disabled"},
    {"MnuPopUp > Undo", "= Edit > Undo"},
    {"MnuPopUp > Cut", "= Edit > Cut"},
    {"MnuPopUp > Copy", "= Edit > Copy"},
    {"MnuPopUp > Paste", "= Edit > Paste"},
    {"MnuPopUp > Select All", "= Edit > Select All"},
    {"MnuPopUp > Insert > Image > BMP GIF JPG ICO CUR", "= Insert > Image > BMP GIF JPG ..."},
    {"MnuPopUp > Insert > Image > HP GROB", "= Insert > Image > HP GROB"},
    {"MnuPopUp > Insert > Image > VORN Image", "= Insert > Image > VORN Image"},
    {"MnuPopUp > Insert > Horizontal line", "= Insert > Horizontal line"},
    {"MnuPopUp > Style > Normal (clean)", "= Format > Style > Normal (clean)"},
    {"MnuPopUp > Style > Bold", "= Format > Style > Bold"},
    {"MnuPopUp > Style > Italic", "= Format > Style > Italic"},
    {"MnuPopUp > Style > Underline", "= Format > Style > Underline"},
    {"MnuPopUp > Style > Left italic", "= Format > Style > Left italic"},
    {"MnuPopUp > Style > Double size", "= Format > Style > Double size"},
    {"MnuPopUp > Style > Invert", "= Format > Style > Invert"},
    {"MnuPopUp > Style > Exponent", "= Format > Style > Exponent"},
    {"MnuPopUp > Style > Index", "= Format > Style > Index"},
};

const std::map<QString, QString> kTextualMenu = {
    {"File > Open...",
     "open dialog \"Open | All files (*.*)|*.*|VORN Text Format (*.vnt)|*.vnt|\"; selection 0+0"},
    {"File > Save As", "save dialog \"Save As | All files (*.*)|*.*|VORN Text Format "
                       "(*.vnt)|*.vnt|\"; save as cancelled 1"},
    {"File > Export > Web Page (HTML)",
     "save dialog \"Save As | Web Page (*.htm;*.html)|*.htm|\"; save as cancelled 1"},
    {"File > Export > Adobe Portable Document Format (PDF)",
     "opens EditTextExportPDFFrm; main window disabled"},
    {"File > Export > Preview Web Page", "shell page-XXXXXX.html"},
    {"File > Send to > Graphical edition",
     "message box \"Save changes to doc.vnt?\"; opens CaracterTableFrm; opens EditGraphFrm; file "
     "name ; saved text changed; window unloaded"},
    {"File > Integrity Test", "opens EditTextGuardarHPFrm; main window disabled"},
    {"Edit > Word Wrap", "check Edit > Word Wrap off; selection 0+0; text ; wrap 2"},
    {"View > Preview all > Normal",
     "opens EditTextPreviewNormalFrm; main window disabled; preview Abé déf!| breaks 0"},
    {"View > Preview all > With Word Wrap",
     "opens EditTextPreviewNormalFrm; main window disabled; preview Abé déf!| breaks 1"},
    {"View > Preview all > HP48 Style",
     "opens EditTextPreviewFrm; main window disabled; preview Abé déf!| breaks 0"},
    {"View > Preview selection > Normal",
     "opens EditTextPreviewNormalFrm; main window disabled; preview Abé| breaks 0"},
    {"View > Preview selection > With Word Wrap",
     "opens EditTextPreviewNormalFrm; main window disabled; preview Abé| breaks 1"},
    {"View > Preview selection > HP48 Style",
     "opens EditTextPreviewFrm; main window disabled; preview Abé| breaks 0"},
    {"View > Full Screen",
     "opens EditTextFullscreenFrm; opens EditTextFullscreenLeaveFrm; main window disabled"},
    {"Insert > Symbol > Symbol list", "opens SymbolFrm on tab 0"},
    {"Insert > Symbol > New symbol", "opens SymbolFrm on tab 1"},
    {"Insert > Image > BMP GIF JPG ...",
     "open dialog \"Open | Image files |*.bmp;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.ico;*.cur|Bitmap "
     "(*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG "
     "(*.jpg,*.jpeg,*.jpe,*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|Icon (*.ico)|*.ico|Cursor "
     "(*.cur)|*.cur|All files (*.*)|*.*|\"; opens EditTextInsertImageFrm"},
    {"Insert > Image > HP GROB", "open dialog \"Open | ASCII GROB (*.grb,*.gro)|*.grb;*.gro|All "
                                 "files (*.*)|*.*|\"; opens EditTextInsertGrobFrm"},
    {"Insert > Image > VORN Image", "open dialog \"Open | VORN Image File (*.vni)|*.vni|All files "
                                    "(*.*)|*.*|\"; opens EditTextInsertPelzoFrm"},
    {"Format > Font", "font dialog \"\""},
    {"Format > Style > Normal (clean)", "selection 3+0"},
    {"Format > Style > Bold", "selection 7+0; style letter B; text BAbéB déf!"},
    {"Format > Style > Italic", "selection 7+0; style letter /; text /Abé/ déf!"},
    {"Format > Style > Underline", "selection 7+0; style letter U; text UAbéU déf!"},
    {"Format > Style > Left italic", "selection 7+0; style letter |; text |Abé| déf!"},
    {"Format > Style > Double size", "selection 7+0; style letter D; text DAbéD déf!"},
    {"Format > Style > Invert", "selection 7+0; style letter V; text VAbéV déf!"},
    {"Format > Style > Exponent", "selection 7+0; style letter E; text EAbéE déf!"},
    {"Format > Style > Index", "selection 7+0; style letter I; text IAbéI déf!"},
    {"Format > Foreground color", "colour dialog; foreground 591879"},
    {"Format > Default",
     "background 16777215; font VORN10; font setting VORN 10; foreground -2147483640"},
    {"Format > High contrast", "background 0; foreground 8454016"},
    {"Format > HP48", "background 3956797; foreground 0"},
    {"Tools > Optimize  images > Partial optimization",
     "message box \"Optimization finished\"; optimisation 1; selection 0+0"},
    {"Tools > Optimize  images > Total optimization",
     "message box \"Optimization finished\"; optimisation 2; selection 0+0"},
    {"Tools > Optimize  images > Optimize selection partially",
     "message box \"Optimization finished\"; optimisation 1; selection 3+0"},
    {"Tools > Optimize  images > Optimize selection totally",
     "message box \"Optimization finished\"; optimisation 2; selection 3+0"},
    {"MnuPopUp > Insert > Symbol", "= Insert > Symbol > Symbol list"},
    {"MnuPopUp > Preview selection > Normal", "= View > Preview selection > Normal"},
    {"MnuPopUp > Preview selection > With Word Wrap",
     "= View > Preview selection > With Word Wrap"},
    {"MnuPopUp > Preview selection > HP48 Style", "= View > Preview selection > HP48 Style"},
};

const std::map<QString, QString> kGraphicalMenu = {
    {"File > Open...", "open dialog \"Open | All files (*.*)|*.*|\""},
    {"File > Save As", "save dialog \"Save As | All files (*.*)|*.*|\"; save as cancelled 1"},
    {"File > Save As HP File",
     "opens EditGraphPreviewFrm; main window disabled; source preview mode 1, the whole document"},
    {"File > Send to > Textual edition",
     "message box \"Sending this document to the textual edition, may\""},
    {"File > Send to > Textual edition (source-code)",
     "opens EditGraphPreviewFrm; main window disabled; source preview mode 2, the whole document"},
    {"Edit > Word Wrap", "check Edit > Word Wrap off; wrap 2"},
    {"View > Preview source-code",
     "opens EditGraphPreviewFrm; main window disabled; source preview mode 0, the whole document"},
    {"View > Preview selected (source-code)",
     "opens EditGraphPreviewFrm; main window disabled; source preview mode 0, a part"},
    {"View > Full Screen",
     "opens EditGraphFullscreenFrm; opens EditGraphFullscreenLeaveFrm; main window disabled"},
    {"Insert > Image > BMP GIF JPG ...",
     "open dialog \"Open | Image files |*.bmp;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.ico;*.cur|Bitmap "
     "(*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG "
     "(*.jpg,*.jpeg,*.jpe,*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|Icon (*.ico)|*.ico|Cursor "
     "(*.cur)|*.cur|All files (*.*)|*.*|\"; opens EditGraphInsertImageFrm"},
    {"Insert > Image > HP GROB", "open dialog \"Open | ASCII GROB (*.grb,*.gro)|*.grb;*.gro|All "
                                 "files (*.*)|*.*|\"; opens EditGraphInsertGrobFrm"},
    {"Insert > Image > VORN Image", "open dialog \"Open | VORN Image File (*.vni)|*.vni|All files "
                                    "(*.*)|*.*|\"; opens EditGraphInsertPelzoFrm"},
    {"Format > Text Size > 8", "font setting VORN 8; selection 0+0"},
    {"Format > Text Size > 9", "font setting VORN 9; selection 0+0"},
    {"Format > Text Size > 10", "font setting VORN 10; selection 0+0"},
    {"Format > Text Size > 11", "font setting VORN 11; selection 0+0"},
    {"Format > Text Size > 12", "font setting VORN 12; selection 0+0"},
    {"Format > Text Size > 14", "font setting VORN 14; selection 0+0"},
    {"Format > Text Size > 16", "font setting VORN 16; selection 0+0"},
    {"Format > Text Size > 18", "font setting VORN 18; selection 0+0"},
    {"Format > Text Size > 20", "font setting VORN 20; selection 0+0"},
    {"Format > Text Size > 22", "font setting VORN 22; selection 0+0"},
    {"Format > Text Size > 24", "font setting VORN 24; selection 0+0"},
    {"Format > Text Size > 26", "font setting VORN 26; selection 0+0"},
    {"Format > Text Size > 28", "font setting VORN 28; selection 0+0"},
    {"Format > Text Size > 36", "font setting VORN 36; selection 0+0"},
    {"Format > Text Size > 48", "font setting VORN 48; selection 0+0"},
    {"Format > Text Size > 72", "font setting VORN 72; selection 0+0"},
    {"Format > Style > Normal (clean)", "style face VORN"},
    {"Format > Style > Bold", "face VORNBold; style face VORNBold"},
    {"Format > Style > Italic", "face VORNItalicRight; style face VORNItalicRight"},
    {"Format > Style > Underline", "face VORNUnderline; style face VORNUnderline"},
    {"Format > Style > Left italic", "face VORNItalicLeft; style face VORNItalicLeft"},
    {"Format > Style > Double size", "face VORNDouble; style face VORNDouble"},
    {"Format > Style > Invert", "face VORNInverse; style face VORNInverse"},
    {"Format > Style > Exponent", "face VORNExponent; style face VORNExponent"},
    {"Format > Style > Index", "face VORNIndice; style face VORNIndice"},
    {"Format > Foreground color", "colour dialog; foreground 591879; selection 0+0"},
    {"Format > Default",
     "background -2147483643; font setting VORN 10; foreground -2147483640; selection 0+0"},
    {"Format > High contrast", "background 0; foreground 8454016; selection 0+0"},
    {"Format > HP48", "background 3956797; foreground 0; selection 0+0"},
    {"MnuPopUp > Preview selected (source-code)", "= View > Preview selected (source-code)"},
};

const std::map<QString, QString> kTextualToolbars = {
    {"Toolbar2 Novo", "= File > New..."},
    {"Toolbar2 Abrir", "= File > Open..."},
    {"Toolbar2 Guardar", "= File > Save"},
    {"Toolbar2 Imprimir", "= File > Print..."},
    {"Toolbar2 Localizar e substituir", "= Edit > Find and replace"},
    {"Toolbar2 Translinear palavras", "= Edit > Word Wrap"},
    {"Toolbar2 Cortar", "= Edit > Cut"},
    {"Toolbar2 Copiar", "= Edit > Copy"},
    {"Toolbar2 Colar", "= Edit > Paste"},
    {"Toolbar2 Anular Introdução", "= Edit > Undo"},
    {"Toolbar2 Refazer Introdução", "= Edit > Undo"},
    {"Toolbar2 Barra de caracteres", "= View > Quick bar"},
    {"Toolbar2 Tabela de caracteres", "= View > Character table"},
    {"Toolbar2 Pré-visualizar normal", "= View > Preview selection > Normal"},
    {"Toolbar2 Pré-visualizar com quebras de linha", "= View > Preview selection > With Word Wrap"},
    {"Toolbar2 Pré-visualizar HP48", "= View > Preview selection > HP48 Style"},
    {"Toolbar2 Ecrã inteiro", "= View > Full Screen"},
    {"Toolbar2 Pré-visualizar a página Web", "= File > Export > Preview Web Page"},
    {"Toolbar2 Nova página Web", "= File > Export > Web Page (HTML)"},
    {"Toolbar2 Pdf", "= File > Export > Adobe Portable Document Format (PDF)"},
    {"Toolbar2 Enviar para edição gráfica", "= File > Send to > Graphical edition"},
    {"Toolbar2 Teste de integridade", "= File > Integrity Test"},
    {"Toolbar2 Ajuda", "= Help > Help"},
    {"Toolbar3 Bold", "= Format > Style > Bold"},
    {"Toolbar3 Itálico à direita", "= Format > Style > Italic"},
    {"Toolbar3 Underline", "= Format > Style > Underline"},
    {"Toolbar3 Normal", "= Format > Style > Normal (clean)"},
    {"Toolbar3 Inverso", "= Format > Style > Invert"},
    {"Toolbar3 Itálico à esquerda", "= Format > Style > Left italic"},
    {"Toolbar3 Dupla largura", "= Format > Style > Double size"},
    {"Toolbar3 Superior à linha", "= Format > Style > Exponent"},
    {"Toolbar3 Inferior à linha", "= Format > Style > Index"},
    {"Toolbar3 Cor do texto", "= Format > Foreground color"},
    {"Toolbar3 Cor de fundo", "= Format > Background color"},
    {"Toolbar3 Inserir imagem BMP", "= Insert > Image > BMP GIF JPG ..."},
    {"Toolbar3 Inserir imagem GROB", "= Insert > Image > HP GROB"},
    {"Toolbar3 Inserir imagem PELZO", "= Insert > Image > VORN Image"},
    {"Toolbar3 Lista de símbolos", "= Insert > Symbol > Symbol list"},
    {"Toolbar3 Criar novo símbolo", "= Insert > Symbol > New symbol"},
    {"Toolbar3 Converter formatos de imagem", "= Tools > Convert image formats"},
    {"Toolbar3 Optimizar imagens parcial",
     "= Tools > Optimize  images > Optimize selection partially"},
    {"Toolbar3 Optimizar imagens total", "= Tools > Optimize  images > Optimize selection totally"},
};

const std::map<QString, QString> kGraphicalToolbars = {
    {"Toolbar4 Novo", "= File > New..."},
    {"Toolbar4 Abrir", "= File > Open..."},
    {"Toolbar4 Guardar", "= File > Save"},
    {"Toolbar4 Guardar como ficheiro HP", "= File > Save As HP File"},
    {"Toolbar4 Imprimir", "= File > Print..."},
    {"Toolbar4 Localizar e substituir", "= Edit > Find and replace"},
    {"Toolbar4 Translinear palavras", "= Edit > Word Wrap"},
    {"Toolbar4 Cortar", "= Edit > Cut"},
    {"Toolbar4 Copiar", "= Edit > Copy"},
    {"Toolbar4 Colar", "= Edit > Paste"},
    {"Toolbar4 Anular Introdução", "= Edit > Undo"},
    {"Toolbar4 Refazer Introdução", "= Edit > Undo"},
    {"Toolbar4 Barra de caracteres", "= View > Quick bar"},
    {"Toolbar4 Tabela de caracteres", "= View > Character table"},
    {"Toolbar4 Pré-visualizar código fonte da selecção", "= View > Preview selected (source-code)"},
    {"Toolbar4 Ecrã inteiro", "= View > Full Screen"},
    {"Toolbar4 Enviar para edição textual", "= File > Send to > Textual edition"},
    {"Toolbar4 Enviar para edição textual código fonte",
     "= File > Send to > Textual edition (source-code)"},
    {"Toolbar4 Ajuda", "= Help > Help"},
    {"Toolbar5 Bold", "= Format > Style > Bold"},
    {"Toolbar5 Itálico à direita", "= Format > Style > Italic"},
    {"Toolbar5 Underline", "= Format > Style > Underline"},
    {"Toolbar5 Normal", "= Format > Style > Normal (clean)"},
    {"Toolbar5 Inverso", "= Format > Style > Invert"},
    {"Toolbar5 Itálico à esquerda", "= Format > Style > Left italic"},
    {"Toolbar5 Dupla largura", "= Format > Style > Double size"},
    {"Toolbar5 Superior à linha", "= Format > Style > Exponent"},
    {"Toolbar5 Inferior à linha", "= Format > Style > Index"},
    {"Toolbar5 Cor do texto", "= Format > Foreground color"},
    {"Toolbar5 Cor de fundo", "= Format > Background color"},
    {"Toolbar5 Inserir imagem BMP", "= Insert > Image > BMP GIF JPG ..."},
    {"Toolbar5 Inserir imagem GROB", "= Insert > Image > HP GROB"},
    {"Toolbar5 Inserir imagem PELZO", "= Insert > Image > VORN Image"},
    {"Toolbar5 Converter formatos de imagem", "= Tools > Convert image formats"},
};

// An edition's menu: the items both have, and its own.
std::map<QString, QString> menuOf(std::map<QString, QString> own) {
    own.insert(kBothMenus.begin(), kBothMenus.end());
    return own;
}

TEST_F(MenuIdentityTest, EachTextualMenuItemDoesItsOwnThing) {
    expectOwnOutcomes(1, menuItems(1), menuOf(kTextualMenu), menuOf(kTextualMenu));
}

TEST_F(MenuIdentityTest, EachGraphicalMenuItemDoesItsOwnThing) {
    expectOwnOutcomes(2, menuItems(2), menuOf(kGraphicalMenu), menuOf(kGraphicalMenu));
}

TEST_F(MenuIdentityTest, EachTextualToolbarKeyDoesItsOwnThing) {
    expectOwnOutcomes(1, toolbarKeys(2, 3), kTextualToolbars, menuOf(kTextualMenu));
}

TEST_F(MenuIdentityTest, EachGraphicalToolbarKeyDoesItsOwnThing) {
    expectOwnOutcomes(2, toolbarKeys(4, 5), kGraphicalToolbars, menuOf(kGraphicalMenu));
}

// No two items of a table do the same, so a swap of any two is seen. Redo
// runs Undo, as the toolbars have always done.
TEST(MenuIdentityTable, NoTwoItemsOfATableDoTheSame) {
    for (const auto& table :
         {menuOf(kTextualMenu), menuOf(kGraphicalMenu), kTextualToolbars, kGraphicalToolbars}) {
        std::map<QString, QString> byOutcome;
        for (const auto& [name, what] : table) {
            if (what == "disabled" || name.endsWith("Refazer Introdução")) continue;
            const auto [it, fresh] = byOutcome.emplace(what, name);
            EXPECT_TRUE(fresh) << name.toStdString() << " does what " << it->second.toStdString()
                               << " does: " << what.toStdString();
        }
    }
}
