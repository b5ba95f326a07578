// Files saved piece by piece: every piece in order, and a failed or
// abandoned save that leaves the old file and nothing else behind.
#include "core/base/save_file.h"

#include "core/base/file_name.h"
#include "core/base/read_file.h"
#include "file_size_limit.h"
#include "test_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vorn;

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
    ASSERT_TRUE(saveFileStreamed(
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
        EXPECT_FALSE(saveFileStreamed(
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
    EXPECT_FALSE(saveFileStreamed(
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
    EXPECT_FALSE(saveFileStreamed(dir.filePath("no/such/out.bin"),
                                  [&](const PieceSink&) { return called = true; }));
    EXPECT_FALSE(called);
}

namespace {

// The name's bytes as a path Qt and the save helpers accept (a name that is
// no UTF-8 keeps its stray bytes as escapes).
QString named(const QTemporaryDir& dir, const QByteArray& name) {
    return decodeFileName(QFile::encodeName(dir.path()) + '/' + name);
}

// Entries read with the system's calls: Qt cannot list a name that is no UTF-8.
QList<QByteArray> rawEntriesOf(const QString& folder) {
    QList<QByteArray> out;
    if (DIR* d = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                out << e->d_name;
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Reads and writes by the name's bytes, as Qt's own file class cannot for a
// name that is no UTF-8.
QByteArray contentsOf(const QString& path) {
    return readFileBytes(path, 100).bytes;
}
void lay(const QString& path, const QByteArray& bytes) {
    FILE* f = std::fopen(encodeFileName(path).constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
    std::fclose(f);
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(encodeFileName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(encodeFileName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(SaveFile, NamesUpToTheSystemsLimitSaveAndLongerOnesGiveItsReason) {
    QTemporaryDir dir;
    // 255 bytes is the longest name the system takes; a temporary name made
    // by adding to it would be refused.
    for (const int length : {249, 255}) {
        SCOPED_TRACE(length);
        const QByteArray name = QByteArray(length - 4, 'n') + ".vnt";
        const QString path = named(dir, name);
        test::writeFile(path, "old");
        QString error;
        EXPECT_TRUE(saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(test::readFile(path), "new");
        EXPECT_EQ(rawEntriesOf(dir.path()), QList<QByteArray>{name});
        QFile::remove(path);
    }
    QString error;
    EXPECT_FALSE(saveFileBytes(named(dir, QByteArray(256, 'n')), "new", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    EXPECT_TRUE(rawEntriesOf(dir.path()).isEmpty());
}

TEST(SaveFile, EveryNameSavesThroughItsLinksAndKeepsTheFilesMode) {
    // A plain name and one that is no UTF-8 take the same road.
    for (const QByteArray& name : {QByteArray("doc.vnt"), QByteArray("caf\xe9.vnt")}) {
        SCOPED_TRACE(name.toHex().constData());
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
        const QByteArray base = QFile::encodeName(dir.path());
        const QByteArray real = base + "/real/" + name;
        const QString document = decodeFileName(real);
        lay(document, "old");
        ASSERT_EQ(::chmod(real.constData(), 0600), 0);
        // A relative link to a link to the document.
        ASSERT_EQ(::symlink(("real/" + name).constData(), (base + "/inner-" + name).constData()),
                  0);
        const QString link = named(dir, "outer-" + name);
        ASSERT_EQ(::symlink(("inner-" + name).constData(), encodeFileName(link).constData()), 0);

        QString error;
        ASSERT_TRUE(saveFileBytes(link, "new", &error)) << error.toStdString();
        EXPECT_EQ(contentsOf(document), "new");
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(contentsOf(link), "new");
        EXPECT_EQ(modeOf(document), 0600u);
        EXPECT_EQ(rawEntriesOf(dir.path() + "/real"), QList<QByteArray>{name});

        // Saved by its own name, as a streamed file: the same.
        ASSERT_EQ(::chmod(real.constData(), 0640), 0);
        ASSERT_TRUE(saveFileStreamed(
            document, [](const PieceSink& sink) { return sink("stream") && sink("ed"); }, &error))
            << error.toStdString();
        EXPECT_EQ(contentsOf(link), "streamed");
        EXPECT_EQ(modeOf(document), 0640u);
        EXPECT_EQ(rawEntriesOf(dir.path() + "/real"), QList<QByteArray>{name});
        // Qt cannot remove what it cannot name.
        for (const QByteArray& left : {real, base + "/inner-" + name, base + "/outer-" + name})
            ::unlink(left.constData());
    }
}

TEST(SaveFile, ANewFileTakesTheUsualModeAndALinkToNothingMakesItsTarget) {
    QTemporaryDir dir;
    const mode_t mask = ::umask(022);
    const QString fresh = dir.filePath("fresh.vnt");
    EXPECT_TRUE(saveFileBytes(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), 0644u);
    // A dangling link: the file it names is made, the link stays.
    ASSERT_EQ(::symlink("made.vnt", QFile::encodeName(dir.filePath("link.vnt")).constData()), 0);
    EXPECT_TRUE(saveFileBytes(dir.filePath("link.vnt"), "y"));
    ::umask(mask);
    EXPECT_EQ(test::readFile(dir.filePath("made.vnt")), "y");
    EXPECT_TRUE(isLink(dir.filePath("link.vnt")));
}

TEST(SaveFile, AReadOnlyFileIsNotReplacedAndTheSystemSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.vnt");
    test::writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Root writes any file: the check runs as a user the bits bind.
    test::runWithoutWriteOverride({dir.path()}, [&] {
        QString error;
        EXPECT_FALSE(saveFileBytes(path, "new", &error));
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EACCES)));
        EXPECT_EQ(test::readFile(path), "old");
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"kept.vnt"});
    });
}
