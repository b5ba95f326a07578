// The text window's commands through its own procedures and menu handlers.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "images/EditTextInsertImageFrm.h"
#include "platform/keystrokes.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/WaitFrm.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace vorn::platform;

namespace {

// The fixture opens the text window with a fixed monospace font at 10 points and the default
// folder inside the temporary directory, and clears any saved text or suppressed save prompt left
// by an earlier test.
class EditTextCommandsTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gTFntName = "DejaVu Sans Mono";
        gTFntSize = 10;
        gDefltDir = dir_.path() + "/";
        gSavedText.clear();
        gSuppressSavePrompt = 0;
    }
    void TearDown() override {
        // A normal unload, so the preview gives the main window back.
        if (auto* p = EditTextPreviewFrm::loaded()) p->unload();
        if (auto* p = EditTextPreviewNormalFrm::loaded()) p->unload();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        EditTextWindowTest::TearDown();
    }
    // Fills whichever box is in use when the window shows, so tests that set gTxtWWrap to 2
    // beforehand get their text in Text2 rather than Text1.
    EditTextFrm& open(const QByteArray& text = {}) {
        EditTextFrm& w = EditTextFrm::showWindow();
        w.boxInUse()->setText(text);
        return w;
    }
    // The start is set before the length, because the length is measured from the start just set.
    void select(TextBox* box, int start, int length) {
        box->setSelStart(start);
        box->setSelLength(length);
    }
};

} // namespace

// Toggling word wrap moves the document and its selection from the visible box to the other box,
// and empties the box left behind so the text is held only once.
TEST_F(EditTextCommandsTest, WordWrapCarriesTextAndSelectionBothWays) {
    EditTextFrm& w = open("first line\r\nsecond");
    w.Text2->setText("stale copy");
    // Start 6 with length 7 spans "line", the two-byte break and "s".
    select(w.Text1, 6, 7); // "line\r\ns"
    // The mark's starting state is saved so the test can check that the toggle flips it and that
    // the second toggle restores it.
    const bool mark = w.MnuEditarTranslinearpalavras->isChecked();

    w.MnuEditarTranslinearpalavras_Click();
    EXPECT_EQ(gTxtWWrap, 2);
    EXPECT_TRUE(w.Text2->isVisibleTo(&w));
    EXPECT_FALSE(w.Text1->isVisibleTo(&w));
    EXPECT_EQ(w.Text2->Text(), "first line\r\nsecond");
    EXPECT_EQ(w.Text2->SelStart(), 6);
    EXPECT_EQ(w.Text2->SelText(), "line\r\ns");
    EXPECT_NE(w.MnuEditarTranslinearpalavras->isChecked(), mark);
    EXPECT_FALSE(w.MnuEditarTranslinearpalavras->isChecked()); // follows the box in use
    EXPECT_TRUE(w.Text1->Text().isEmpty());                    // the document is held once

    // Back again with the current text, not the old copy in Text1.
    w.Text2->setSelStart(0);
    // Typing "A " at the start shifts the words by two, so the selection 2..7 in Text2 must come
    // back as "first" in Text1.
    w.Text2->setSelText("A ");
    select(w.Text2, 2, 5);
    // Triggering the action goes through the menu's connection, the same path as a user's click,
    // not through the handler called directly.
    w.MnuEditarTranslinearpalavras->trigger();
    EXPECT_EQ(gTxtWWrap, 1);
    EXPECT_TRUE(w.Text1->isVisibleTo(&w));
    EXPECT_EQ(w.Text1->Text(), "A first line\r\nsecond");
    EXPECT_EQ(w.Text1->SelText(), "first");
    EXPECT_EQ(w.MnuEditarTranslinearpalavras->isChecked(), mark);
    EXPECT_TRUE(w.Text2->Text().isEmpty());
}

// With gTxtWWrap at 2, Text2 is the box in use. Each clipboard and undo command is sent as a
// keystroke aimed at it, and the KeystrokeRecorder captures the keystrokes.
TEST_F(EditTextCommandsTest, KeystrokesGoToTheBoxInUse) {
    gTxtWWrap = 2;
    EditTextFrm& w = open("abc");
    KeystrokeRecorder recorder;
    w.EditarCortar();
    w.EditarCopiar();
    w.MnuPopUpColar->trigger();
    w.MnuEditarAnularintrodução->trigger();
    ASSERT_EQ(recorder.sent().size(), 4u);
    const Keystroke expected[] = {Keystroke::Cut, Keystroke::Copy, Keystroke::Paste,
                                  Keystroke::Undo};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.sent()[i].key, expected[i]);
        // Every keystroke must name Text2, never the hidden Text1.
        EXPECT_EQ(recorder.sent()[i].target.data(), w.Text2);
    }
}

// Text2 gets other text so the checks can show that neither command reaches the hidden box.
TEST_F(EditTextCommandsTest, SelectAllAndHorizontalLineTouchOnlyTheBoxInUse) {
    EditTextFrm& w = open("ab\r\ncd");
    w.Text2->setText("other");
    w.MnuEditarSeleccionartudo_Click();
    EXPECT_EQ(w.Text1->SelStart(), 0);
    // Six counts the four letters plus the CR LF as two.
    EXPECT_EQ(w.Text1->SelLength(), 6);

    // Start 2 with length 2 is exactly the CR LF. The 35-byte line replaces it and ends in its own
    // CR LF, so the caret lands at 2 + 35 = 37.
    select(w.Text1, 2, 2); // the line break
    w.MnuPopUpInserirLinhahorizontal->trigger();
    EXPECT_EQ(w.Text1->Text(), "ab---------------------------------\r\ncd");
    EXPECT_EQ(w.Text1->SelStart(), 37);
    EXPECT_EQ(w.Text2->Text(), "other");
}

TEST_F(EditTextCommandsTest, CaretStatusFollowsTheBoxAndClicksKeepThePosition) {
    EditTextFrm& w = open();
    EXPECT_EQ(w.StatusBar1->panelText(2), "(1, 0)");
    EXPECT_EQ(w.StatusBar1->panelText(3), "0");
    // Typing goes through the box's own key handling.
    w.Text1->setText(QByteArray(33, 'x'));
    w.Text1->setSelStart(33);
    // At 33 columns the caret is still within an HP48 line, so the panel stays inset until the
    // 34th character.
    EXPECT_EQ(w.StatusBar1->panelBevel(2), StatusBar::Bevel::Inset);
    // A real key press and release are sent to the box, so the status update comes from the box's
    // key events rather than from a setter.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y");
    QCoreApplication::sendEvent(w.Text1, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, "y");
    QCoreApplication::sendEvent(w.Text1, &release);
    EXPECT_EQ(w.StatusBar1->panelText(2), "(1, 34)");
    EXPECT_EQ(w.StatusBar1->panelText(3), "34");
    EXPECT_EQ(w.StatusBar1->panelBevel(2), StatusBar::Bevel::Raised);

    // Zeroed first so the click's effect on the saved caret position can be told apart from the
    // caret move.
    gSavedCaretPos = 0;
    w.Text1->setSelStart(5);
    EXPECT_EQ(gSavedCaretPos, 0); // moving the caret alone keeps it
    // Only the click handler records the caret position, here 5, the start just set.
    w.Text1_Click();
    EXPECT_EQ(gSavedCaretPos, 5);
}

// Ctrl+A is File > Open here, not the box's select all.
TEST_F(EditTextCommandsTest, CtrlAOpensADocument) {
    EditTextFrm& w = open("keep");
    w.activateWindow();
    w.Text1->setFocus();
    // Cancelling the open dialog leaves the document as it was, so the text and the empty
    // selection can be checked afterwards.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
    // The ShortcutOverride must come back unaccepted, so the box does not claim Ctrl+A for its own
    // select all and the window's shortcut gets the key.
    QCoreApplication::sendEvent(w.Text1, &over);
    EXPECT_FALSE(over.isAccepted());
    w.MnuFicheiroAbrir->trigger(); // what the shortcut map does with the key
    EXPECT_EQ(w.Text1->SelLength(), 0);
    EXPECT_EQ(w.Text1->Text(), "keep");
}

// Styles wrap the selection in two-byte marks, a 0x0B byte followed by a letter. The test checks
// one normal apply and then three refusals, each answered through its message box.
TEST_F(EditTextCommandsTest, StyleItemsApplyAndRefuseWithTheirMessages) {
    gTxtWWrap = 2;
    EditTextFrm& w = open("one two\r\nthree");
    w.Text1->setText("untouched");
    // Selecting "two" at 4..7 adds a two-byte mark on each side, so the caret ends at 4 + 2 + 3 +
    // 2 = 11.
    select(w.Text2, 4, 3);
    w.MnuFormatarEstiloSublinhado->trigger();
    EXPECT_EQ(w.Text2->Text(), "one \x0BUtwo\x0BU\r\nthree");
    EXPECT_EQ(w.Text2->SelStart(), 11);
    EXPECT_EQ(gStyleLetter, "U");

    select(w.Text2, 2, 9); // holds the mark first
    ui_->expect(UiAnswer::msgBox(vbOK, "The selection is already formatted."));
    w.MnuPopUpEstiloNegrito->trigger();
    // In "one \x0BUtwo\x0BU\r\nthree", the range 11..15 starts at the CR LF and takes "th" of
    // "three", so it spans two lines.
    select(w.Text2, 11, 4); // across the line break
    ui_->expect(UiAnswer::msgBox(vbOK, "Select one line at a time"));
    w.MnuFormatarEstiloInverso->trigger();
    w.Text2->setText(QByteArray(20, 'a'));
    select(w.Text2, 15, 2); // ends in column 17
    ui_->expect(UiAnswer::msgBox(
        vbOK, "This formatting can only be aplied as far as the 16\u00BACharacter in each line."));
    w.MnuFormatarEstiloDuplalargura->trigger();
    // The text is compared after the double-width refusal to show that no marks were added.
    EXPECT_EQ(w.Text2->Text(), QByteArray(20, 'a'));

    // Normal, with the whole marked word selected, strips both marks. Text1 was filled while Text2
    // was in use and keeps its text throughout.
    w.Text2->setText("\x0B"
                     "Bab\x0B"
                     "B");
    select(w.Text2, 0, 6);
    w.MnuFormatarEstiloNormal_Click();
    EXPECT_EQ(w.Text2->Text(), "ab");
    EXPECT_EQ(w.Text1->Text(), "untouched");
}

TEST_F(EditTextCommandsTest, OptimisationItemsReportWhenFinished) {
    const QByteArray blank = "\x9E"
                             "000000";
    const QByteArray cell = "\x9E"
                            "0F0F0F";
    // Each optimisation item is answered with its finished message; the expected texts show which
    // of the constant runs above each item drops.
    EditTextFrm& w = open("abc" + blank + blank + "\r\n" + blank + "x");
    w.Text1->setSelStart(4);
    ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
    w.MnuFerramentasOptimizarimagensParcial->trigger();
    EXPECT_EQ(gImageOptimizeMode, 1);
    // Partial drops the two runs before the line end, keeps the one followed by "x", and returns
    // the caret to 0.
    EXPECT_EQ(w.Text1->Text(), "abc\r\n" + blank + "x");
    EXPECT_EQ(w.Text1->SelStart(), 0);

    ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
    w.MnuFerramentasOptimizarimagensTotal->trigger();
    // Total then turns that remaining run into a single space.
    EXPECT_EQ(w.Text1->Text(), "abc\r\n x");

    // The selection's end counts as its line's end.
    w.Text1->setText(cell + blank + blank + cell);
    // 21 bytes covers the first three seven-byte runs, so the selection stops just before the last
    // cell. The two runs inside it go, and the caret ends at 7, after the first cell.
    select(w.Text1, 0, 21);
    ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
    w.MnuFerramentasOptimizarselecçãoparcialmente->trigger();
    EXPECT_EQ(w.Text1->Text(), cell + cell);
    EXPECT_EQ(w.Text1->SelStart(), 7);

    // An empty selection is replaced by nothing; the message still shows.
    ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
    w.MnuFerramentasOptimizarselecçãototalmente->trigger();
    EXPECT_EQ(w.Text1->Text(), cell + cell);
}

TEST_F(EditTextCommandsTest, PreviewsHandOverTheTextAndItsForm) {
    EditTextFrm& w = open("ab\r\ncd");
    // The selection 1..4 in "ab\r\ncd" is "b\r\n".
    select(w.Text1, 1, 3);
    // The normal preview compiles what it was handed, with the line end
    // the compile adds.
    auto closeNormalPreview = [] {
        ASSERT_TRUE(EditTextPreviewNormalFrm::isLoaded());
        EditTextPreviewNormalFrm::loaded()->unload();
    };
    w.VerPrévisualizarselecçãoComquebrasdelinha();
    EXPECT_EQ(gPreviewLineBreaks, 1);
    // The selection previewed with line breaks comes back with one more CR LF, which is the line
    // end the compile appends.
    EXPECT_EQ(gPreviewText, "b\r\n\r\n");
    closeNormalPreview();
    w.MnuVerPrévisualizartudoNormal_Click();
    EXPECT_EQ(gPreviewLineBreaks, 0);
    EXPECT_EQ(gPreviewText, "ab\r\ncd\r\n");
    closeNormalPreview();
    // A bare caret at 2 has no selection, so the selection preview gets the empty text with no
    // line end added.
    w.Text1->setSelStart(2);
    w.VerPrévisualizarselecçãoNormal();
    EXPECT_EQ(gPreviewText, ""); // nothing selected previews the empty text
    closeNormalPreview();

    // Preset to 1 to show that the whole HP48-style preview keeps the flag at 1 and opens the
    // other preview window.
    gPreviewLineBreaks = 1;
    w.MnuVerPrévisualizartudoEstiloHP48_Click();
    EXPECT_EQ(gPreviewLineBreaks, 1);
    EXPECT_TRUE(EditTextPreviewFrm::isLoaded());
}

TEST_F(EditTextCommandsTest, ViewTogglesInvertTheirMarks) {
    EditTextFrm& w = open();
    MDIFrm& main = MDIFrm::instance();
    EXPECT_TRUE(w.MnuVerBarradeestado->isChecked());
    w.MnuVerBarradeestado->trigger(); // a click on the item, not a second flip
    EXPECT_FALSE(w.MnuVerBarradeestado->isChecked());
    EXPECT_FALSE(w.StatusBar1->isVisibleTo(&w));
    // Calling the handler directly flips the mark as a click does, which brings the status bar
    // back.
    w.MnuVerBarradeestado_Click();
    EXPECT_TRUE(w.StatusBar1->isVisibleTo(&w));

    // The toolbar items act on the main window's toolbars, so visibility is checked against
    // MDIFrm. Toggling each item twice restores both bars.
    w.MnuVerBarrasdeferramentasPadrão->trigger();
    EXPECT_FALSE(main.Toolbar2->isVisibleTo(&main));
    w.MnuVerBarrasdeferramentasFormatação->trigger();
    EXPECT_FALSE(main.Toolbar3->isVisibleTo(&main));
    w.MnuVerBarrasdeferramentasFormatação->trigger();
    w.MnuVerBarrasdeferramentasPadrão->trigger();
    EXPECT_TRUE(main.Toolbar2->isVisibleTo(&main));
    EXPECT_TRUE(main.Toolbar3->isVisibleTo(&main));
}

TEST_F(EditTextCommandsTest, WindowMenuMinimisesRestoresAndClosesTheLoadedWindows) {
    EditTextFrm& w = open();
    // The text window's MDI frame is what minimises, so the test checks the frame's state, not the
    // form's.
    QWidget* frame = w.parentWidget();
    ASSERT_NE(frame, nullptr);
    w.MnuJanelaMinimizartodas->trigger();
    EXPECT_TRUE(frame->isMinimized());
    w.MnuJanelaRestaurartodas->trigger();
    EXPECT_FALSE(frame->isMinimized());

    // The text window asks its own question: Cancel keeps it.
    w.Text1->setText("unsaved");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to"));
    w.MnuJanelaFechartodas->trigger();
    ASSERT_TRUE(EditTextFrm::isLoaded());
    // With the box empty there is nothing to save. Close All therefore unloads the window without
    // a question, since any unanswered question would fail the test.
    w.Text1->setText(QByteArray());
    w.MnuJanelaFechartodas->trigger();
    EXPECT_FALSE(EditTextFrm::isLoaded());
}

TEST_F(EditTextCommandsTest, WindowMenuListsTheOpenDocumentWindows) {
    EditTextFrm& w = open();
    w.setCaption("notes.vnt");
    auto items = [&w] {
        QStringList out;
        for (QAction* a : w.MnuJanela->actions())
            out << (a->isSeparator() ? "-" : a->text() + (a->isChecked() ? "*" : ""));
        return out;
    };
    const QStringList fixed = {"Tile Vertically", "Tile &Horizontally", "&Cascade",  "-",
                               "&Minimize All",   "&Restore All ",      "Close &All"};
    // Opening the menu twice lists the window once.
    for (int i = 0; i < 2; ++i) {
        // Emitting aboutToShow runs the menu's rebuild without opening it; doing so twice checks
        // that the earlier window entries are replaced, not appended.
        emit w.MnuJanela->aboutToShow();
        // The entry is numbered "&1" followed by the caption, and "*" is items()'s sign for a
        // checked entry.
        const QStringList expected = fixed + QStringList{"-", "&1 notes.vnt*"};
        EXPECT_EQ(items(), expected);
    }
    // The last entry belongs to this window; triggering it makes its MDI frame the current
    // subwindow.
    w.MnuJanela->actions().back()->trigger();
    EXPECT_EQ(static_cast<QWidget*>(MDIFrm::instance().mdiArea->currentSubWindow()),
              w.parentWidget());
}

TEST_F(EditTextCommandsTest, MenuBarHoldsTheNineMenusInOrder) {
    EditTextFrm& w = open();
    QStringList captions;
    for (QAction* a : w.menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools",
                                     "&Window", "&Help", "MnuPopUp"}));
    QStringList file;
    for (QAction* a : w.MnuFicheiro->actions())
        file << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(file, (QStringList{"&New...", "&Open...", "&Close", "-", "&Save", "Save &As", "-",
                                 "Expor&t", "-", "Page Set&up", "&Print...", "-", "&Send to", "-",
                                 "&Integrity Test", "-", "E&xit"}));
    EXPECT_FALSE(w.MnuInserirImagemNovodesenho->isEnabled());
    EXPECT_FALSE(w.MnuFicheiroEnviarparaMicrosoftword->isEnabled());
    // Captions are compared as they stand, including the doubled space and the trailing space.
    EXPECT_EQ(w.MnuFerramentasOptimizarimagens->title(), "&Optimize  images");
    EXPECT_EQ(w.MnuJanelaRestaurartodas->text(), "&Restore All ");
}

namespace {
// A menu as text: items by caption, "-" for a separator, a submenu's items
// in brackets after its caption.
QString menuText(const QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            items << "-";
        else if (a->menu())
            items << a->text() + "[" + menuText(a->menu()) + "]";
        else
            items << a->text();
    }
    return items.join(", ");
}
} // namespace

// Each menu is compared as a single menuText string, so order, separators and submenu contents are
// all checked at once.
TEST_F(EditTextCommandsTest, EveryMenuHoldsItsItemsInOrder) {
    EditTextFrm& w = open();
    const struct {
        const QMenu* menu;
        const char* items;
    } menus[] = {
        {w.MnuEditar, "&Undo, -, Cu&t, &Copy, &Paste, -, Select &All, -, &Find and replace, -, "
                      "&Word Wrap"},
        {w.MnuVer, "&Status Bar, &Quick bar, &Character table, -, &Toolbar[Default, Format], -, "
                   "Always on Top, -, Preview &all[Normal, With Word Wrap, HP48 Style], "
                   "Preview selection[Normal, With Word Wrap, HP48 Style], -, F&ull Screen"},
        {w.MnuInserir, "&Date and time..., -, &Symbol[Symbol &list, -, &New symbol], "
                       "&Image[&BMP GIF JPG ..., &HP GROB, &VORN Image, -, &New drawing], -, "
                       "&Horizontal line"},
        {w.MnuFerramentas, "&Convert image formats, &Optimize  images[&Partial optimization, "
                           "&Total optimization, -, Optimize &selection partially, "
                           "Optimize selection &totally], -, &Count words, -, &Options, "
                           "F&ile Associations"},
        {w.MnuJanela, "Tile Vertically, Tile &Horizontally, &Cascade, -, &Minimize All, "
                      "&Restore All , Close &All"},
        {w.MnuFicheiroExportar,
         "Web Page (HTML), Adobe Portable Document Format (PDF), Preview &Web Page"},
        {w.MnuFicheiroEnviarpara, "Graphical edition, Microsoft Word"},
        {w.MnuPopUp, "&Undo, -, Cu&t, &Copy, &Paste, -, Select &All, -, "
                     "&Insert[&Image[&BMP GIF JPG ICO CUR, &HP GROB, &VORN Image], &Symbol, -, "
                     "&Horizontal line], Preview &selection[Normal, With Word Wrap, HP48 Style], "
                     "&Style[&Normal (clean), &Bold, &Italic, &Underline, &Left italic, "
                     "&Double size, &Invert, &Exponent, &Index]"},
    };
    for (const auto& m : menus)
        EXPECT_EQ(menuText(m.menu), QString::fromUtf8(m.items)) << m.menu->title().toStdString();
    EXPECT_EQ(w.MnuPopUp->title(), "MnuPopUp");
    // The bar's last menu, never shown there.
    EXPECT_EQ(w.menuBar()->actions().back(), w.MnuPopUp->menuAction());
    // The popup stays in the bar only as a hidden action.
    EXPECT_FALSE(w.MnuPopUp->menuAction()->isVisible());

    // Check marks as the window loads: status bar and both toolbars set,
    // always on top clear.
    EXPECT_TRUE(w.MnuVerBarradeestado->isChecked());
    EXPECT_TRUE(w.MnuVerBarrasdeferramentasPadrão->isChecked());
    EXPECT_TRUE(w.MnuVerBarrasdeferramentasFormatação->isChecked());
    EXPECT_FALSE(w.MnuVerSemprenotopo->isChecked());
}

namespace {
// Records the order in which watched widgets are hidden and shown.
class ShowHideLog : public QObject {
public:
    // Entries read "hide <objectName>" or "show <objectName>" in the order the events arrive.
    QStringList log;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::HideToParent) log << "hide " + o->objectName();
        if (e->type() == QEvent::ShowToParent) log << "show " + o->objectName();
        // Returns false so the watched toolbars still get every event; the filter only observes.
        return false;
    }
};
} // namespace

// With the Default toolbar on, the Format toolbar comes back by hiding both
// and showing Format first; with it off, only Format changes.
TEST_F(EditTextCommandsTest, FormatToolbarReshowsBothBarsFormatFirst) {
    EditTextFrm& w = open();
    MDIFrm& main = MDIFrm::instance();
    ShowHideLog log;
    // The filters go on the main window's toolbars, because the text window's menu items act on
    // those.
    main.Toolbar2->installEventFilter(&log);
    main.Toolbar3->installEventFilter(&log);

    // The first trigger only hides Format. The second shows it, then hides both bars and shows
    // Format before Default, which gives the six-entry log below.
    w.MnuVerBarrasdeferramentasFormatação->trigger();
    w.MnuVerBarrasdeferramentasFormatação->trigger();
    EXPECT_EQ(log.log, (QStringList{"hide Toolbar3", "show Toolbar3", "hide Toolbar3",
                                    "hide Toolbar2", "show Toolbar3", "show Toolbar2"}));

    // Turning Default off and then Format off sets up the case where Default is hidden.
    w.MnuVerBarrasdeferramentasPadrão->trigger();
    w.MnuVerBarrasdeferramentasFormatação->trigger();
    log.log.clear();
    // With Default off, bringing Format back is a single show, and Default stays hidden.
    w.MnuVerBarrasdeferramentasFormatação->trigger();
    EXPECT_EQ(log.log, QStringList{"show Toolbar3"});
    EXPECT_FALSE(main.Toolbar2->isVisibleTo(&main));
    // Default is turned back on and the filters are removed, so the main window's toolbars carry
    // no filter into later tests.
    w.MnuVerBarrasdeferramentasPadrão->trigger();
    main.Toolbar2->removeEventFilter(&log);
    main.Toolbar3->removeEventFilter(&log);
}
