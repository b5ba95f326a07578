// The question a save dialog asks before a name is taken: for a file and
// for a link, one that leads nowhere too; never for what a save refuses.
#include "platform/common_dialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vorn::platform;

TEST(ReplaceQuestion, AsksForAFileOrALinkAndNotForWhatASaveRefuses) {
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    QFile(dir.filePath("file.vnt")).open(QIODevice::WriteOnly);
    ASSERT_EQ(::symlink("file.vnt", base + "/link.vnt"), 0);
    ASSERT_EQ(::symlink("nowhere.vnt", base + "/dangling.vnt"), 0);
    ASSERT_EQ(::mkfifo(base + "/pipe.vnt", 0644), 0);
    ASSERT_EQ(::symlink("pipe.vnt", base + "/to-pipe.vnt"), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const struct {
        const char* name;
        bool asked;
    } cases[] = {
        {"file.vnt", true},  {"link.vnt", true},     {"dangling.vnt", true}, {"free.vnt", false},
        {"pipe.vnt", false}, {"to-pipe.vnt", false}, {"folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceQuestion(dir.filePath(c.name)),
                  c.asked ? QString("\"%1\" already exists.\r\nDo you want to replace it?")
                                .arg(QString::fromLatin1(c.name))
                          : QString());
    }
}
