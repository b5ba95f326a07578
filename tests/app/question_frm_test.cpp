// The start dialog and the open-as dialog: the edition they choose, the
// main window they disable, and the document they open.
#include "test_support.h"

#include "app/MDIFrm.h"
#include "app/Main.h"
#include "app/MensagemFrm.h"
#include "app/QuestionFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "edition/edition_picture.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace vorn::platform;

namespace {

// Fixture for the start-dialog and open-as tests: each test begins with the document state reset
// and the main window already made, and ends with both document windows, both dialogs and the main
// window unloaded.
class StartDialogsTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        // The main window exists before any dialog is shown, so every test can watch the dialog
        // disable it and give it back.
        MDIFrm::instance();
    }
    void TearDown() override {
        // While the flag is 1, closing a document window asks no save question, so a test that
        // left a document edited still unloads without a scripted answer.
        gSuppressSavePrompt = 1;
        if (auto* w = EditGraphFrm::loaded()) w->unload();
        if (auto* w = EditTextFrm::loaded()) w->unload();
        // Set back to 0 so that a later close asks the save question again, which
        // UnchangedDocumentsCloseWithoutAQuestion relies on.
        gSuppressSavePrompt = 0;
        // The dialogs go after the document windows they may have opened.
        if (auto* q = QuestionFrm::loaded()) q->unload();
        if (auto* m = MensagemFrm::loaded()) m->unload();
        // The main window goes too, so a later test sees it first shown.
        if (MDIFrm* f = MDIFrm::loaded()) {
            // The main window's unload handler is called directly with a zero cancel flag.
            int cancel = 0;
            f->MDIForm_Unload(cancel);
        }
        // Runs pending deleteLater deletions now, so that no widget of this test is still alive
        // when the next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UiTest::TearDown();
    }
    // Dialogs are expected to turn this off while they are shown and back on when they close,
    // whatever the button.
    static bool mainEnabled() { return MDIFrm::instance().Enabled(); }
    // The frame lines visible in the dialog, as "1111 0000".
    static QString frame(QuestionFrm& q) {
        QString s;
        for (int i = 0; i < 8; ++i)
            s += (i == 4 ? " " : "") + QString(q.Line[i]->isHidden() ? "0" : "1");
        return s;
    }
};

// instance() shows the dialog with the stored choice framed; Command2 is the cancel button, which
// unloads it and enables the main window again.
TEST_F(StartDialogsTest, OpensWithTheStoredEditionFramedAndTheMainWindowDisabled) {
    struct Case {
        int question;
        const char* frame;
    } cases[] = {{1, "1111 0000"}, {2, "0000 1111"}, {0, "1111 1111"}};
    for (const Case& c : cases) {
        gQuestion = c.question;
        QuestionFrm& q = QuestionFrm::instance();
        EXPECT_EQ(frame(q), c.frame) << c.question;
        EXPECT_FALSE(mainEnabled());
        q.Command2_Click();
        EXPECT_FALSE(QuestionFrm::isLoaded());
        EXPECT_TRUE(mainEnabled());
    }
}

// A picture click does two things at once: it stores the choice in gQuestion and moves the frame
// onto that picture.
TEST_F(StartDialogsTest, ClickingAPictureMovesTheFrameAndTheStoredChoice) {
    gQuestion = 1;
    QuestionFrm& q = QuestionFrm::instance();
    q.Picture2_Click();
    EXPECT_EQ(gQuestion, 2);
    EXPECT_EQ(frame(q), "0000 1111");
    q.Picture1_Click();
    EXPECT_EQ(gQuestion, 1);
    EXPECT_EQ(frame(q), "1111 0000");
}

// OK opens the chosen edition as a new document titled Document1 whose box holds one blank,
// records the edition in gEditionType, closes the dialog and frees the main window.
TEST_F(StartDialogsTest, OkOpensTheChosenEditionWithAnEmptyDocument) {
    gQuestion = 2; // the preselected choice is taken without a click
    QuestionFrm::instance().Command1_Click();
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_EQ(EditGraphFrm::instance().Caption(), "Document1");
    EXPECT_EQ(EditGraphFrm::instance().box()->Text(), QByteArray(" "));
    EXPECT_FALSE(QuestionFrm::isLoaded());
    EXPECT_TRUE(mainEnabled());
    EXPECT_EQ(gEditionType, 2);
    // The new document is unloaded without the save question so the second half starts with no
    // document window open.
    gSuppressSavePrompt = 1;
    EditGraphFrm::instance().unload();
    gSuppressSavePrompt = 0;

    gQuestion = 2;
    QuestionFrm& q = QuestionFrm::instance();
    // The single click first moves the choice from 2 to 1; the double click then opens that
    // edition without OK.
    q.Picture1_Click();
    q.Picture1_DblClick(); // a double click opens at once
    EXPECT_TRUE(EditTextFrm::isLoaded());
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    EXPECT_EQ(gQuestion, 1);
    EXPECT_EQ(gEditionType, 1);
    EXPECT_FALSE(QuestionFrm::isLoaded());
}

// Keyboard only: the focus starts on the chosen picture, Tab reaches the
// other, arrows move and choose, Space chooses, Enter opens and Escape cancels.
TEST_F(StartDialogsTest, EditionIsChosenByKeyboard) {
    gQuestion = 1;
    MostrarQuestionFrm();
    QuestionFrm& q = *QuestionFrm::loaded();
    // The dialog is made active and events are processed so that focus has landed on a picture
    // before any key is sent.
    QApplication::setActiveWindow(&q);
    QApplication::processEvents();
    EXPECT_EQ(q.Picture1->accessibleName(), "Textual Edition");
    EXPECT_EQ(q.Picture2->accessibleName(), "Graphical Edition");
    // Focus starts on the stored choice, here Picture1 since gQuestion is 1.
    ASSERT_EQ(QApplication::focusWidget(), q.Picture1);
    // An arrow moves focus and choice together: Right goes from the textual picture to the
    // graphical one, and Up comes back.
    QTest::keyClick(q.Picture1, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), q.Picture2);
    EXPECT_EQ(gQuestion, 2);
    EXPECT_EQ(frame(q), "0000 1111");
    QTest::keyClick(q.Picture2, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), q.Picture1);
    EXPECT_EQ(gQuestion, 1);
    EXPECT_EQ(frame(q), "1111 0000");
    // Tab moves without choosing; Space chooses.
    QTest::keyClick(q.Picture1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), q.Picture2);
    EXPECT_EQ(gQuestion, 1);
    QTest::keyClick(q.Picture2, Qt::Key_Space);
    EXPECT_EQ(gQuestion, 2);
    QTest::keyClick(q.Picture2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), q.Command1);
    // Return on the OK button opens the graphical edition chosen by Space.
    QTest::keyClick(q.Command1, Qt::Key_Return);
    EXPECT_FALSE(QuestionFrm::isLoaded());
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_TRUE(mainEnabled());
    gSuppressSavePrompt = 1;
    EditGraphFrm::instance().unload();
    gSuppressSavePrompt = 0;

    // Enter on a picture opens its edition; Escape opens nothing.
    MostrarQuestionFrm();
    QApplication::setActiveWindow(QuestionFrm::loaded());
    // Return on a focused picture opens that picture's edition directly.
    QTest::keyClick(QuestionFrm::loaded()->Picture1, Qt::Key_Return);
    EXPECT_FALSE(QuestionFrm::isLoaded());
    EXPECT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(gQuestion, 1);
    gSuppressSavePrompt = 1;
    EditTextFrm::instance().unload();
    gSuppressSavePrompt = 0;
    MostrarQuestionFrm();
    // Escape closes the dialog like cancel: no document opens and the main window is enabled
    // again.
    QTest::keyClick(QuestionFrm::loaded(), Qt::Key_Escape);
    EXPECT_FALSE(QuestionFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded() || EditGraphFrm::isLoaded());
    EXPECT_TRUE(mainEnabled());
}

// To a screen reader the pictures are two radio buttons: the chosen one is
// checked, and pressing one chooses it as a click does.
TEST_F(StartDialogsTest, PicturesReadAsChoicesAScreenReaderCanPress) {
    gQuestion = 1;
    MostrarQuestionFrm();
    QuestionFrm& q = *QuestionFrm::loaded();
    // Each picture has its own accessible interface; its name and checked state follow the stored
    // choice.
    QAccessibleInterface* textual = QAccessible::queryAccessibleInterface(q.Picture1);
    QAccessibleInterface* graphical = QAccessible::queryAccessibleInterface(q.Picture2);
    ASSERT_TRUE(textual && graphical);
    EXPECT_EQ(textual->text(QAccessible::Name), "Textual Edition");
    EXPECT_EQ(graphical->text(QAccessible::Name), "Graphical Edition");
    for (QAccessibleInterface* choice : {textual, graphical})
        vorn::test::expectPressableChoice(choice);
    EXPECT_TRUE(textual->state().checked);
    EXPECT_FALSE(graphical->state().checked);

    // The press action chooses the graphical picture as a click would, moving the frame and the
    // checked state together.
    graphical->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(gQuestion, 2);
    EXPECT_EQ(frame(q), "0000 1111");
    EXPECT_FALSE(textual->state().checked);
    EXPECT_TRUE(graphical->state().checked);
    // The toggle action chooses as well, here bringing the choice back to the textual picture.
    textual->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(gQuestion, 1);
    EXPECT_TRUE(textual->state().checked);
    // Choosing does not open: the dialog waits for OK.
    EXPECT_TRUE(QuestionFrm::isLoaded());
}

// The dialogs open centred over the main window, and a document window that
// a dialog opens fills the work area at its first show.
TEST_F(StartDialogsTest, DialogsOpenOverTheMainWindowAndDocumentsMaximized) {
    MDIFrm& main = MDIFrm::instance();
    // The centres of the dialogs are compared with this point, allowing up to 40 pixels of
    // Manhattan distance.
    const QPoint centre = main.frameGeometry().center();
    MostrarQuestionFrm();
    QuestionFrm& q = *QuestionFrm::loaded();
    EXPECT_LE((q.frameGeometry().center() - centre).manhattanLength(), 40);

    gQuestion = 2;
    q.Command1_Click();
    // A document window lives inside a QMdiSubWindow, and that sub-window is the one expected
    // maximized after the dialog opens it.
    auto* sub = qobject_cast<QMdiSubWindow*>(EditGraphFrm::instance().parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(sub->isMinimized());
    // A later show keeps the state the user gave the window.
    sub->showNormal();
    EditGraphFrm::showWindow();
    EXPECT_FALSE(sub->isMaximized());

    // The open-as dialog is shown with no command-line document; only its placement is checked
    // here.
    gCommandLineDocument.clear();
    MostrarMensagemFrm();
    MensagemFrm& m = *MensagemFrm::loaded();
    EXPECT_LE((m.frameGeometry().center() - centre).manhattanLength(), 40);
}

TEST_F(StartDialogsTest, CloseBoxOrUnknownChoiceOpensNothing) {
    // Closing through the window's close box acts as cancel.
    QuestionFrm::instance().close();
    EXPECT_FALSE(QuestionFrm::isLoaded());
    EXPECT_TRUE(mainEnabled());

    // A stored choice that is neither 1 nor 2 opens nothing on OK, yet the dialog still closes and
    // frees the main window.
    gQuestion = 7;
    QuestionFrm::instance().Command1_Click();
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_FALSE(QuestionFrm::isLoaded());
    EXPECT_TRUE(mainEnabled());
}

TEST_F(StartDialogsTest, OpenAsDialogStaysOpenUntilTheDocumentOpens) {
    const QString doc = path("letter.rtf");
    // The command-line document does not exist yet, so the first OK must fail.
    setCommandLine(doc);
    MensagemFrm& m = MensagemFrm::instance();
    // The open-as dialog starts with Option1, the textual edition, selected and keeps the main
    // window disabled.
    EXPECT_TRUE(m.Option1->isChecked());
    EXPECT_FALSE(mainEnabled());

    // Missing file: the dialog stays, nothing opens; OK may be pressed again.
    ui_->expect(UiAnswer::msgBox(vbOK, "letter.rtf"));
    m.Option2->setChecked(true);
    m.Command1_Click();
    // After the failure the dialog stays loaded with the main window still disabled, so OK can be
    // pressed again.
    EXPECT_TRUE(MensagemFrm::isLoaded());
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(mainEnabled());

    RichTextBox scratch;
    scratch.setText("graphic text");
    // Now the file exists as rich text, so the same OK opens it in the graphical edition chosen
    // earlier.
    ASSERT_TRUE(scratch.SaveFile(doc));
    m.Command1_Click();
    EXPECT_FALSE(MensagemFrm::isLoaded());
    EXPECT_TRUE(mainEnabled());
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EditGraphFrm& g = EditGraphFrm::instance();
    EXPECT_EQ(g.Caption(), "letter.rtf");
    EXPECT_EQ(g.box()->Text(), QByteArray("graphic text"));
    // The file dialog's FileName holds the full path, while the caption shows the file name alone.
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, doc);
}

// The box telling of a failed opening belongs to the open-as dialog, which
// stays above the main window it holds and keeps the keyboard.
TEST_F(StartDialogsTest, FailedOpeningBoxBelongsToTheOpenAsDialog) {
    setCommandLine(path("missing.txt"));
    MDIFrm::instance().Show();
    MostrarMensagemFrm();
    MensagemFrm& m = *MensagemFrm::loaded();
    // The open-as dialog is a separate top-level window whose parent is the main window.
    EXPECT_EQ(m.parentWidget(), &MDIFrm::instance());
    EXPECT_TRUE(m.isWindow());
    ui_->expect(UiAnswer::msgBox(vbOK, "missing.txt"));
    m.Command1_Click();
    ASSERT_FALSE(UiScript::requests().empty());
    // The failure box is raised with the open-as dialog as its parent, and that dialog stays the
    // active window.
    EXPECT_EQ(UiScript::requests().back().parent, &m);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &m);
    // Once the dialog lets go, boxes go over the main window again.
    m.unload();
    ui_->expect(UiAnswer::msgBox(vbOK));
    // With no dialog loaded, a message box is parented on the main window.
    msgBox("after");
    EXPECT_EQ(UiScript::requests().back().parent, &MDIFrm::instance());
}

TEST_F(StartDialogsTest, OpenAsTextualEdition) {
    const QString doc = path("notes.txt");
    vorn::test::writeFile(doc, "line one\r\nline two\r\n");
    setCommandLine(doc);
    // With the default Option1 left selected, OK opens a .txt file in the textual edition and
    // closes the dialog.
    MensagemFrm::instance().Command1_Click();
    EXPECT_FALSE(MensagemFrm::isLoaded());
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(EditTextFrm::instance().windowTitle(), "notes.txt");
}

// The .vng road of the command line: the extension chooses the graphical
// edition whatever its case, quotes and blanks in the path included.
TEST_F(StartDialogsTest, CommandLineGraphicalDocument) {
    QDir(dir_.path()).mkdir("my docs");
    const QString doc = path("my docs/Plan.VnG");
    RichTextBox scratch;
    scratch.setText("plan");
    ASSERT_TRUE(scratch.SaveFile(doc));
    // The path contains a blank and is wrapped in quotes, and the extension is mixed case; all
    // three must still reach the graphical edition.
    setCommandLine("\"" + doc + "\"");
    // Set before OpenCommandLineDocument, as in every command-line test here.
    setFileTypeConstants();
    EXPECT_EQ(OpenCommandLineDocument(), OpenResult::Opened);
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EditGraphFrm& g = EditGraphFrm::instance();
    EXPECT_EQ(g.Caption(), "Plan.VnG");
    EXPECT_EQ(g.box()->Text(), QByteArray("plan"));
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, doc);
    // A .vng document opens directly, so the open-as dialog is never shown.
    EXPECT_FALSE(MensagemFrm::isLoaded());
}

// A document the user has not changed since it was created or opened
// closes without the save question, on every road in; an edit brings the
// question back, and Cancel keeps the document.
TEST_F(StartDialogsTest, UnchangedDocumentsCloseWithoutAQuestion) {
    vorn::test::writeFile(path("a.vnt"), "text\r\n");
    vorn::test::writeFile(path("t.txt"), "plain\r\n");
    RichTextBox scratch;
    scratch.setText("rich");
    ASSERT_TRUE(scratch.SaveFile(path("g.vng")));
    ASSERT_TRUE(scratch.SaveFile(path("r.rtf")));
    setFileTypeConstants();
    // Each factory returns a callable that opens one document along one road; the cases table
    // stores these callables so the loop can call each road twice.
    auto fromStartDialog = [](int edition) {
        return [edition] {
            gQuestion = edition;
            QuestionFrm::instance().Command1_Click();
        };
    };
    auto fromCommandLine = [this](const QString& name) {
        return [this, name] {
            setCommandLine(path(name));
            EXPECT_EQ(OpenCommandLineDocument(), OpenResult::Opened);
        };
    };
    auto fromOpenAs = [this](bool graphical) {
        return [this, graphical] {
            // The open-as road takes the .rtf file for the graphical edition and the .txt file for
            // the textual one.
            setCommandLine(path(graphical ? "r.rtf" : "t.txt"));
            (graphical ? MensagemFrm::instance().Option2 : MensagemFrm::instance().Option1)
                ->setChecked(true);
            MensagemFrm::instance().Command1_Click();
        };
    };
    const struct {
        const char* road;
        std::function<void()> open;
        bool graphical;
        QString caption;
    } cases[] = {
        {"new textual", fromStartDialog(1), false, "Document1"},
        {"new graphical", fromStartDialog(2), true, "Document1"},
        {"command line .vnt", fromCommandLine("a.vnt"), false, "a.vnt"},
        {"command line .vng", fromCommandLine("g.vng"), true, "g.vng"},
        {"open as textual", fromOpenAs(false), false, "t.txt"},
        {"open as graphical", fromOpenAs(true), true, "r.rtf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        // Each road runs twice: first closing an untouched document, then closing one with a
        // single inserted character.
        for (bool edited : {false, true}) {
            c.open();
            QWidget* window = c.graphical ? static_cast<QWidget*>(EditGraphFrm::loaded())
                                          : static_cast<QWidget*>(EditTextFrm::loaded());
            ASSERT_TRUE(window);
            EXPECT_EQ(window->windowTitle(), c.caption);
            if (edited) {
                // An edit must bring back the save question; answering Cancel keeps the window
                // open.
                ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to " + c.caption + "?"));
                if (c.graphical)
                    EditGraphFrm::loaded()->box()->setSelText("!");
                else
                    EditTextFrm::loaded()->boxInUse()->setSelText("!");
            }
            if (c.graphical)
                EditGraphFrm::loaded()->FicheiroFechar();
            else
                EditTextFrm::loaded()->FicheiroFechar();
            // The window is still loaded exactly when an edit was made, because only then did
            // Cancel stop the close.
            EXPECT_EQ(c.graphical ? EditGraphFrm::isLoaded() : EditTextFrm::isLoaded(), edited);
            // Whatever is still open is unloaded without a question so that the next pass starts
            // empty.
            gSuppressSavePrompt = 1;
            if (auto* w = EditGraphFrm::loaded()) w->unload();
            if (auto* w = EditTextFrm::loaded()) w->unload();
            gSuppressSavePrompt = 0;
        }
    }
    // The command line is cleared once every road has run.
    setCommandLine(QString());
}

TEST_F(StartDialogsTest, CommandLineGraphicalDocumentThatCannotBeRead) {
    const QString doc = path("broken.vng");
    vorn::test::writeFile(doc, "not rich text at all");
    setCommandLine(doc);
    // The scripted OK answers the failure box, which names the file.
    ui_->expect(UiAnswer::msgBox(vbOK, "broken.vng"));
    setFileTypeConstants();
    EXPECT_EQ(OpenCommandLineDocument(), OpenResult::Failed);
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    // A failed read leaves the file's bytes exactly as they were written.
    EXPECT_EQ(vorn::test::readFile(doc), QByteArray("not rich text at all"));
}

} // namespace
