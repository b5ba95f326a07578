// The graphic document compiler: style runs, pictures as cells, the blank-cell
// levels, the string form and the mark conversion, built on small documents.
#include "core/graphic/graphic_compiler.h"

#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_writer.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <vector>

using namespace vorn::graphic;

namespace {

// A blank cell: lead byte 0x9E and six zero digits.
const QByteArray kBlank("\x9E"
                        "000000");

// The cells of an all-white picture: kPictureCellRows bands of kPictureCellCols blank cells,
// joined by CR LF with none at the end.
QByteArray blankBands() {
    QByteArray band;
    for (int c = 0; c < kPictureCellCols; ++c)
        band += kBlank;
    QByteArray all = band;
    for (int b = 1; b < kPictureCellRows; ++b)
        all += "\r\n" + band;
    return all;
}

// A document built run by run: (text, face) pairs, "\n" starting a block.
struct TextRun {
    QString text;
    QString face;
};
// Appends at the document's end, so calls can be mixed with insertPicture to build the content in
// order.
void append(QTextDocument& doc, const std::vector<TextRun>& runs) {
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    for (const TextRun& r : runs) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{r.face});
        const QStringList lines = r.text.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) c.insertBlock();
            c.insertText(lines[i], f);
        }
    }
}

// Uses the default hooks; a stopped conversion yields "<stopped>", so the comparison fails with a
// visible value.
QByteArray marked(const std::vector<TextRun>& runs) {
    QTextDocument doc;
    append(doc, runs);
    const auto m = documentToMarkedText(doc);
    EXPECT_TRUE(m.has_value());
    return m ? m->text : QByteArray("<stopped>");
}

// Adds the image through vorn::addPicture, passing w and h on, and places it at the document's
// end.
void insertPicture(QTextDocument& doc, const QImage& image, double w = 0, double h = 0) {
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.insertImage(vorn::addPicture(doc, image, {}, w, h));
}

// A 131 x 64 calculator picture: pixel (x, y) black when (x * 7 + y * 3) % 5
// is 0, drawn at 2 x 2 screen pixels each as the graphic edition shows it.
bool knownPixel(int x, int y) {
    // The bounds keep the set pixels inside 131 x 64, so the extra column and rows of the cell
    // grid stay white.
    return x < 131 && y < 64 && (x * 7 + y * 3) % 5 == 0;
}
QImage knownPicture() {
    // 262 x 128 screen pixels; each calculator pixel fills all four of its screen pixels.
    QImage img(262, 128, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 131; ++x)
            if (knownPixel(x, y)) {
                img.setPixel(2 * x, 2 * y, qRgb(0, 0, 0));
                img.setPixel(2 * x + 1, 2 * y, qRgb(0, 0, 0));
                img.setPixel(2 * x, 2 * y + 1, qRgb(0, 0, 0));
                img.setPixel(2 * x + 1, 2 * y + 1, qRgb(0, 0, 0));
            }
    return img;
}
// The same pixels written out cell by cell, independently of the encoder.
QByteArray knownCells() {
    // 11 bands of 33 cells cover 132 x 66 pixels. knownPixel is false in the extra column and
    // rows, so those bits stay 0.
    QByteArray out;
    for (int b = 0; b < 11; ++b) {
        if (b > 0) out += "\r\n";
        for (int c = 0; c < 33; ++c) {
            out += '\x9E';
            for (int r = 0; r < 6; ++r) {
                int v = 0;
                for (int k = 0; k < 4; ++k)
                    if (knownPixel(4 * c + k, 6 * b + r)) v |= 1 << k;
                out += "0123456789ABCDEF"[v];
            }
        }
    }
    return out;
}

} // namespace

TEST(GraphicCompilerTest, StyleRunsAreMarkedInsideTheirLine) {
    // m is the provisional mark byte 0x1F. Each styled run is framed by m plus its style letter on
    // both sides.
    const QByteArray m = "\x1F";
    struct Case {
        const char* name;
        std::vector<TextRun> runs;
        QByteArray expected;
    };
    // A run is closed before CR LF and reopened after it, and adjacent runs close before the next
    // opens. Face names match only in exact case, so "vornbold" and "VORNBOLD" add no marks.
    // U+F00B, U+00A0 and U+F09E become the bytes 0x0B, 0xA0 and 0x9E.
    const std::vector<Case> cases{
        {"no style face", {{"plain\ntext", "VORN"}}, "plain\r\ntext"},
        {"one run",
         {{"x ", "VORN"}, {"abc", "VORNBold"}, {" y", "VORN"}},
         "x " + m + "Babc" + m + "B y"},
        {"adjacent runs",
         {{"ab", "VORNInverse"}, {"cd", "VORNUnderline"}, {"e", "VORN"}},
         m + "Vab" + m + "V" + m + "Ucd" + m + "Ue"},
        {"run across a line end",
         {{"a", "VORN"}, {"bc\nde", "VORNItalicRight"}, {"f", "VORN"}},
         "a" + m + "/bc" + m + "/\r\n" + m + "/de" + m + "/f"},
        {"run at the very start", {{"ab", "VORNDouble"}, {"c", "VORN"}}, m + "Dab" + m + "Dc"},
        // The walk closes a run that reaches the end of the text.
        {"run to the end", {{"a", "VORN"}, {"bc", "VORNIndice"}}, "a" + m + "Ibc" + m + "I"},
        {"foreign font and letter case",
         {{"a", "DejaVu Sans"}, {"b", "vornbold"}, {"c", "VORNBOLD"}},
         "abc"},
        {"every face",
         {{"1", "VORNInverse"},
          {"2", "VORNBold"},
          {"3", "VORNDouble"},
          {"4", "VORNItalicRight"},
          {"5", "VORNItalicLeft"},
          {"6", "VORNUnderline"},
          {"7", "VORNExponent"},
          {"8", "VORNIndice"}},
         m + "V1" + m + "V" + m + "B2" + m + "B" + m + "D3" + m + "D" + m + "/4" + m + "/" + m +
             "|5" + m + "|" + m + "U6" + m + "U" + m + "E7" + m + "E" + m + "I8" + m + "I"},
        {"bytes without a character of their own",
         {{QString(QChar(0xF000 + 0x0B)) + QChar(0xA0) + QChar(0xF09E), "VORN"}},
         QByteArray("\x0B\xA0\x9E", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marked(c.runs), c.expected) << c.name;
}

TEST(GraphicCompilerTest, KnownPictureReadsAsItsCells) {
    const QImage picture = knownPicture();
    const std::optional<QByteArray> cells = readPictureCells(picture);
    ASSERT_TRUE(cells.has_value());
    // 11 bands of 33 seven-byte cells make 2541 bytes, plus 10 CR LF pairs makes 2561.
    EXPECT_EQ(cells->size(), 2561);
    EXPECT_EQ(*cells, knownCells());
    // The 132nd column and the 65th and 66th rows read as white.
    const QList<QByteArray> bands = cells->split('\n');
    ASSERT_EQ(bands.size(), 11);
    for (const QByteArray& band : bands) {
        // trimmed() drops the CR left by splitting at '\n'. Bit value 8 in the last cell's digits
        // is its fourth column, x = 131.
        const QByteArray last = band.trimmed().right(6);
        for (char d : last)
            EXPECT_EQ(QByteArray(1, d).toInt(nullptr, 16) & 8, 0);
    }
    // Band 10 holds rows 60-65. A cell starts with its lead byte, so offsets 5 and 6 are the
    // digits for rows 64 and 65.
    for (int c = 0; c < 33; ++c)
        EXPECT_EQ(bands[10].mid(c * 7 + 5, 2), "00");
}

TEST(GraphicCompilerTest, PictureReaderSeesOnlyPureBlackInTheTopLeftArea) {
    struct Case {
        const char* name;
        QImage image;
        QSizeF shownAt;
        QByteArray firstCell;
    };
    // qRgb(1, 1, 1) is almost black yet still reads as white.
    QImage grey(8, 12, QImage::Format_RGB32);
    grey.fill(qRgb(1, 1, 1));
    QImage black(8, 12, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage large(4000, 4000, QImage::Format_RGB32);
    large.fill(Qt::black);
    const QByteArray fullCell("\x9E"
                              "FFFFFF");
    // Shown at 4 x 6, the 8 x 12 image covers 2 x 3 calculator pixels: digit 3 (two left columns)
    // in the top three rows. Only the top-left area of the large image is read.
    const std::vector<Case> cases{
        {"darkest grey", grey, {}, kBlank},
        {"black", black, {}, fullCell},
        {"black shown at half size",
         black,
         {4, 6},
         QByteArray("\x9E"
                    "333000")},
        {"empty picture", QImage(), {}, kBlank},
        {"larger than the area", large, {}, fullCell},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArray> cells = readPictureCells(c.image, c.shownAt);
        ASSERT_TRUE(cells.has_value()) << c.name;
        EXPECT_EQ(cells->size(), 2561) << c.name;
        EXPECT_EQ(cells->left(7), c.firstCell) << c.name;
    }
    // A null image reads as all-blank bands.
    EXPECT_EQ(*readPictureCells(QImage()), blankBands());
}

TEST(GraphicCompilerTest, PicturesBecomeCellBlocksInDocumentOrder) {
    QTextDocument doc;
    append(doc, {{"ab\n", "VORN"}});
    insertPicture(doc, knownPicture());
    append(doc, {{"\ncd ", "VORN"}});
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::black);
    insertPicture(doc, small);
    std::vector<int> started, percents;
    CompilerHooks hooks;
    hooks.pictureStarted = [&](int n) { started.push_back(n); };
    hooks.pictureProgress = [&](int p) { percents.push_back(p); };
    const auto m = documentToMarkedText(doc, hooks);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->pictures, 2);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    // The first picture reports after each of its 11 bands, at 100 x band / 11 rounded down: 9,
    // 18, ... 90, then 100.
    ASSERT_GE(percents.size(), 11u);
    EXPECT_EQ(std::vector<int>(percents.begin(), percents.begin() + 11),
              (std::vector<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}));
    QByteArray second = blankBands();
    second[1] = '1'; // one calculator pixel: the 2 x 2 screen pixels
    // Each picture's cells are preceded by CR LF. That is why "ab" is followed by two pairs, and
    // why the second picture, in the same block as "cd ", still starts on a new line.
    EXPECT_EQ(m->text, "ab\r\n\r\n" + knownCells() + "\r\ncd \r\n" + second);
}

TEST(GraphicCompilerTest, StyledRunEndsAtAPicture) {
    QTextDocument doc;
    append(doc, {{"ab", "VORNBold"}});
    insertPicture(doc, QImage());
    append(doc, {{"c", "VORNBold"}});
    const auto m = documentToMarkedText(doc);
    ASSERT_TRUE(m.has_value());
    // The bold run is closed before the picture and reopened after it, though both parts use the
    // same face; the null image gives blank bands.
    EXPECT_EQ(m->text, "\x1F"
                       "Bab\x1F"
                       "B\r\n" +
                           blankBands() +
                           "\x1F"
                           "Bc\x1F"
                           "B");
}

TEST(GraphicCompilerTest, StopDuringThirdBandGivesNothing) {
    QTextDocument doc;
    append(doc, {{"text", "VORN"}});
    insertPicture(doc, knownPicture());
    int lastPercent = 0;
    bool third = false;
    CompilerHooks hooks;
    hooks.pictureProgress = [&](int p) {
        lastPercent = p;
        // shouldStop answers true once band 3 has reported 27%. No later progress arrives, and the
        // result is empty.
        third = p == 27;
    };
    hooks.shouldStop = [&] { return third; };
    EXPECT_FALSE(documentToMarkedText(doc, hooks).has_value());
    EXPECT_EQ(lastPercent, 27);
}

TEST(GraphicCompilerTest, LevelsStringFormAndMarksFinishTheText) {
    const QByteArray B = kBlank;
    const QByteArray C("\x9E"
                       "100000");
    struct Case {
        const char* name;
        QByteArray in;
        int level;
        int mode;
        QByteArray out;
    };
    // Level 2 removes blank cells before each line end, but a stray 0 after them stays. Level 3
    // turns the remaining blank cells into spaces. The string form adds double quotes, turns inner
    // quotes into apostrophes, and first strips quotes already at both ends. Empty text and blanks
    // only get no quotes. Mode 0 keeps 0x1F marks, modes 1 and 2 turn them into 0x0B, and 0x1F
    // with no style letter after it stays.
    const std::vector<Case> cases{
        {"level 1 keeps blank cells", C + B + "\r\n" + B + B, 1, 1,
         "\"" + C + B + "\r\n" + B + B + "\""},
        {"level 2 removes trailing ones", C + B + B + "\r\n" + B + C + "\r\nx", 2, 1,
         "\"" + C + "\r\n" + B + C + "\r\nx\""},
        {"level 2: a line of blank cells becomes empty", "a\r\n" + B + B + "\r\nb", 2, 1,
         "\"a\r\n\r\nb\""},
        {"level 2: a lone 0 before the line end stays", C + B + B + "0\r\nb", 2, 1,
         "\"" + C + "0\r\nb\""},
        {"level 2: the last line too", "a\r\n" + C + B, 2, 1, "\"a\r\n" + C + "\""},
        {"level 3 turns the rest into blanks", B + C + B + "\r\n" + B + B + "x", 3, 1,
         "\" " + C + "\r\n  x\""},
        {"abc", "abc", 1, 1, "\"abc\""},
        {"leading blank", " abc", 1, 1, "\" abc\""},
        {"inner quotes", "a\"b\"c", 1, 1, "\"a'b'c\""},
        {"already quoted", "\"a\"b\"", 1, 1, "\"a'b\""},
        {"empty text", "", 1, 1, ""},
        {"blanks only", "   ", 1, 1, "   "},
        {"mode 0 keeps provisional marks",
         "\x1F"
         "Bab\x1F"
         "B",
         1, 0,
         "\"\x1F"
         "Bab\x1F"
         "B\""},
        {"mode 1 converts them",
         "\x1F"
         "Bab\x1F"
         "B",
         1, 1,
         "\"\x0B"
         "Bab\x0B"
         "B\""},
        {"mode 2 converts them", "\x1F/a\x1F/\x1F|b\x1F|", 1, 2, "\"\x0B/a\x0B/\x0B|b\x0B|\""},
        {"no style letter after Chr(31)", "\x1FXa\x1F", 1, 1, "\"\x1FXa\x1F\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finishCompiledText(c.in, c.level, c.mode), c.out) << c.name;
}

TEST(GraphicCompilerTest, RtfWithPicturesCompilesWholeAndNestedGroupsStayOut) {
    // A picture group with a nested group in front of its data, as other word
    // processors write it: only its cells may reach the text.
    QImage dot(2, 2, QImage::Format_RGB32);
    dot.fill(Qt::black);
    // The \*\blipuid group sits inside \pict before the hex data, and its digits must reach
    // neither the picture nor the text.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 VORN;}{\\f1 VORNBold;}}"
        "\\f0 a{\\f1 bc}\\par{\\pict{\\*\\blipuid 00112233}\\pngblip\\picw2\\pich2 " +
        vorn::encodePng(dot).toHex() + "}\\par d}";
    const CompileResult r = compileGraphicDocument(rtf, 2, kModeHpFile);
    ASSERT_EQ(r.end, CompileResult::End::Compiled) << r.error.toStdString();
    EXPECT_EQ(r.pictures, 1);
    // The bold run comes out as 0x0B marks. Level 2 leaves the 2 x 2 dot's one cell and reduces
    // the other ten bands to their CR LF pairs.
    EXPECT_EQ(r.text, "\"a\x0B"
                      "Bbc\x0B"
                      "B\r\n\r\n\x9E"
                      "100000\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nd\"");

    // Text that is not rich text ends as Unreadable rather than Compiled.
    EXPECT_EQ(compileGraphicDocument("not rich text", 1, 0).end, CompileResult::End::Unreadable);
}
