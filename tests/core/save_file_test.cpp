// Files saved piece by piece: every piece in order, and a failed or
// abandoned save that leaves the old file and nothing else behind.
#include "core/base/save_file.h"

#include "file_size_limit.h"
#include "test_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace vorn;
using platform::PieceSink;

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SaveFileStreamed, WritesThePiecesInOrderOverTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    test::writeFile(path, "old contents");
    // A piece past the write-back step, and an empty one.
    const QByteArray big(9 << 20, 'b');
    QString error;
    ASSERT_TRUE(platform::saveFileStreamed(
        path,
        [&](const PieceSink& sink) {
            return sink("head") && sink(QByteArrayView()) && sink(big) && sink("tail");
        },
        &error))
        << error.toStdString();
    EXPECT_EQ(test::readFile(path), "head" + big + "tail");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"out.bin"});
}

TEST(SaveFileStreamed, AFailedOrAbandonedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    const QByteArray old(3000, 'o');
    const QByteArray piece(1000, 'n');

    // The disk fills on the third piece: the sink says so, refuses every
    // piece after it, and the system's reason is given.
    test::writeFile(path, old);
    QString error;
    int refusedAfterFailure = 0;
    {
        test::FileSizeLimit limit(2500);
        EXPECT_FALSE(platform::saveFileStreamed(
            path,
            [&](const PieceSink& sink) {
                for (int i = 0; i < 5; ++i)
                    if (!sink(piece)) {
                        refusedAfterFailure += !sink(piece);
                        return false;
                    }
                return true;
            },
            &error));
    }
    EXPECT_EQ(refusedAfterFailure, 1);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"out.bin"});

    // The maker gives up of its own accord after writing some.
    error.clear();
    EXPECT_FALSE(platform::saveFileStreamed(
        path,
        [&](const PieceSink& sink) {
            sink(piece);
            return false;
        },
        &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"out.bin"});

    // A folder that does not exist: the maker is never called.
    bool called = false;
    EXPECT_FALSE(platform::saveFileStreamed(dir.filePath("no/such/out.bin"),
                                            [&](const PieceSink&) { return called = true; }));
    EXPECT_FALSE(called);
}
