// PELZO image files: the reading rule, the writer, and the viewer's drawing.
#include "core/images/pelzo.h"

#include "core/images/graphic_cell.h"
#include "test_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorn;
using vorn::test::pixelRows;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

QByteArray cell(const char* digits) {
    return QByteArray(1, kCellLead) + digits;
}

} // namespace

TEST(Pelzo, WritesTheTextAndCrLf) {
    QTemporaryDir dir;
    const QString file = dir.filePath("pic.vni");
    // 8 x 6, left half black: 14 characters and CR LF.
    const QByteArray text = cell("FFFFFF") + cell("000000");
    ASSERT_TRUE(writePelzoFile(file, text));
    EXPECT_EQ(readFile(file), text + "\r\n");
    EXPECT_EQ(readFile(file).size(), 16);
    const PictureTextFile back = readPictureTextFile(file);
    EXPECT_EQ(back.status, PictureTextFile::Ok);
    EXPECT_EQ(back.text, text);
}

TEST(Pelzo, ReadingRule) {
    QTemporaryDir dir;
    const struct {
        QByteArray bytes;
        PictureTextFile::Status status;
        QByteArray text;
    } cases[] = {
        {"", PictureTextFile::Empty, ""},
        {"A", PictureTextFile::Ok, "A"},             // no final line end
        {"A\r\n", PictureTextFile::Ok, "A"},         // final CR LF dropped
        {"A\r\n\r\n", PictureTextFile::Ok, "A\r\n"}, // an empty last line stays
        {"A\rB", PictureTextFile::Ok, "A\r\nB"},     // a lone CR is a line end
        {"A\nB\n", PictureTextFile::Ok, "A\nB\n"},   // a lone LF is a byte
        {"\n", PictureTextFile::Ok, "\n"},
        {"\r\n", PictureTextFile::Ok, ""},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath("f.vni");
        writeFile(file, c.bytes);
        const PictureTextFile r = readPictureTextFile(file);
        EXPECT_EQ(r.status, c.status) << c.bytes.toHex().constData();
        EXPECT_EQ(r.text, c.text) << c.bytes.toHex().constData();
    }
    const PictureTextFile missing = readPictureTextFile(dir.filePath("missing.vni"));
    EXPECT_EQ(missing.status, PictureTextFile::Unreadable);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(Pelzo, RefusesAFileAboveTheLimit) {
    QTemporaryDir dir;
    const QString file = dir.filePath("big.vni");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxPictureFileBytes + 1)); // sparse: nothing is written
    f.close();
    const PictureTextFile r = readPictureTextFile(file);
    EXPECT_EQ(r.status, PictureTextFile::TooLarge);
    EXPECT_TRUE(r.text.isEmpty());
}

TEST(Pelzo, FailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("sub/pic.vni"); // no such folder
    QString error;
    EXPECT_FALSE(writePelzoFile(file, cell("000000"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST(Pelzo, DrawsCellsBandByBand) {
    const QByteArray text = cell("1248F0") + cell("0008C0") + "\r\n" + cell("F00000");
    const PelzoPicture p = drawPelzo(text);
    ASSERT_EQ(p.status, PelzoPicture::Ok);
    EXPECT_EQ(p.size.lineCount, 2);
    EXPECT_EQ(p.size.cellCount, 2);
    EXPECT_EQ(pixelRows(p.image), QStringList({"#.......", ".#......", "..#.....", "...#...#",
                                               "####..##", "........", "####....", "........",
                                               "........", "........", "........", "........"}));
}

TEST(Pelzo, ViewerEdgeCases) {
    // An empty text: one band, no cell, no image.
    const PelzoPicture empty = drawPelzo("");
    EXPECT_EQ(empty.size.lineCount, 1);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 6);
    EXPECT_TRUE(empty.image.isNull());
    // LF-only line ends: one band as wide as all its cells.
    const PelzoPicture lf = drawPelzo(cell("F00000") + "\n" + cell("F00000"));
    EXPECT_EQ(lf.size.lineCount, 1);
    EXPECT_EQ(lf.width, 8);
    EXPECT_EQ(pixelRows(lf.image)[0], "########");
    // A final CR LF adds an empty band.
    EXPECT_EQ(drawPelzo(cell("F00000") + "\r\n").height, 12);
    // A GROB text has no cell.
    EXPECT_EQ(drawPelzo("  GROB 8 1 FF").width, 0);
    // A lower-case digit draws nothing and does not advance the row.
    EXPECT_EQ(pixelRows(drawPelzo(cell("fF0000")).image)[0], "####");
    // Too wide to show: no image, and no huge allocation.
    QByteArray wide;
    for (int i = 0; i < 274; ++i)
        wide += cell("000000");
    const PelzoPicture tooWide = drawPelzo(wide);
    EXPECT_EQ(tooWide.status, PelzoPicture::TooLarge);
    EXPECT_TRUE(tooWide.image.isNull());
    EXPECT_EQ(drawPelzo(QByteArray(182, 'x').replace("x", "\r\n")).status, PelzoPicture::TooLarge);
}

TEST(Pelzo, StopEndsEitherPass) {
    const QByteArray text = cell("F00000") + cell("F00000");
    int calls = 0;
    const PelzoPicture measuring = drawPelzo(text, [&] { return ++calls < 3; });
    EXPECT_EQ(measuring.status, PelzoPicture::Stopped);
    EXPECT_TRUE(measuring.image.isNull());
    // Stopped in the drawing pass at the second cell: the first stays drawn.
    calls = 0;
    const PelzoPicture drawing = drawPelzo(text, [&] { return ++calls <= text.size() + 8; });
    EXPECT_EQ(drawing.status, PelzoPicture::Stopped);
    EXPECT_EQ(pixelRows(drawing.image)[0], "####....");
}
