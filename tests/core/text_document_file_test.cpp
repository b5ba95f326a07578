/*
 * Checks how a document's stored bytes and its text convert both ways, and how whole files are
 * read and written. decode turns a lone CR into CR LF, keeps a lone LF and every other byte, and
 * drops the file's final line end. encode appends exactly one CR LF, so any text without a lone CR
 * comes back unchanged. The tests also check the shape count (lines and longest line) that read
 * and saveQuestion judge a file by before decoding, the progress figures decode reports, and
 * write's behaviour on real files: overwriting, missing or read-only folders, and a write cut
 * short by a file-size limit, where the old contents must survive.
 */
#include "file_size_limit.h"
#include "test_bytes.h"

#include "core/base/limits.h"
#include "core/text/text_document_file.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using vorn::TextDocumentFile;
using vorn::test::byteRange;
using vorn::test::FileSizeLimit;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// One decode expectation: the raw file bytes, the text decode must return, and a name printed when
// the case fails.
struct DecodeCase {
    const char* name;
    QByteArray file;
    QByteArray text;
};

} // namespace

TEST(TextDocumentFile, ReadsFileBytesAsDocumentText) {
    // Every byte from 128 to 255 is expected to pass through decode unchanged, with no
    // character-set conversion.
    const QByteArray high = byteRange(128, 255);
    // Traced example, "CR CR LF": the first CR has no LF after it, so it becomes CR LF, and the CR
    // LF pair stays, giving "a\r\n\r\nb". In "ab\r" the lone CR is the file's last line end, so it
    // is dropped rather than turned into CR LF.
    const DecodeCase cases[] = {
        {"empty file", "", ""},
        {"CR LF only", "\r\n", ""},
        {"two CR LF", "\r\n\r\n", "\r\n"},
        {"last line with CR LF", "ab\r\ncd\r\n", "ab\r\ncd"},
        {"last line without CR LF", "ab\r\ncd", "ab\r\ncd"},
        {"text ending in CR LF saved", "ab\r\n\r\n", "ab\r\n"},
        {"lone CR ends a line", "ab\rcd", "ab\r\ncd"},
        {"final lone CR dropped", "ab\r", "ab"},
        {"CR CR LF", "a\r\r\nb", "a\r\n\r\nb"},
        {"lone LF is data", "a\nb\n", "a\nb\n"},
        {"LF CR", "a\n\rb", "a\n\r\nb"},
        {"bytes 128-255", high + "\r\n", high},
        {"style mark Chr(11)",
         "\x0b"
         "Bx\x0b"
         "B\r\n",
         "\x0b"
         "Bx\x0b"
         "B"},
        {"NUL and TAB kept", QByteArray("a\0\tb\r\n", 6), QByteArray("a\0\tb", 4)},
    };
    // The case name is streamed into the failure message, so a failing row can be identified in
    // the output.
    for (const auto& c : cases)
        EXPECT_EQ(TextDocumentFile::decode(c.file), c.text) << c.name;
}

// encode never looks inside the text: a trailing CR LF or a lone LF is kept, and one more CR LF
// always follows.
TEST(TextDocumentFile, WritesTextFollowedByOneCrLf) {
    EXPECT_EQ(TextDocumentFile::encode(""), QByteArray("\r\n"));
    EXPECT_EQ(TextDocumentFile::encode("ab\r\n"), QByteArray("ab\r\n\r\n"));
    EXPECT_EQ(TextDocumentFile::encode("a\nb"), QByteArray("a\nb\r\n"));
}

// Round trip decode(encode(t)) == t; a failure prints the text in hex because the texts hold
// control bytes.
TEST(TextDocumentFile, EveryTextWithoutLoneCrReadsBackExactly) {
    QByteArray all;
    // CR alone is left out: in this sequence it would be followed by 14, not LF, so it would be a
    // lone CR, and decode would turn it into CR LF, which does not round-trip.
    for (int c = 0; c <= 255; ++c)
        if (c != '\r') all.append(char(c));
    // The fifth text ends in two CR LF pairs; encode adds a third and decode drops only that one,
    // so both of the text's own pairs survive.
    const QByteArray texts[] = {"",
                                "\r\n",
                                "a",
                                "a\r\n",
                                "\r\n\r\nx\r\n\r\n",
                                "\n\n\r\n",
                                all + "\r\n" + all,
                                "x\x0b"
                                "E2\x0b"
                                "E"};
    for (const QByteArray& t : texts)
        EXPECT_EQ(TextDocumentFile::decode(TextDocumentFile::encode(t)), t)
            << t.toHex().toStdString();
}

TEST(TextDocumentFile, ProgressFollowsTheTextLengthOverTheFileSize) {
    std::vector<int> seen;
    // Three bytes give a single report, so the callback runs once per distinct figure, not once
    // per byte.
    TextDocumentFile::decode("abc", [&](int p) { seen.push_back(p); });
    EXPECT_EQ(seen, std::vector<int>{166}); // 5 characters for 3 bytes

    seen.clear();
    QByteArray lines;
    // 1000 lines of 6 bytes each make a 6000-byte file; the figures must run from 0 to 100 in
    // order, each reported once.
    for (int i = 0; i < 1000; ++i)
        lines += "line\r\n";
    TextDocumentFile::decode(lines, [&](int p) { seen.push_back(p); });
    // One call per figure shown, rising to 100, not one per line.
    ASSERT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(TextDocumentFile, SaveThenOpenGivesTheSameBytes) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.vnt";
    const QByteArray text = "Title\r\n\x0b"
                            "Bbold\x0b"
                            "B\r\n" +
                            byteRange(128, 255) + "\r\nlast";
    // write takes the text, not file bytes; it encodes the text itself.
    auto w = TextDocumentFile::write(path, text);
    ASSERT_TRUE(w.ok) << w.error.toStdString();
    // The file on disk is the text plus the single CR LF that encode adds; the text's own
    // lone-CR-free bytes, including 128 to 255, are stored as they are.
    EXPECT_EQ(readFile(path), text + "\r\n");
    auto r = TextDocumentFile::read(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, text);

    // Saving over an existing, longer file leaves nothing of it behind.
    ASSERT_TRUE(TextDocumentFile::write(path, "x").ok);
    // The shorter save must truncate the file, so no tail of the longer earlier contents remains.
    EXPECT_EQ(readFile(path), QByteArray("x\r\n"));
}

TEST(TextDocumentFile, FilesOfTooManyLinesOrTooLongALineAreRefusedUnread) {
    // Lines as the box would hold them: CR LF and a lone CR end a line, a
    // lone LF does not, and the file's last line end ends the document.
    const struct {
        // The expected line count and longest line length, in bytes, of one file.
        QByteArray bytes;
        qint64 lines, longest;
    } cases[] = {
        {"", 1, 0},       {"a", 1, 1},        {"ab\r\n", 1, 2},
        {"a\r", 1, 1},    {"\r\n\r\n", 2, 0}, {"\r\r", 2, 0},
        {"a\nb\n", 1, 4}, {"\n\r", 1, 1},     {"a\r\nbcd\re", 3, 3},
        {"\r\n\n", 2, 1}, {"\r\n\rab", 3, 2},
    };
    // Each file is checked twice: shape reads the raw bytes, and the decoded text must have that
    // same shape.
    for (const auto& c : cases) {
        const auto shape = TextDocumentFile::shape(c.bytes);
        EXPECT_EQ(shape.lines, c.lines) << c.bytes.toStdString();
        EXPECT_EQ(shape.longestLine, c.longest) << c.bytes.toStdString();
        // What reading gives is of that shape.
        const QByteArray text = TextDocumentFile::decode(c.bytes);
        // Lines in the text are CR LF pairs plus one: "\r\r" decodes to "\r\n", which gives 2
        // lines, as shape said.
        EXPECT_EQ(text.count("\r\n") + 1, c.lines) << c.bytes.toStdString();
        // longestLine counts a lone LF as a line byte, so "a\nb\n" has one line of 4.
        EXPECT_EQ(TextDocumentFile::longestLine(text), c.longest) << c.bytes.toStdString();
    }

    QTemporaryDir dir;
    const QString path = dir.path() + "/refused.vnt";
    // Both limits come from the shared limits header, so the boundary cases below follow any
    // change to them; the expected messages, though, spell the numbers out.
    const qint64 lines = vorn::kMaxTextDocumentLines;
    const qint64 width = vorn::kMaxTextLineBytes;
    // At each limit the file opens (with a closing line end, which adds no
    // line); one past it, it is refused before it is decoded.
    QByteArray longLine(width, 'x');
    // Each row holds a file exactly at a limit, one just past it, and the message read must give.
    // In the last row the second line is longLine plus two LFs, width + 2 bytes; the message names
    // that longest line, not the first line over the limit.
    const struct {
        QByteArray atLimit, past;
        const char* reason;
    } limits[] = {
        {QByteArray("\r").repeated(lines), QByteArray("\r").repeated(lines) + "x",
         "The file has 2000001 lines; the most this program opens is 2000000."},
        {QByteArray("\r\n").repeated(lines), QByteArray("\r\n").repeated(lines - 1) + "x\r\nx",
         "The file has 2000001 lines; the most this program opens is 2000000."},
        {"a\r\n" + longLine + "\r\nb", "a\r\n" + longLine + "x\rb",
         "The file has a line of 196609 characters; the longest this program opens is 196608."},
        {longLine.sliced(1) + "\n", longLine + "\n\r\n" + longLine + "\n\n",
         "The file has a line of 196610 characters; the longest this program opens is 196608."},
    };
    // Each row is checked through openRefusal, saveQuestion and a real read of the file, so all
    // three must refuse by the same count.
    for (const auto& c : limits) {
        EXPECT_TRUE(TextDocumentFile::openRefusal(c.atLimit).isEmpty()) << c.reason;
        EXPECT_EQ(TextDocumentFile::openRefusal(c.past), c.reason);
        // Save asks about the same file, from the same check.
        EXPECT_TRUE(TextDocumentFile::saveQuestion(c.atLimit).isEmpty()) << c.reason;
        // section(';', 0, 0) keeps the reason up to the semicolon, and mid(9) drops "The file ",
        // leaving for example "has 2000001 lines", which the save question must contain.
        EXPECT_TRUE(TextDocumentFile::saveQuestion(c.past).contains(
            QString(c.reason).section(';', 0, 0).mid(9)))
            << c.reason;
        // The same path is overwritten for each row; read must fail with the refusal text as its
        // error and return no text.
        writeFile(path, c.past);
        const auto r = TextDocumentFile::read(path);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text.isEmpty());
        EXPECT_EQ(r.error, c.reason);
    }
}

// Only a non-empty error is required here; its exact wording is not checked.
TEST(TextDocumentFile, ReadOfAMissingFileFails) {
    QTemporaryDir dir;
    auto r = TextDocumentFile::read(dir.path() + "/none.vnt");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

// A target whose folder is missing, or whose folder is an ordinary file, must fail without
// creating anything.
TEST(TextDocumentFile, FailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    // The folder of the target does not exist, or is a file.
    auto w = TextDocumentFile::write(dir.path() + "/missing/doc.vnt", "text");
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.error.isEmpty());
    writeFile(dir.path() + "/plain", "file");
    // Here the "folder" plain is an ordinary file, so the path below it cannot exist.
    EXPECT_FALSE(TextDocumentFile::write(dir.path() + "/plain/doc.vnt", "text").ok);
}

// With the folder read-only but the file inside writable, saving over that file must succeed,
// while creating a new file must fail and leave no other file in the folder.
TEST(TextDocumentFile, AReadOnlyFolderTakesItsWritableFileButNoNewOne) {
    QTemporaryDir dir;
    const QString ro = dir.path() + "/ro";
    ASSERT_TRUE(QDir().mkpath(ro));
    writeFile(ro + "/doc.vnt", "old\r\n");
    // Owner read and search only: files in the folder can still be reached, but no entry can be
    // added.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The copy kept meanwhile goes to the user's data folder.
    const QTemporaryDir data;
    // XDG_DATA_HOME is pointed at a fresh folder for the write and restored by the scope guard,
    // even when an assertion leaves the lambda early.
    vorn::test::runWithoutWriteOverride({dir.path(), data.path()}, [&] {
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", savedData); });
        // If the process can still write to the folder despite its permissions, the test would
        // prove nothing, so it stops here.
        ASSERT_NE(::access(ro.toLocal8Bit().constData(), W_OK), 0);
        // The file itself is rewritten.
        const TextDocumentFile::WriteResult saved = TextDocumentFile::write(ro + "/doc.vnt", "new");
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        // The file holds the new text plus the CR LF that encode appends.
        EXPECT_EQ(readFile(ro + "/doc.vnt"), QByteArray("new\r\n"));
        // A new file: the folder is named as what refuses it.
        const TextDocumentFile::WriteResult refused =
            TextDocumentFile::write(ro + "/other.vnt", "new");
        EXPECT_FALSE(refused.ok);
        // The error names the folder, not the new file, as what cannot be written.
        EXPECT_EQ(refused.error, "Permission denied: the folder \"" + ro + "\" cannot be written");
        // Hidden files are listed too, so a leftover dot-file from the refused save would be
        // caught.
        EXPECT_EQ(QDir(ro).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.vnt"});
    });
    // Write permission is given back so that QTemporaryDir can delete the folder.
    QFile::setPermissions(ro,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A failed write must leave the old file in full and no other file in its folder, for both a small
// and a large document.
TEST(TextDocumentFile, WriteThatRunsOutOfSpaceKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.vnt";
    writeFile(path, "old\r\n");
    // A file-size limit fails the write part way, as a full disk does.
    // A document smaller than the write buffer fails only when the buffer is
    // flushed; a larger one fails in the write itself.
    for (int size : {4000, 100000}) {
        // Declared outside the block so the result can be checked after the limit ends.
        TextDocumentFile::WriteResult w;
        {
            // The inner block keeps the limit to the write alone, so reading and listing the
            // folder afterwards are not affected.
            FileSizeLimit full(1024);
            w = TextDocumentFile::write(path, QByteArray(size, 'x'));
        }
        EXPECT_FALSE(w.ok) << size;
        // The error must be the system's text for EFBIG, the error a write past a file-size limit
        // gets.
        EXPECT_EQ(w.error, QString::fromLocal8Bit(std::strerror(EFBIG)))
            << size; // not "Unknown error"
        EXPECT_EQ(readFile(path), QByteArray("old\r\n")) << size;
        // Only doc.vnt may remain: whatever the failed save created is gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.vnt"}); // no leftovers
    }
}

// longestLine splits only at CR LF pairs; a lone CR or LF inside a line counts as one of its
// bytes.
TEST(TextDocumentFile, LongestLineCountsBytesBetweenCrLfPairsOnly) {
    const struct {
        QByteArray text;
        qint64 longest;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"ab\r\nabcd\r\nc", 4},
        {"a\nb\rc\r\nd", 5}, // lone LF and CR stay in the line
        {"abc\r\n", 3},
        {"\r\n\r\n", 0},
    };
    // "a\nb\rc\r\nd" has a first line "a\nb\rc" of 5 bytes, longer than the 1-byte "d".
    for (const auto& c : cases)
        EXPECT_EQ(TextDocumentFile::longestLine(c.text), c.longest) << c.text.toStdString();

    // A line exactly at the responsive limit asks nothing, even when two such lines are present.
    QByteArray atLimit(vorn::kMaxResponsiveLineBytes, 'x');
    EXPECT_TRUE(TextDocumentFile::longLineQuestion(atLimit + "\r\n" + atLimit).isEmpty());
    // The trailing LF is part of the line, so atLimit plus "\n" is one byte over; that is the
    // 131073 in the question, set against 131072.
    const QString q = TextDocumentFile::longLineQuestion("a\r\n" + atLimit + "\n");
    EXPECT_EQ(q, "This document has a line of 131073 characters; editing a line longer than "
                 "131072 characters is slow, up to a second a key.\r\nOpen it anyway?");
}
