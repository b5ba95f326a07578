/*
 * Drives the normal preview through its launcher and its toolbar. Each test sets the text and
 * line-break mode in globals, and ShowNormalPreviewWithWait compiles that text, behind the wait
 * form, into the preview's rich text box and the heading arrays. The preview can then save, open,
 * copy and print, hand its text to the graphical edition, or open the heading navigator, a child
 * window that reads the same arrays. While loaded, the preview holds the main window. Dialog
 * answers are scripted through ui_, and TearDown unloads every form and flushes deferred deletes.
 */
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/preview_headings.h"
#include "common/settings_record.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_host.h"
#include "preview/preview_launchers.h"
#include "text/EditTextFrm.h"

#include "focus_mark_check.h"
#include "ink_column.h"
#include "test_pdf.h"
#include "test_support.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace vorn::preview;
using vorn::platform::UiAnswer;
using vorn::platform::UiKind;
using vorn::platform::vbCancel;
using vorn::platform::vbNo;
using vorn::platform::vbYes;

namespace {

// Puts the marker byte before the digits; the two cells on the second line of documentText show
// together as one blank in the compiled text.
QByteArray cell(const char* digits) {
    return QByteArray("\x9e") + digits;
}

// Six lines; a heading on line 5 and one on the last line.
QByteArray documentText() {
    return "\"first line\r\n" + cell("F00000") + cell("0F0000") + "\r\nthird \x0b" + "Bbold\x0b" +
           "B line\r\nfourth\r\n*Heading five\r\n*Last\"";
}

// Runs of blanks underlined and inverse, in pairs after an empty line:
// underline over inverse, inverse over underline, underline over underline.
// Down a column through them a reader sees six marks: three underlines, two
// boxes and the last underline.
QByteArray underlineAndInversePairs() {
    // Each run is eight blanks between a pair of 0x0b-U or 0x0b-V markers; the empty lines split
    // the runs into the three pairs.
    const QByteArray under = "\x0bU        \x0bU", inverse = "\x0bV        \x0bV";
    return under + "\r\n" + inverse + "\r\n\r\n" + inverse + "\r\n" + under + "\r\n\r\n" + under +
           "\r\n" + under;
}

class NormalPreviewTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The preview and navigator tests expect the main window as parent and centre, so it is
        // created before any form opens.
        MDIFrm::instance();
        gPreviewCancel = 0;
        gPreviewLineBreaks = 1;
        // Save and Open rewrite gDfDirPrN with the chosen file's folder; TearDown puts it back.
        savedFolder_ = gDfDirPrN;
    }
    void TearDown() override {
        // Cleared first, so no later DoEvents call runs a hook that clicks Cancel on a wait form.
        vorn::platform::setDoEventsHook({});
        if (auto* p = EditTextPreviewNormalFrm::loaded()) p->unloadNow();
        if (auto* m = EditTextPreviewNormalMenuFrm::loaded()) m->unloadNow();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        if (auto* t = EditTextFrm::loaded()) t->unloadNow();
        // Flushing deferred deletes lets the forms queued for deletion go before the next test
        // starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPreviewCancel = 0;
        // Drops the hold on the main window, even when a test ends with a preview still open.
        releaseMainWindow();
        gDfDirPrN = savedFolder_;
        UiTest::TearDown();
    }
    // Sets the two inputs the launcher reads, then dereferences the loaded form. Use it only where
    // the launcher ends with the preview shown, not where it is cancelled.
    EditTextPreviewNormalFrm& open(const QByteArray& text, int lineBreaks) {
        gPreviewText = text;
        gPreviewLineBreaks = lineBreaks;
        ShowNormalPreviewWithWait();
        return *EditTextPreviewNormalFrm::loaded();
    }
    QString savedFolder_;
};

} // namespace

TEST_F(NormalPreviewTest, LauncherShowsTheCompiledPreview) {
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    ASSERT_TRUE(EditTextPreviewNormalFrm::isLoaded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Preview");
    EXPECT_FALSE(WaitFrm::isLoaded());
    EXPECT_TRUE(mainWindowHeld());
    // Quotes handled; the picture reads as one blank; the added line end
    // closes the last line.
    EXPECT_EQ(w.Text4->Text(), "first line\r\n \r\nthird bold line\r\nfourth\r\n"
                               "*Heading five\r\n*Last\r\n");
    // The caret starts at the top of the compiled text.
    EXPECT_EQ(w.Text4->SelStart(), 0);
    // The heading arrays count from 1: gHeadingLines[1] is the line of the first heading and
    // gHeadingTitles[2] the text of the second.
    ASSERT_EQ(gHeadingCount, 2);
    EXPECT_EQ(gHeadingLines[1], 5);
    EXPECT_EQ(gHeadingTitles[2], "*Last");
    QStringList keys;
    for (QAction* a : w.Toolbar1->actions())
        keys << a->objectName();
    // Actions are keyed by objectName, in the order that Tab visits their buttons in the keyboard
    // test.
    EXPECT_EQ(keys, QStringList({"Open", "Save", "Print", "Copy", "MenuPreview", "EnviarGraphic"}));
    EXPECT_EQ(w.button("EnviarGraphic")->toolTip(), "Send to graphical edition");

    // Closing unloads the preview and releases the main window it held.
    w.close();
    EXPECT_FALSE(EditTextPreviewNormalFrm::isLoaded());
    EXPECT_FALSE(mainWindowHeld());
}

// Mode 0 keeps the 100-character line whole; mode 1 breaks it into lines of 33 characters.
TEST_F(NormalPreviewTest, LineBreaksOnlyInTheLineBreakMode) {
    const QByteArray line(100, 'a');
    EditTextPreviewNormalFrm* w = &open(line, 0);
    EXPECT_EQ(w->Text4->Text(), line + "\r\n");
    EXPECT_EQ(gHeadingCount, 0);
    w->unloadNow();
    w = &open(line, 1);
    EXPECT_TRUE(w->Text4->Text().startsWith(QByteArray(33, 'a') + "\r\n" + QByteArray(33, 'a')));

    // A short text is shown as handed over, and the old headings are gone.
    w->unloadNow();
    // Headings left over from an earlier preview must go, even for a text that is shown as handed
    // over.
    gHeadingCount = 3;
    w = &open("\"x", 1);
    EXPECT_EQ(w->Text4->Text(), "\"x");
    EXPECT_EQ(gHeadingCount, 0);
    // After the clear, gHeadingLines keeps a single entry.
    EXPECT_EQ(gHeadingLines.size(), 1u);
}

TEST_F(NormalPreviewTest, CancelLeavesNoPreview) {
    // The hook runs whenever the launcher yields to events, so Cancel is pressed on the wait form
    // while the preview is still being built.
    vorn::platform::setDoEventsHook([](long) {
        if (WaitFrm* w = WaitFrm::loaded()) w->Command1_Click();
    });
    gPreviewText = documentText();
    gPreviewLineBreaks = 1;
    // Called directly rather than through open(), since no preview is left to dereference.
    ShowNormalPreviewWithWait();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditTextPreviewNormalFrm::isLoaded());
    // The cancel flag is reset once it has been handled, so the next launch is not cancelled.
    EXPECT_EQ(gPreviewCancel, 0);
    EXPECT_FALSE(mainWindowHeld());
    EXPECT_EQ(gHeadingCount, 0);
}

TEST_F(NormalPreviewTest, SavesAndOpensRtfThroughTheRichTextBox) {
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    const QByteArray rtf = w.Text4->TextRTF();
    // A known start folder, so the text of the dialog request can be checked.
    gDfDirPrN = "/start/";

    ui_->expect(UiAnswer::saveFile(path("preview.rtf")));
    w.Toolbar1_ButtonClick("Save");
    const auto& request = vorn::platform::UiScript::requests().back();
    // The request text carries the title, the filter and the start folder taken from gDfDirPrN.
    EXPECT_EQ(request.text, "Save | Rich Text Format (RTF) (*.rtf)|*.rtf| | /start/");
    // Save leaves 4098 and Open leaves 4096 on the same shared dialog object, so each call sets
    // its own flags.
    EXPECT_EQ(DialogFrm::instance().Dialog10.Flags, 4098);
    // After the save, gDfDirPrN is the chosen file's folder with a trailing slash.
    EXPECT_EQ(gDfDirPrN, dir_.path() + "/");
    // The file holds exactly the RTF the box gave before saving.
    EXPECT_EQ(vorn::test::readFile(path("preview.rtf")), rtf);

    // Reopened over other content, the preview is as it was saved.
    w.Text4->setText("something else");
    ui_->expect(UiAnswer::openFile(path("preview.rtf")));
    w.Toolbar1_ButtonClick("Open");
    EXPECT_TRUE(vorn::platform::UiScript::requests().back().text.startsWith("Open | "));
    EXPECT_EQ(DialogFrm::instance().Dialog10.Flags, 4096);
    EXPECT_EQ(w.Text4->TextRTF(), rtf);

    // Cancel, and a file that is not RTF, change nothing and say nothing.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    // Called directly: a cancelled dialog leaves the box as it was.
    w.AbrirFicheiro();
    QDir().mkpath(path("sub"));
    vorn::test::writeFile(path("sub/plain.rtf"), "plain words");
    ui_->expect(UiAnswer::openFile(path("sub/plain.rtf")));
    w.AbrirFicheiro();
    EXPECT_EQ(w.Text4->TextRTF(), rtf);
    // The folder still follows the chosen file, even though its content was refused.
    EXPECT_EQ(gDfDirPrN, path("sub/"));
}

TEST_F(NormalPreviewTest, CopyPutsTheWholePreviewOnTheClipboard) {
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    // Cleared first, so the test sees only what Copy puts there.
    QApplication::clipboard()->clear();
    w.Toolbar1_ButtonClick("Copy");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->text().contains("*Heading five"));
    // Both plain text and RTF are offered; either RTF MIME name is accepted.
    EXPECT_TRUE(data->hasFormat("text/rtf") || data->hasFormat("application/rtf"));
    // After Copy the selection is back to an empty one at 0.
    EXPECT_EQ(w.Text4->SelLength(), 0);
    EXPECT_EQ(w.Text4->SelStart(), 0);
}

TEST_F(NormalPreviewTest, PrintsItsBox) {
    QByteArray text;
    // 150 lines are more than one A4 page holds, so printing the whole box reaches at least two
    // pages.
    for (int i = 0; i < 150; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    EditTextPreviewNormalFrm& w = open(text, 1);
    QPrinter& printer = DialogFrm::instance().Dialog1.printer();
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The scripted printer answer prints to a PDF file, whose pages are then counted.
    ui_->expect(UiAnswer::printer(path("preview.pdf"), 1));
    w.Toolbar1_ButtonClick("Print");
    EXPECT_TRUE(ui_->texts().back().endsWith("flags 264"));
    EXPECT_GE(vorn::test::pdfPageCount(path("preview.pdf")), 2);
}

// The six marks down the middle of a blank of the pairs' runs: each stands
// apart, plainly, from the rows just above and below it.
static void expectSixMarksApart(const vorn::platform::RichTextBox& box) {
    // Positions 4 and 5 lie inside the first eight-blank run. Halfway between their caret x values
    // is the middle of one blank, so the column crosses every run on every line.
    QTextCursor at(box.document());
    at.setPosition(4);
    const int left = box.cursorRect(at).x();
    at.setPosition(5);
    const int x = (left + box.cursorRect(at).x()) / 2;
    const QImage page = box.viewport()->grab().toImage();
    const std::vector<vorn::test::InkRun> marks =
        vorn::test::inkRuns(page, x, 0, page.height(), QColor(255, 255, 255));
    // inkRuns lists the runs of non-white pixels down that column of the grabbed viewport. Two
    // marks with no paper between them count as one, so the count drops below six.
    ASSERT_EQ(marks.size(), 6u) << "marks that touch merge";
    for (const vorn::test::InkRun& mark : marks)
        EXPECT_GE(vorn::test::plainestEdge(mark), 4.5) << "rows " << mark.top << "-" << mark.bottom;
}

// An underline shows whatever stands above or below it: paper between it
// and an inverse box on the next line, as between two underlines; in both
// forms of the preview and in a preview opened from its file.
TEST_F(NormalPreviewTest, UnderlinesStandApartFromTheLinesAboveAndBelow) {
    // Mode 1 runs first, then mode 0; the mode-0 preview is left loaded for the save and reopen
    // below.
    for (const int lineBreaks : {1, 0}) {
        SCOPED_TRACE(lineBreaks);
        EditTextPreviewNormalFrm& w = open(underlineAndInversePairs(), lineBreaks);
        expectSixMarksApart(*w.Text4);
        if (lineBreaks == 1) {
            // Unloaded and flushed so that open() builds a fresh preview for mode 0.
            w.unloadNow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EditTextPreviewNormalFrm& w = *EditTextPreviewNormalFrm::loaded();
    ui_->expect(UiAnswer::saveFile(path("pairs.rtf")));
    w.Toolbar1_ButtonClick("Save");
    // Replaced so the check after Open can only pass with the file's content.
    w.Text4->setText("something else");
    ui_->expect(UiAnswer::openFile(path("pairs.rtf")));
    w.Toolbar1_ButtonClick("Open");
    SCOPED_TRACE("opened");
    expectSixMarksApart(*w.Text4);
}

TEST_F(NormalPreviewTest, ShrinkingTheWindowRaisesNoError) {
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    const QSize before = w.Text4->size();
    // At 20x10 there is no room below the toolbar. Form_Resize is called by hand to run the layout
    // at that size.
    w.resize(20, 10);
    w.Form_Resize();
    EXPECT_EQ(w.Text4->height(), before.height()); // what cannot be applied stays
    // Growing back runs the layout through the resize itself, with no direct call.
    w.resize(800, 600);
    EXPECT_EQ(w.Text4->geometry(), QRect(0, w.Toolbar1->height(), 800, 600 - w.Toolbar1->height()));
}

TEST_F(NormalPreviewTest, PreviewAndNavigatorFillTheirWindowsOverTheMainWindow) {
    MDIFrm& main = MDIFrm::instance();
    // A known main-window geometry for the centring checks.
    main.setGeometry(60, 40, 700, 520);
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    // A dialog of the main window stays above it while it is held.
    EXPECT_EQ(w.parentWidget(), &main);
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w.Text4->geometry(),
              QRect(0, w.Toolbar1->height(), w.width(), w.height() - w.Toolbar1->height()));
    // Centred on the main window (give or take the window frame added on showing).
    const QPoint mainCentre = main.frameGeometry().center();
    EXPECT_LE((w.frameGeometry().center() - mainCentre).manhattanLength(), 16);

    w.Toolbar1_ButtonClick("MenuPreview");
    EditTextPreviewNormalMenuFrm& m = *EditTextPreviewNormalMenuFrm::loaded();
    const int bar = m.StatusBar1->height();
    EXPECT_EQ(m.List1->geometry(), QRect(0, 0, m.width(), m.height() - bar));
    EXPECT_EQ(m.StatusBar1->geometry(), QRect(0, m.height() - bar, m.width(), bar));
    EXPECT_LE((m.frameGeometry().center() - mainCentre).manhattanLength(), 16);
    // The list keeps filling the space above the status bar at the new size.
    m.resize(500, 400);
    EXPECT_EQ(m.List1->geometry(), QRect(0, 0, 500, 400 - bar));

    // The row the list makes current on taking the focus shows in the panels.
    EXPECT_EQ(m.StatusBar1->panelText(2), "");
    // A synthetic tab focus-in is enough to make the list pick its current row.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(m.List1, &focus);
    EXPECT_EQ(m.List1->currentRow(), 0);
    // Panel 1 gives the heading's line, 5; panel 2 gives its place among the headings.
    EXPECT_EQ(m.StatusBar1->panelText(1), "5");
    EXPECT_EQ(m.StatusBar1->panelText(2), "1/2");
}

TEST_F(NormalPreviewTest, NavigatorListsTheHeadingsAndJumpsToThem) {
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    w.Toolbar1_ButtonClick("MenuPreview");
    ASSERT_TRUE(EditTextPreviewNormalMenuFrm::isLoaded());
    EditTextPreviewNormalMenuFrm& m = *EditTextPreviewNormalMenuFrm::loaded();
    EXPECT_EQ(m.windowTitle(), "Menu");
    EXPECT_EQ(m.parentWidget(), &w);
    ASSERT_EQ(m.List1->count(), 2);
    EXPECT_EQ(m.List1->item(0)->text(), "*Heading five");
    EXPECT_FALSE(m.StatusBar1->panelLabel(1)->isHidden());

    m.List1->setCurrentRow(1);
    m.List1_Click();
    EXPECT_EQ(m.StatusBar1->panelText(1), "6");
    EXPECT_EQ(m.StatusBar1->panelText(2), "2/2");
    // The arrow keys update the panels on every key.
    QTest::keyClick(m.List1, Qt::Key_Up);
    EXPECT_EQ(m.StatusBar1->panelText(2), "1/2");
    EXPECT_EQ(m.StatusBar1->panelText(1), "5");

    // The caret lands on the line break that ends the heading's line.
    m.List1_DblClick();
    const QByteArray text = w.Text4->Text();
    // "*Heading five" is 13 characters long, so the caret lands just past it.
    EXPECT_EQ(w.Text4->SelStart(), text.indexOf("*Heading five") + 13);
    EXPECT_TRUE(m.isHidden());
    m.List1->setCurrentRow(1);
    m.List1_DblClick();
    // "*Last" is 5 characters long.
    EXPECT_EQ(w.Text4->SelStart(), text.indexOf("*Last") + 5);

    // Shown again, it is not filled again; the list holds what it held.
    m.List1->addItem("extra");
    w.Toolbar1_ButtonClick("MenuPreview");
    // The same navigator object comes back.
    EXPECT_EQ(EditTextPreviewNormalMenuFrm::loaded(), &m);
    EXPECT_EQ(m.List1->count(), 3);
    // An item past the headings jumps nowhere it cannot.
    m.List1->setCurrentRow(2);
    // Row 2 has no heading behind it: panel 1 shows 0, and the double click puts the caret at 0.
    m.List1_Click();
    EXPECT_EQ(m.StatusBar1->panelText(1), "0");
    m.List1_DblClick();
    EXPECT_EQ(w.Text4->SelStart(), 0);

    // Shrunk below its margins it keeps working.
    m.resize(30, 20);
    // The click handler runs at that size without failing.
    m.List1_Click();

    // It closes with its preview.
    w.close();
    EXPECT_FALSE(EditTextPreviewNormalMenuFrm::isLoaded());
}

TEST_F(NormalPreviewTest, NavigatorWithoutHeadingsOrLineBreaks) {
    // Line-break mode with no line starting with '*', so there are no headings.
    EditTextPreviewNormalFrm* w = &open("no headings here\r\nat all", 1);
    w->Toolbar1_ButtonClick("MenuPreview");
    EditTextPreviewNormalMenuFrm* m = EditTextPreviewNormalMenuFrm::loaded();
    EXPECT_EQ(m->List1->count(), 0);
    // Clicking an empty list shows 0 and 0/0.
    m->List1_Click();
    EXPECT_EQ(m->StatusBar1->panelText(1), "0");
    EXPECT_EQ(m->StatusBar1->panelText(2), "0/0");
    // A set caret shows that the double click leaves it where it is.
    w->Text4->setSelStart(5);
    m->List1_DblClick();
    EXPECT_EQ(w->Text4->SelStart(), 5);
    EXPECT_TRUE(m->isHidden());
    w->unload();

    // The normal mode: panel 1 hidden, and a double-click moves nothing.
    w = &open(documentText(), 0);
    w->Toolbar1_ButtonClick("MenuPreview");
    m = EditTextPreviewNormalMenuFrm::loaded();
    ASSERT_EQ(m->List1->count(), 2);
    EXPECT_TRUE(m->StatusBar1->panelLabel(1)->isHidden());
    m->List1->setCurrentRow(1);
    m->List1_Click();
    // In mode 0, panel 1 stays empty while panel 2 still counts the headings.
    EXPECT_EQ(m->StatusBar1->panelText(1), "");
    EXPECT_EQ(m->StatusBar1->panelText(2), "2/2");
    w->Text4->setSelStart(3);
    m->List1_DblClick();
    EXPECT_EQ(w->Text4->SelStart(), 3);
}

TEST_F(NormalPreviewTest, SendingAsksFirstAndOffersToSaveTheTextualDocument) {
    open(documentText(), 1);
    EXPECT_TRUE(EditTextPreviewNormalFrm::loaded()->button("EnviarGraphic")->isEnabled());
    // The first question is the warning; No stops the send before anything else is asked.
    ui_->expect(UiAnswer::msgBox(vbNo, "Sending this document to the graphical edition, may"));
    EXPECT_FALSE(confirmSendPreviewToGraphicalEdition());
    ui_->expect(UiAnswer::msgBox(vbYes, "Do you wish to proceed?"));
    EXPECT_TRUE(confirmSendPreviewToGraphicalEdition()); // no textual document

    gTxtWWrap = 1;
    EditTextFrm& doc = EditTextFrm::showWindow();
    doc.Text1->setText("unsaved words");
    // With a textual window holding unsaved text, Yes is followed by an offer to save it; Cancel
    // there stops the send.
    ui_->expect(UiAnswer::msgBox(vbYes, "Do you wish to proceed?"))
        .expect(UiAnswer::msgBox(vbCancel, "Save changes to"));
    EXPECT_FALSE(confirmSendPreviewToGraphicalEdition());
    EXPECT_EQ(doc.Text1->Text(), "unsaved words");
    ui_->expect(UiAnswer::msgBox(vbYes, "Do you wish to proceed?"))
        .expect(UiAnswer::msgBox(vbNo, "Save changes to"));
    EXPECT_TRUE(confirmSendPreviewToGraphicalEdition());
    EXPECT_EQ(doc.Text1->Text(), "unsaved words"); // No keeps it for the send
}

TEST_F(NormalPreviewTest, SendingClosesThePreviewAndTheTextualWindow) {
    gTxtWWrap = 1;
    EditTextFrm& doc = EditTextFrm::showWindow();
    // This caption is carried over to the graphical window.
    doc.setCaption("notes.txt");
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    const QByteArray plain = w.Text4->Text();
    ui_->expect(UiAnswer::msgBox(vbYes, "Do you wish to proceed?"));
    w.Toolbar1_ButtonClick("EnviarGraphic");
    // The closed forms are deleted on this flush, so isLoaded reads false after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditTextPreviewNormalFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EditGraphFrm* graph = EditGraphFrm::loaded();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->Caption(), "notes.txt");
    // The graphical box gets the preview's plain text, not its RTF.
    EXPECT_EQ(graph->box()->Text(), plain);
    // The main window is enabled again once the preview's hold ends.
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    graph->unloadNow();
}

// A keyboard user's road: Tab goes from the text through the toolbar's
// buttons and back, Return or Space presses the focused one; in the
// navigator Return jumps as a double click does; Escape closes the
// navigator, then the preview, and each time the keys go back where they
// were.
TEST_F(NormalPreviewTest, KeysReachTheToolbarJumpAndEscapeGivesTheKeysBack) {
    gTxtWWrap = 1;
    gSuppressSavePrompt = 1;
    EditTextFrm& doc = EditTextFrm::showWindow();
    // The main window is made active and the textual box is focused, so the test can check the
    // focus returns there once the preview closes.
    QApplication::setActiveWindow(&MDIFrm::instance());
    doc.Text1->setFocus();
    EditTextPreviewNormalFrm& w = open(documentText(), 1);
    QApplication::setActiveWindow(&w);
    // The preview's text box takes the focus on opening.
    ASSERT_EQ(QApplication::focusWidget(), w.Text4);
    const QByteArray shown = w.Text4->Text();

    // Names a toolbar button by its action's objectName, the text box as Text4, and anything else
    // as elsewhere.
    auto focusName = [&w] {
        QWidget* f = QApplication::focusWidget();
        if (auto* b = qobject_cast<QToolButton*>(f)) return b->defaultAction()->objectName();
        return f == w.Text4 ? QStringLiteral("Text4") : QStringLiteral("elsewhere");
    };
    QStringList stops;
    // Seven Tabs: the six buttons, then back to the text box.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << focusName();
    }
    EXPECT_EQ(stops, QStringList({"Open", "Save", "Print", "Copy", "MenuPreview", "EnviarGraphic",
                                  "Text4"}));
    // No Tab was typed into the box.
    EXPECT_EQ(w.Text4->Text(), shown);

    auto navigatorFromKeys = [&](Qt::Key press) {
        // Two Shift+Tabs from Text4 go back past EnviarGraphic to MenuPreview.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), "MenuPreview");
        QTest::keyClick(QApplication::focusWidget(), press);
        EditTextPreviewNormalMenuFrm* m = EditTextPreviewNormalMenuFrm::loaded();
        // The list takes the focus only once events run, hence the wait.
        EXPECT_TRUE(m && QTest::qWaitFor([m] { return QApplication::focusWidget() == m->List1; }))
            << press;
        return m;
    };
    EditTextPreviewNormalMenuFrm* m = navigatorFromKeys(Qt::Key_Return);
    ASSERT_TRUE(m);
    // Home makes the first heading current.
    QTest::keyClick(m->List1, Qt::Key_Home);
    QTest::keyClick(m->List1, Qt::Key_Return);
    EXPECT_TRUE(m->isHidden());
    EXPECT_EQ(w.Text4->SelStart(), shown.indexOf("*Heading five") + 13);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.Text4; }));

    m = navigatorFromKeys(Qt::Key_Space);
    ASSERT_TRUE(m);
    // Escape unloads the navigator; a jump only hides it.
    QTest::keyClick(m->List1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditTextPreviewNormalMenuFrm::isLoaded());
    EXPECT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.Text4; }));

    QTest::keyClick(w.Text4, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditTextPreviewNormalFrm::isLoaded());
    EXPECT_FALSE(mainWindowHeld());
    // The focus goes back to the textual box it was on before the preview opened.
    EXPECT_TRUE(QTest::qWaitFor(
        [&doc] { return QApplication::focusWidget() == static_cast<QWidget*>(doc.Text1); }));
    gSuppressSavePrompt = 0;
}

// Each toolbar button that Tab reaches shows plainly that it has the
// keyboard, at the design font and at 14 points.
TEST_F(NormalPreviewTest, EachToolbarButtonShowsPlainlyThatItHasTheKeyboard) {
    // 0 leaves the application font as it is. 14 sets it for one pass, and it is put back when
    // font goes out of scope. Each button's focus mark is checked with Text4 as the check's second
    // widget.
    for (double points : {0.0, 14.0}) {
        std::optional<vorn::test::AppFont> font;
        if (points > 0) font.emplace(QApplication::font().family(), points);
        EditTextPreviewNormalFrm& w = open(documentText(), 1);
        for (QAction* a : w.Toolbar1->actions())
            vorn::test::expectPlainFocusMark(*w.Toolbar1->widgetForAction(a), *w.Text4,
                                             a->objectName().toStdString() + " at " +
                                                 std::to_string(points));
        // Unloaded and flushed so the next pass opens a fresh preview at the new font.
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
