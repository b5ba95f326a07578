// The one message for a file that could not be read or written.
#include "platform/file_failure.h"
#include "platform/ui.h"
#include "test_bytes.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn::platform;

namespace {

QString message(FileAccess access, const QString& path, const QString& reason) {
    return fileFailureMessage(access, path, reason);
}

} // namespace

// The path as given, the system's reason on its own line after CR LF.
TEST(FileFailure, NamesThePathAsGivenAndTheReason) {
    EXPECT_EQ(message(FileAccess::Read, "docs/a.vnt", "Permission denied"),
              "The file \"docs/a.vnt\" could not be read.\r\nPermission denied");
    EXPECT_EQ(message(FileAccess::Write, "../b 100%1.vng", "No space left on device"),
              "The file \"../b 100%1.vng\" could not be written.\r\nNo space left on device");
    // A reason that begins in lower case stands as a sentence.
    EXPECT_EQ(message(FileAccess::Read, "s.vns", "it ends after 0 of its 2 symbols."),
              "The file \"s.vns\" could not be read.\r\nIt ends after 0 of its 2 symbols.");
}

// "Unknown error" or no reason at all never reaches the user: the path
// itself says what is wrong.
TEST(FileFailure, AReasonThatSaysNothingGivesWayToWhatThePathShows) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString file = folder + "/here.txt";
    vorn::test::writeFile(file, "x");
    const struct {
        FileAccess access;
        QString path, reason, shown;
    } cases[] = {
        {FileAccess::Read, folder + "/gone.txt", "Unknown error", "No such file or directory."},
        {FileAccess::Read, folder, "", "It is a folder."},
        {FileAccess::Write, folder + "/no/such/x.txt", "unknown error",
         "The folder does not exist."},
        {FileAccess::Write, folder, " ", "It is a folder."},
        {FileAccess::Write, file, "Unknown error", "The system gave no reason."},
    };
    for (const auto& c : cases) {
        const QString text = message(c.access, c.path, c.reason);
        EXPECT_TRUE(text.endsWith("\r\n" + c.shown)) << text.toStdString();
        EXPECT_FALSE(text.contains("nknown")) << text.toStdString();
    }
    // A file or folder the user may not touch.
    QDir(folder).mkdir("locked");
    const QString locked = folder + "/locked";
    vorn::test::writeFile(locked + "/f.txt", "x");
    QFile::setPermissions(locked + "/f.txt", QFileDevice::ReadOwner);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    vorn::test::runWithoutWriteOverride({folder}, [&] {
        EXPECT_TRUE(
            message(FileAccess::Write, locked + "/f.txt", "").endsWith("\r\nPermission denied."));
        // A writable file or a new one: the folder is what refuses.
        QFile::setPermissions(locked + "/f.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const char* name : {"/f.txt", "/new.txt"})
            EXPECT_TRUE(message(FileAccess::Write, locked + name, "")
                            .endsWith("\r\nPermission denied: the folder \"" + locked +
                                      "\" cannot be written."))
                << message(FileAccess::Write, locked + name, "").toStdString();
    });
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileFailure, IsOneMessageBox) {
    vorn::test::ScriptedUi ui;
    ui.expect(UiAnswer::msgBox(vbOK));
    reportFileFailure(FileAccess::Write, "x", "Disk full");
    ASSERT_EQ(UiScript::requests().size(), 1u);
    EXPECT_EQ(UiScript::requests()[0].text, "The file \"x\" could not be written.\r\nDisk full");
}
