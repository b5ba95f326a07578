/*
 * These tests check that keystrokes and shell requests are caught by a recorder while one exists,
 * and that real keystrokes edit a TextBox. Keystrokes sent with sendKeystroke are kept in order
 * with their target. The shell functions openUrl and openFile record only the requests they
 * accept. Links such as javascript:, bare paths and file: URLs are refused, and so is a file that
 * does not exist. showHelp asks to open the help file only when one is present in the program
 * folder.
 */
#include "platform/clipboard.h"
#include "platform/keystrokes.h"
#include "platform/seams.h"
#include "platform/shell.h"
#include "platform/text_box.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorn::platform;

TEST(Keystrokes, RecorderKeepsThemWithTheirTarget) {
    TextBox box;
    KeystrokeRecorder recorder;
    sendKeystroke(Keystroke::Paste, &box);
    sendKeystroke(Keystroke::Undo, &box);
    ASSERT_EQ(recorder.sent().size(), 2u);
    EXPECT_EQ(recorder.sent()[0].key, Keystroke::Paste);
    EXPECT_EQ(recorder.sent()[0].target, &box);
    EXPECT_EQ(recorder.sent()[1].key, Keystroke::Undo);
}

// The real keystrokes reach the editor through its own key handling.
TEST(Keystrokes, RealKeyEventsCutPasteAndUndoInTheEditor) {
    // The selection from 1 with length 4 is "b\x0b\r\n", because CR LF counts as two bytes.
    TextBox box;
    box.setText("ab\x0b\r\ncd");
    box.setSelStart(1);
    box.setSelLength(4);
    sendKeystroke(Keystroke::Copy, &box);
    sendKeystroke(Keystroke::Cut, &box);
    // processEvents runs the pending events before the text is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Text(), "acd");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(kRawBytesMimeType), "b\x0b\r\n");
    box.setSelStart(3);
    sendKeystroke(Keystroke::Paste, &box);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Text(), "acdb\x0b\r\n");
    // Undo takes back only the paste, so the box returns to "acd".
    sendKeystroke(Keystroke::Undo, &box);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Text(), "acd");
}

// Only the three accepted calls are recorded: the two links and the existing file. The file name,
// with its space and semicolon, is passed through unchanged as the target.
TEST(Shell, RecorderKeepsWhatWouldOpenAndRefusesWhatMustNot) {
    QTemporaryDir dir;
    const QString doc = dir.path() + "/a b;rm.txt";
    vorn::test::writeFile(doc, "x");
    ShellRecorder recorder;
    EXPECT_TRUE(openUrl("https://example.org/page?q=1"));
    EXPECT_TRUE(openUrl("mailto:someone@example.org"));
    EXPECT_FALSE(openUrl("javascript:alert(1)"));
    EXPECT_FALSE(openUrl("/etc/passwd"));
    EXPECT_FALSE(openUrl("file:///etc/passwd"));
    EXPECT_TRUE(openFile(doc));
    EXPECT_FALSE(openFile(dir.path() + "/missing.txt"));
    ASSERT_EQ(recorder.requests().size(), 3u);
    EXPECT_EQ(recorder.requests()[0].action, ShellAction::OpenUrl);
    EXPECT_EQ(recorder.requests()[0].target, "https://example.org/page?q=1");
    EXPECT_EQ(recorder.requests()[2].action, ShellAction::OpenFile);
    EXPECT_EQ(recorder.requests()[2].target, doc);
}

TEST(Shell, HelpOpensTheProgramsHelpFileOnlyWhenThereIsOne) {
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    ShellRecorder recorder;
    showHelp();
    EXPECT_TRUE(recorder.requests().empty());
    vorn::test::writeFile(dir.path() + "/VORN.html", "<html></html>");
    showHelp();
    ASSERT_EQ(recorder.requests().size(), 1u);
    EXPECT_EQ(recorder.requests()[0].action, ShellAction::ShowHelp);
    EXPECT_EQ(recorder.requests()[0].target, dir.path() + "/VORN.html");
    // The program folder is reset so the temporary folder does not carry over into later tests.
    setProgramFolder(QString());
}
