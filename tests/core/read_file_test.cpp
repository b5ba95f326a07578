// Reading user-named files: only regular files, within a limit, and names
// that are no UTF-8.

#include "core/base/file_name.h"
#include "core/base/limits.h"
#include "core/base/read_file.h"
#include "core/base/save_file.h"
#include "core/text/text_document_file.h"
#include "test_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vorn;
using vorn::test::readFile;
using vorn::test::writeFile;

// The three refused kinds are a FIFO, a symbolic link to /dev/zero and a directory; the
// readFileBytes call must reject each before any read, since a read could never return. The limit
// of 100 is far above the three bytes of the plain file, so only the kind of file decides each
// case.
TEST(ReadFile, OnlyRegularFilesAreReadAndNothingBlocks) {
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/pipe.vnt";
    // Mode 0600 is enough to open the pipe. The case table is meaningless without it, so a failure
    // here stops the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.path() + "/zero.vnt";
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString plain = dir.path() + "/plain.vnt";
    writeFile(plain, "abc");
    struct Case {
        QString path;
        FileBytes::Failure failure;
    } cases[] = {
        {fifo, FileBytes::Failure::NotRegular}, // would block for a writer
        {zero, FileBytes::Failure::NotRegular}, // would never end
        {dir.path(), FileBytes::Failure::NotRegular},
        {dir.path() + "/none.vnt", FileBytes::Failure::Open},
        {plain, FileBytes::Failure::None},
    };
    // Three things are tied together: the failure kind matches the case, ok holds exactly when the
    // failure is None, and an error text is present exactly when ok is false.
    for (const Case& c : cases) {
        const FileBytes r = readFileBytes(c.path, 100);
        EXPECT_EQ(r.failure, c.failure) << c.path.toStdString();
        EXPECT_EQ(r.ok, c.failure == FileBytes::Failure::None) << c.path.toStdString();
        EXPECT_EQ(r.error.isEmpty(), r.ok) << c.path.toStdString();
    }
    // A limit equal to the file's size still reads it whole: only a file larger than the limit is
    // refused.
    EXPECT_EQ(readFileBytes(plain, 3).bytes, "abc");
    EXPECT_EQ(readFileBytes(fifo, 100).error, notRegularFileMessage());
    // A missing file fails at the open and carries the system's own wording, not a message of the
    // program.
    EXPECT_EQ(readFileBytes(dir.path() + "/none.vnt", 100).error, "No such file or directory");
    // A missing name is not counted as existing but not regular, so it falls to the ordinary open
    // failure.
    EXPECT_TRUE(existsButNotRegular(fifo));
    EXPECT_FALSE(existsButNotRegular(plain));
    EXPECT_FALSE(existsButNotRegular(dir.path() + "/none.vnt"));
}

TEST(ReadFile, AFileOverTheLimitIsRefusedWithItsSizeAndTheLimit) {
    QTemporaryDir dir;
    const QString big = dir.path() + "/big.vnt";
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxTextDocumentBytes + 1)); // sparse: costs no disk
    f.close();
    FileBytes r = readFileBytes(big, kMaxTextDocumentBytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, FileBytes::Failure::TooLarge);
    // One byte over the limit still shows as 64.0 MB at one decimal, so the two numbers in the
    // message can read alike while the file is refused.
    EXPECT_EQ(r.error, "The file is 64.0 MB; the largest this program opens is 64 MB.");
    EXPECT_TRUE(r.bytes.isEmpty());

    // Opening a text document goes through the same limit and gives the same message.
    const TextDocumentFile::ReadResult t = TextDocumentFile::read(big);
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.error, r.error);

    writeFile(big, QByteArray(10, 'x'));
    EXPECT_TRUE(readFileBytes(big, 10).ok);
    r = readFileBytes(big, 9);
    // Ten bytes show as 1 KB, not as a fraction of a megabyte, and the limit of 9 bytes shows in
    // whole megabytes as 0 MB.
    EXPECT_EQ(r.error, "The file is 1 KB; the largest this program opens is 0 MB.");
    // 52 << 20 is 54,525,952 bytes, exactly 52 times 1,048,576, so a megabyte here is 2 to the
    // 20th bytes.
    EXPECT_EQ(sizeText(qint64(52) << 20), "52.0 MB");
}

TEST(FileName, NamesThatAreNoUtf8DecodeToStringsThatOpenAndSaveTheSameFile) {
    const QByteArray cases[] = {
        "plain.vnt",
        "caf\xc3\xa9.vnt",  // UTF-8
        "caf\xe9.vnt",      // Latin-1 byte
        "\xff\xfe\x80.vng", // stray bytes only
        "a\xed\xa0\x80z",   // an encoded surrogate is no UTF-8
        "\xc3",             // cut short
    };
    // Decoding and then encoding gives back the same bytes for every case, invalid UTF-8 included,
    // so a name from the command line still reaches its file.
    for (const QByteArray& bytes : cases) {
        const QString name = decodeFileName(bytes);
        EXPECT_EQ(encodeFileName(name), bytes) << bytes.toHex().constData();
    }
    EXPECT_EQ(decodeFileName("caf\xc3\xa9"), QFile::decodeName("caf\xc3\xa9"));
    const char* argv[] = {"vorn", "caf\xe9.vnt", "b", nullptr};
    // Of the three arguments the first, the program's name, is left out, which leaves two.
    const QStringList args = decodeArguments(3, argv);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(encodeFileName(args[0]), "caf\xe9.vnt");

    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray raw = folder + "/caf\xe9.vnt";
    {
        // The file is made through the C library with the raw bytes, so Qt's name encoding plays
        // no part in creating it.
        FILE* f = std::fopen(raw.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("old", f);
        std::fclose(f);
    }
    const QString path = decodeFileName(raw);
    const FileBytes r = readFileBytes(path, 100);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.bytes, "old");
    QString error;
    ASSERT_TRUE(saveFileBytes(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(readFileBytes(path, 100).bytes, "new");
    // The same file was replaced: nothing else is left in the folder (read
    // with the system's calls: Qt cannot list such a name).
    int entries = 0;
    // Exactly one entry shows the save wrote over the file under its own bytes, with no second
    // name or leftover file beside it.
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++entries;
        ::closedir(d);
    }
    EXPECT_EQ(entries, 1);
    ::unlink(raw.constData());
}
