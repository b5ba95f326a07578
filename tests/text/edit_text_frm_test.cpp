/*
 * Drives the text window's file commands and its closing through the scripted UI. Each test opens
 * the window with the fixture's stored font, types into the box that the word-wrap setting
 * selects, and queues the answers for the dialogs in the order the command raises them. It then
 * checks the text, the caption, the document path, the saved copy in gSavedText and the bytes on
 * disk. Tests control whether the save question appears by changing the text or by setting
 * gSavedText. The end hook counts program ends instead of ending, so the exit paths can be
 * asserted.
 */
#include "app/MDIFrm.h"
#include "app/Main.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/base/limits.h"
#include "file_size_limit.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "test_support.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QTest>
#include <QToolBar>

using namespace vorn::platform;
using vorn::test::FileSizeLimit;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// Adds to the base fixture the stored text font and colours, a per-test folder as the default
// folder, and cleared save state and dialog file name, so that no file name or flag from an
// earlier test carries over.
class EditTextFrmTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gTFntName = "DejaVu Sans Mono";
        gTFntSize = 12;
        gTFntColr = "255";         // red
        gTFntBckC = "-2147483643"; // the system's window background
        gTFntBold = "True";
        gTFntItal = "False";
        gTFntUndl = "False";
        gTFntStrT = "False";
        // The trailing slash matters: the open tests compare gDefltDir with a folder path plus
        // "/".
        gDefltDir = dir_.path() + "/";
        // A non-empty stale value lets the first test show that loading the window resets the
        // saved copy to empty.
        gSavedText = "stale";
        gSaveAsCancelled = 0;
        gSuppressSavePrompt = 0;
        // The shared dialog keeps its file name between uses, and docPath() reads it, so it must
        // start empty for a document without a file.
        DialogFrm::instance().Dialog1.FileName.clear();
        // Counts each program end rather than ending the process, so the exit tests can assert 0
        // or more calls.
        setEndHook([this] { ++ends; });
    }
    EditTextFrm& open() { return EditTextFrm::showWindow(); }
    // Sets the text of whichever box the current word-wrap setting selects, which stands for the
    // user typing.
    void type(EditTextFrm& w, const QByteArray& text) { w.boxInUse()->setText(text); }
    // An empty result means the document has no file, which is what the tests expect after
    // closing, after a cancelled close and after New.
    QString docPath() const { return DialogFrm::instance().Dialog1.FileName; }
    int ends = 0;
};

} // namespace

TEST_F(EditTextFrmTest, LoadTakesOverTheMainWindowAndExitRestoresIt) {
    EditTextFrm& w = open();
    MDIFrm& main = MDIFrm::instance();
    EXPECT_EQ(gEditionType, 1);
    EXPECT_TRUE(gSavedText.isEmpty());
    EXPECT_EQ(w.Caption(), "Document1");
    EXPECT_FALSE(main.Toolbar1->isVisibleTo(&main));
    EXPECT_TRUE(main.Toolbar2->isVisibleTo(&main));
    EXPECT_TRUE(main.Toolbar3->isVisibleTo(&main));
    EXPECT_FALSE(main.Picture3->isVisibleTo(&main)); // gCharTool 0
    EXPECT_FALSE(main.Picture4->isVisibleTo(&main));
    EXPECT_EQ(main.Combo1->currentText(), "DejaVu Sans Mono");
    EXPECT_EQ(main.Combo2->currentText(), "12");

    // The box in use shows; both boxes carry the stored font and colours.
    EXPECT_TRUE(w.Text1->isVisibleTo(&w));
    EXPECT_FALSE(w.Text2->isVisibleTo(&w));
    EXPECT_FALSE(w.Text3->isVisibleTo(&w));
    EXPECT_FALSE(w.Text4->isVisibleTo(&w));
    // The hidden Text2 must carry the same font and colours as Text1, so a later switch of word
    // wrap shows the same look.
    for (TextBox* box : {w.Text1, w.Text2}) {
        EXPECT_EQ(box->font().pointSize(), 12);
        EXPECT_TRUE(box->font().bold());
        EXPECT_FALSE(box->font().italic());
        EXPECT_EQ(box->foreColor(), QColor(255, 0, 0));
        // The stored system background value must resolve to the palette's Base colour rather than
        // to a fixed colour.
        EXPECT_EQ(box->backColor(), box->palette().color(QPalette::Base));
    }
    EXPECT_EQ(w.StatusBar1->panelCount(), 7);
    // Panels are numbered from 1, so panel 4 and panel 7 of the 7 panels are checked by their
    // styles.
    EXPECT_EQ(w.StatusBar1->panelStyle(4), StatusBar::Style::NumLock);
    EXPECT_EQ(w.StatusBar1->panelStyle(7), StatusBar::Style::Time);

    // An empty document closes without a question and gives the bars back.
    main.MnuVerBarradeferramentas->setChecked(false);
    EXPECT_TRUE(w.unload());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_TRUE(main.Toolbar1->isVisibleTo(&main));
    EXPECT_FALSE(main.Toolbar2->isVisibleTo(&main));
    EXPECT_FALSE(main.Toolbar3->isVisibleTo(&main));
    EXPECT_TRUE(main.MnuVerBarradeferramentas->isChecked());
}

TEST_F(EditTextFrmTest, BoxInUseFollowsTheWordWrapSetting) {
    // A wrap setting of 2 selects Text2, and character tool 4 shows Picture4 instead of Picture3.
    gTxtWWrap = 2;
    gCharTool = 4;
    EditTextFrm& w = open();
    EXPECT_EQ(w.boxInUse(), w.Text2);
    EXPECT_FALSE(w.Text1->isVisibleTo(&w));
    EXPECT_TRUE(w.Text2->isVisibleTo(&w));
    MDIFrm& main = MDIFrm::instance();
    EXPECT_TRUE(main.Picture4->isVisibleTo(&main));
    EXPECT_FALSE(main.Picture3->isVisibleTo(&main));

    gTxtWWrap = 7; // no box: the commands touch nothing
    EXPECT_EQ(w.boxInUse(), nullptr);
    w.Text1->setText("kept");
    // No open answer is queued, so the open command must return without raising a dialog or
    // touching Text1.
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), "kept");

    // A valid box is restored before unload, so the close works on Text2 again.
    gTxtWWrap = 2;
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(gCharTool, 4); // the docked right strip was showing
    EXPECT_FALSE(main.Picture4->isVisibleTo(&main));
}

TEST_F(EditTextFrmTest, SaveQuestionAnswers) {
    const QString saved = path("answer.vnt");
    struct Case {
        const char* name;
        std::vector<UiAnswer> answers;
        bool closes;
    } cases[] = {
        {"No drops the text", {UiAnswer::msgBox(vbNo, "Save changes to Document1?")}, true},
        {"Cancel keeps the window", {UiAnswer::msgBox(vbCancel)}, false},
        {"Yes saves through the save dialog",
         {UiAnswer::msgBox(vbYes), UiAnswer::saveFile(saved)},
         true},
        {"Yes then a cancelled save dialog keeps the window",
         {UiAnswer::msgBox(vbYes), UiAnswer::cancelled(UiKind::SaveFile)},
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each case, so the final read shows only what the last case
        // wrote.
        QFile::remove(saved);
        EditTextFrm& w = open();
        // Text that differs from the saved copy makes unload ask the save question.
        type(w, "changed\r\ntext");
        for (auto& a : c.answers)
            ui_->expect(a);
        // unload returns false when Cancel or a cancelled save dialog stops the close, and true
        // for No or a completed save.
        EXPECT_EQ(w.unload(), c.closes);
        EXPECT_EQ(EditTextFrm::isLoaded(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(w.Text1->Text(), "changed\r\ntext");
            EXPECT_EQ(w.Caption(), "Document1");
            // Closing the way this test leaves does not ask again.
            w.Text1->setText(QByteArray());
            EXPECT_TRUE(w.unload());
        }
        // Runs pending deferred deletes so the closed window is gone before the next case opens
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(readFile(saved), QByteArray()); // the last case wrote nothing
    // Closing drops the document path even in the case where Yes had just saved to a file.
    EXPECT_TRUE(docPath().isEmpty());
}

TEST_F(EditTextFrmTest, YesAtTheQuestionWritesTheDocument) {
    const QString saved = path("yes.vnt");
    EditTextFrm& w = open();
    type(w, "abc");
    ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::saveFile(saved));
    EXPECT_TRUE(w.unload());
    // The saved file ends with an added CR LF: "abc" is written as "abc\r\n".
    EXPECT_EQ(readFile(saved), QByteArray("abc\r\n"));
    EXPECT_TRUE(docPath().isEmpty());
}

TEST_F(EditTextFrmTest, NoQuestionAfterSaveOrOpenUntilAnEdit) {
    writeFile(path("a.vnt"), "from disk\r\n");
    EditTextFrm& w = open();
    type(w, "mine");
    ui_->expect(UiAnswer::saveFile(path("mine.vnt")));
    w.FicheiroGuardar(); // no file yet: save as
    // After the save, the saved copy equals the box text, so a close at this point would not ask.
    EXPECT_EQ(gSavedText, "mine");
    // The caption becomes the file name without its folder.
    EXPECT_EQ(w.Caption(), "mine.vnt");
    EXPECT_EQ(docPath(), path("mine.vnt"));

    // Open replaces the text without asking; the opened text is the saved
    // copy, so only an edit brings the question back.
    type(w, "unsaved, but replaced by the open");
    ui_->expect(UiAnswer::openFile(path("a.vnt")));
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), "from disk");
    EXPECT_EQ(w.Caption(), "a.vnt");
    EXPECT_EQ(gSavedText, "from disk");
    // Opening a file leaves the first status panel empty.
    EXPECT_EQ(w.StatusBar1->panelText(1), "");
    type(w, "from disk, edited");
    // Once a file is open, the question names that file instead of Document1.
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to a.vnt?"));
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(w.Text1->Text(), "from disk, edited"); // Cancel keeps it open

    // Save writes to the document's file without a dialog or a folder change.
    gDefltDir = "/elsewhere/";
    w.FicheiroGuardar();
    EXPECT_EQ(readFile(path("a.vnt")), QByteArray("from disk, edited\r\n"));
    EXPECT_EQ(gDefltDir, "/elsewhere/");
    EXPECT_TRUE(w.unload()); // saved: no question
}

TEST_F(EditTextFrmTest, OpenReadsTheFileAndRemembersItsFolder) {
    QDir().mkpath(path("sub"));
    // A lone CR and a lone LF: open turns the CR into CR LF and leaves the LF as it is, as the
    // next check shows.
    writeFile(path("sub/lone.vnt"), "a\rb\nc");
    EditTextFrm& w = open();
    type(w, "previous");
    ui_->expect(UiAnswer::openFile(path("sub/lone.vnt")));
    // The caret is placed at 5 so that the check after the open shows it moved back to 0.
    w.Text1->setSelStart(5);
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), "a\r\nb\nc");
    EXPECT_EQ(w.Text1->SelStart(), 0);
    EXPECT_EQ(gDefltDir, path("sub") + "/");
    EXPECT_EQ(w.Caption(), "lone.vnt");

    // Cancel keeps everything.
    w.Text1->setSelStart(4);
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), "a\r\nb\nc");
    EXPECT_EQ(w.Text1->SelStart(), 0);
    EXPECT_EQ(docPath(), path("sub/lone.vnt"));

    // An empty file is an empty document, never the old text under a new name.
    writeFile(path("empty.vnt"), "");
    ui_->expect(UiAnswer::openFile(path("empty.vnt")));
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), QByteArray());
    EXPECT_EQ(w.Caption(), "empty.vnt");
    // Opening a file from the test folder moves the default folder back there from sub.
    EXPECT_EQ(gDefltDir, dir_.path() + "/");

    // A file that cannot be read is reported and changes nothing.
    type(w, "keep me");
    // The error message must name the file that could not be read.
    ui_->expect(UiAnswer::openFile(path("gone.vnt"))).expect(UiAnswer::msgBox(vbOK, "gone.vnt"));
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), "keep me");
    // A failed open keeps the path of the previously opened document.
    EXPECT_EQ(docPath(), path("empty.vnt"));

    // A name without a folder keeps the current folder, never "".
    const QString before = QDir::currentPath();
    // The dialog returns a bare name, which is resolved against the current folder set here.
    QDir::setCurrent(path("sub"));
    ui_->expect(UiAnswer::openFile("lone.vnt"));
    w.FicheiroAbrir();
    // The current folder is restored before the assertions, so a failing check cannot leave it
    // changed for later tests.
    QDir::setCurrent(before);
    EXPECT_EQ(gDefltDir, path("sub") + "/");
    EXPECT_TRUE(w.unload()); // unchanged since the open
}

TEST_F(EditTextFrmTest, OpeningALineTooLongToEditAsksFirst) {
    // One paragraph of lone LFs, past the responsive limit.
    QByteArray text;
    // Appends until the text is strictly longer than the limit; with no CR, it all stays one
    // paragraph.
    while (text.size() <= vorn::kMaxResponsiveLineBytes)
        text += "line of a file from another system\n";
    writeFile(path("long.vnt"), text);
    EditTextFrm& w = open();
    type(w, "keep me");
    ui_->expect(UiAnswer::openFile(path("long.vnt")))
        .expect(UiAnswer::msgBox(vbNo, "Open it anyway?"));
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), "keep me");
    EXPECT_TRUE(docPath().isEmpty());

    ui_->expect(UiAnswer::openFile(path("long.vnt")))
        .expect(UiAnswer::msgBox(vbYes, "Open it anyway?"));
    w.FicheiroAbrir();
    // Yes loads the bytes unchanged, so the lone LFs are not turned into CR LF.
    EXPECT_EQ(w.Text1->Text(), text);
    EXPECT_EQ(w.Caption(), "long.vnt");
}

TEST_F(EditTextFrmTest, FilesThatWouldStopTheBoxAnsweringAreRefusedAndTheDocumentKept) {
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {QByteArray(vorn::kMaxTextDocumentLines + 1, '\r'),
         "The file has 2000001 lines; the most this program opens is 2000000."},
        {"a\r\n" + QByteArray(vorn::kMaxTextLineBytes + 1, 'x'),
         "The file has a line of 196609 characters; the longest this program opens is 196608."},
    };
    // Both cases use one window, so each refusal must leave the same typed text and the same empty
    // path.
    EditTextFrm& w = open();
    type(w, "keep me");
    for (const auto& c : cases) {
        // The first case is one CR more than the line limit; the second is a short line followed
        // by one line one byte over the length limit.
        writeFile(path("hostile.vnt"), c.bytes);
        ui_->expect(UiAnswer::openFile(path("hostile.vnt")))
            .expect(UiAnswer::msgBox(vbOK, c.reason));
        w.FicheiroAbrir();
        EXPECT_TRUE(ui_->texts().last().contains(path("hostile.vnt")));
        EXPECT_TRUE(ui_->texts().last().endsWith(c.reason));
        EXPECT_EQ(w.Text1->Text(), "keep me");
        EXPECT_TRUE(docPath().isEmpty());
    }
}

TEST_F(EditTextFrmTest, FileDialogsAreSetUpAfresh) {
    // Description and pattern pairs separated by "|"; the expected request joins the title, this
    // filter and the default folder with " | ".
    const QString filter = "All files (*.*)|*.*|VORN Text Format (*.vnt)|*.vnt|";
    struct Case {
        const char* name;
        // A pointer to a member function, so one loop can drive open, save as and save with the
        // same checks.
        void (EditTextFrm::*command)();
        UiKind kind;
        QString title;
        int flags;
    } cases[] = {
        {"open", &EditTextFrm::FicheiroAbrir, UiKind::OpenFile, "Open", 4096},
        {"save as", &EditTextFrm::FicheiroGuardarComo, UiKind::SaveFile, "Save As", 4098},
        {"save without a file", &EditTextFrm::FicheiroGuardar, UiKind::SaveFile, "Save As", 4098},
    };
    EditTextFrm& w = open();
    CommonDialog& dlg = DialogFrm::instance().Dialog1;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Left over from another command's use of the shared dialog.
        dlg.DialogTitle = "Print";
        dlg.Filter = "Web page (*.htm)|*.htm|";
        dlg.FilterIndex = 2;
        dlg.Flags = 0;
        dlg.InitDir = "/elsewhere";
        // Recorded requests are cleared so that exactly one dialog request per command can be
        // asserted.
        UiScript::clearRequests();
        ui_->expect(UiAnswer::cancelled(c.kind));
        (w.*c.command)();
        ASSERT_EQ(UiScript::requests().size(), 1u);
        EXPECT_EQ(UiScript::requests()[0].text, c.title + " | " + filter + " | " + gDefltDir);
        // The flags must be reset to each command's own value rather than left at the 0 set above.
        EXPECT_EQ(dlg.Flags, c.flags);
        // The filter index must go back to 1, the first pair, from the stale 2.
        EXPECT_EQ(dlg.FilterIndex, 1);
    }
}

TEST_F(EditTextFrmTest, SaveThenOpenGivesTheSameBytes) {
    // Covers \x0b characters, a lone LF, the bytes 128 to 255 and blank lines, so the round trip
    // must keep control bytes and high bytes exactly.
    QByteArray text = "Title\r\n\x0b"
                      "Bbold\x0b"
                      "B lone\nLF\r\n";
    text += vorn::test::byteRange(128, 255) + "\r\n\r\n";
    EditTextFrm& w = open();
    type(w, text);
    ui_->expect(UiAnswer::saveFile(path("round.vnt")));
    w.FicheiroGuardarComo();
    EXPECT_EQ(gSaveAsCancelled, 0);
    // Save appends one CR LF, and open removes it again, so the box text after the open equals
    // text.
    EXPECT_EQ(readFile(path("round.vnt")), text + "\r\n");

    // New asks first; an OK answer discards the text, which is why it then reads empty.
    ui_->expect(UiAnswer::msgBox(vbOK, "Exit document ?"));
    w.FicheiroNovo();
    EXPECT_EQ(w.Text1->Text(), QByteArray());
    EXPECT_EQ(w.Caption(), "Document1");
    EXPECT_TRUE(docPath().isEmpty());

    ui_->expect(UiAnswer::openFile(path("round.vnt")));
    w.FicheiroAbrir();
    EXPECT_EQ(w.Text1->Text(), text);
}

TEST_F(EditTextFrmTest, FailedSaveKeepsTheOldFileAndTheUnsavedState) {
    writeFile(path("doc.vnt"), "old\r\n");
    EditTextFrm& w = open();
    ui_->expect(UiAnswer::openFile(path("doc.vnt")));
    w.FicheiroAbrir();
    // Marks "old" as saved so that the typed text counts as a change that needs saving.
    gSavedText = "old";
    type(w, QByteArray(4096, 'x'));
    {
        // The limit holds only inside this block, and 4096 bytes cannot fit under a 64-byte cap,
        // so this save fails.
        FileSizeLimit full(64); // the disk fills up during the write
        ui_->expect(UiAnswer::msgBox(vbOK, "File too large"));
        w.FicheiroGuardar();
    }
    // After the failed write, the disk still holds the old content, the saved copy is unchanged
    // and the path is kept.
    EXPECT_EQ(readFile(path("doc.vnt")), QByteArray("old\r\n"));
    EXPECT_EQ(gSavedText, "old");
    EXPECT_EQ(docPath(), path("doc.vnt"));

    // A save as into a folder that does not exist fails the same way and
    // stops the close that asked for it.
    ui_->expect(UiAnswer::msgBox(vbYes, "Save changes to doc.vnt?"))
        .expect(UiAnswer::saveFile(path("missing/new.vnt")))
        .expect(UiAnswer::msgBox(vbOK, "could not be written"));
    // The failed save as counts as a cancelled save: the close stops and gSaveAsCancelled is set
    // to 1.
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_EQ(docPath(), path("doc.vnt"));
    EXPECT_EQ(w.Caption(), "doc.vnt");
    EXPECT_EQ(w.Text1->Text(), QByteArray(4096, 'x'));
}

TEST_F(EditTextFrmTest, CancelledCloseLeavesTheDocumentWithoutAFile) {
    writeFile(path("c.vnt"), "c\r\n");
    EditTextFrm& w = open();
    ui_->expect(UiAnswer::openFile(path("c.vnt")));
    w.FicheiroAbrir();
    type(w, "c+");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to c.vnt?"));
    // Cancelling the close keeps the text and the caption but drops the document path.
    w.FicheiroFechar();
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(w.Text1->Text(), "c+");
    EXPECT_EQ(w.Caption(), "c.vnt");
    EXPECT_TRUE(docPath().isEmpty());

    // The next Save asks for a name.
    ui_->expect(UiAnswer::saveFile(path("d.vnt")));
    w.FicheiroGuardar();
    EXPECT_EQ(readFile(path("d.vnt")), QByteArray("c+\r\n"));
    EXPECT_EQ(gSavedText, "c+");
    // The saved copy now matches the text, so this close goes through without a question.
    w.FicheiroFechar();
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_TRUE(docPath().isEmpty());
}

TEST_F(EditTextFrmTest, NewAsksFirst) {
    EditTextFrm& w = open();
    type(w, "text");
    // Text in the hidden box must survive New, which clears only the box in use.
    w.Text2->setText("hidden box");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Exit document ?"));
    w.FicheiroNovo();
    EXPECT_EQ(w.Text1->Text(), "text");
    ui_->expect(UiAnswer::msgBox(vbOK));
    w.FicheiroNovo();
    EXPECT_EQ(w.Text1->Text(), QByteArray());
    EXPECT_EQ(w.Text2->Text(), "hidden box");
    // New resets the saved copy to empty, so the cleared box counts as unchanged.
    EXPECT_EQ(gSavedText, "");
}

TEST_F(EditTextFrmTest, ExitAsksAboutChangesBeforeEnding) {
    EditTextFrm& w = open();
    type(w, "unsaved");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to Document1?"));
    // Cancel at the question stops the exit before the end hook runs.
    w.AbandonarPrograma();
    EXPECT_EQ(ends, 0);
    ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::cancelled(UiKind::SaveFile));
    // Yes followed by a cancelled save dialog stops the exit in the same way.
    w.AbandonarPrograma();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(EditTextFrm::isLoaded());

    ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::saveFile(path("exit.vnt")));
    w.AbandonarPrograma(); // the window's own unload asks nothing more
    // EXPECT_GE allows the end hook to be reached more than once on this path.
    EXPECT_GE(ends, 1);
    EXPECT_EQ(readFile(path("exit.vnt")), QByteArray("unsaved\r\n"));
    EXPECT_FALSE(EditTextFrm::isLoaded());
}

TEST_F(EditTextFrmTest, TransferUnloadsWithoutAQuestion) {
    EditTextFrm& w = open();
    type(w, "anything");
    // The flag makes unload skip the question even though the text has changed; it is reset right
    // after so the rest of the test asks as usual.
    gSuppressSavePrompt = 1;
    EXPECT_TRUE(w.unload());
    gSuppressSavePrompt = 0;
    EXPECT_TRUE(MDIFrm::instance().Toolbar1->isVisibleTo(&MDIFrm::instance()));
}

TEST_F(EditTextFrmTest, ClosingTheMainWindowAsksForTheDocument) {
    EditTextFrm& w = open();
    type(w, "work");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to Document1?"));
    // Closing the main window runs the document's save question, and Cancel makes close return
    // false with no end.
    EXPECT_FALSE(MDIFrm::instance().close());
    EXPECT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(ends, 0);
    ui_->expect(UiAnswer::msgBox(vbNo));
    // No lets the main window close; this unloads the document and ends the program once.
    EXPECT_TRUE(MDIFrm::instance().close());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_EQ(ends, 1);
}

TEST_F(EditTextFrmTest, FileShortcutsReachTheDocument) {
    EditTextFrm& w = open();
    MDIFrm::instance().activateWindow();
    w.Text1->setFocus();
    // The main window is made active with the focus in the box, so the shortcuts reach the
    // document window as they would for a user.
    QApplication::setActiveWindow(&MDIFrm::instance());
    type(w, "keys");
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    // Ctrl+G saves, which raises the save dialog because there is no file yet; Ctrl+A opens;
    // Ctrl+O asks the New question. All are cancelled, so the text stays.
    QTest::keyClick(w.Text1, Qt::Key_G, Qt::ControlModifier);
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    QTest::keyClick(w.Text1, Qt::Key_A, Qt::ControlModifier);
    ui_->expect(UiAnswer::msgBox(vbCancel, "Exit document ?"));
    QTest::keyClick(w.Text1, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(w.Text1->Text(), "keys");
}

TEST_F(EditTextFrmTest, BoxesEndShortOfTheStatusBarByTheirMargins) {
    EditTextFrm& w = open();
    QWidget* outer = w.parentWidget();
    ASSERT_NE(outer, nullptr);
    outer->showNormal();
    outer->resize(600, 400);
    // The status height comes from its size hint, and the same margin is expected even after the
    // bar is hidden.
    const int status = w.StatusBar1->sizeHint().height();
    EXPECT_EQ(w.Text1->width(), 600 - 10);           // 150 twips
    EXPECT_EQ(w.Text1->height(), 400 - status - 33); // 500 twips
    w.StatusBar1->hide();                            // a hidden status bar still counts
    // Form_Resize is called directly because hiding the status bar does not resize the window.
    w.Form_Resize();
    EXPECT_EQ(w.Text1->height(), 400 - status - 33);

    gTxtWWrap = 2;
    w.Text1->hide();
    w.Text2->show();
    w.Form_Resize();
    // 500 and 400 twips at 15 twips per pixel (150 twips giving 10) are 33.3 and 26.7, taken as 33
    // and 26 pixels.
    EXPECT_EQ(w.Text2->height(), 400 - status - 26); // 400 twips
    outer->resize(5, 5);                             // too small: the box keeps its size
    EXPECT_EQ(w.Text2->height(), 400 - status - 26);
}

TEST_F(EditTextFrmTest, CommandLineDocumentOpensInTheBoxInUse) {
    QDir().mkpath(path("my docs"));
    writeFile(path("my docs/a.VnT"), "one\rtwo\r\n");
    setFileTypeConstants();
    // The path has a space in the folder name and a mixed-case extension, and it is quoted as a
    // command line would quote it.
    setCommandLine("\"" + path("my docs/a.VnT") + "\"");
    EXPECT_EQ(OpenCommandLineDocument(), OpenResult::Opened);
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EditTextFrm& w = *EditTextFrm::loaded();
    EXPECT_EQ(w.boxInUse()->Text(), "one\r\ntwo");
    // The box that is not in use stays empty.
    EXPECT_TRUE((w.boxInUse() == w.Text1 ? w.Text2 : w.Text1)->Text().isEmpty());
    EXPECT_EQ(w.Caption(), "a.VnT");
    EXPECT_EQ(docPath(), path("my docs/a.VnT"));
    // The command line is cleared so later tests see no document on it.
    setCommandLine(QString());
}
