#include "core/preview/preview_compiler.h"

#include "test_bytes.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace vorn::preview;

namespace {

const QByteArray B = "\x0b"
                     "B";
const QByteArray D = "\x0b"
                     "D";
const QByteArray It = "\x0b/";

QByteArray rep(char c, int n) {
    return QByteArray(n, c);
}
QByteArray cell(const char* digits) {
    return QByteArray("\x9e") + digits;
}

// The compiled text with pictures written as '#'.
QByteArray plain(const CompiledPreview& p) {
    QByteArray out;
    for (const PreviewChar& c : p.text)
        out.append(c.picture >= 0 ? '#' : char(c.byte));
    return out;
}

QString faces(const CompiledPreview& p) {
    QString out;
    for (const PreviewChar& c : p.text)
        out.append(QChar(u".NVBD/|UEI"[int(c.face)]));
    return out;
}

// A calculator pixel of a picture, whatever the image's scale.
QRgb calcPixel(const CellPicture& pic, int x, int y) {
    return pic.image.pixel(x * pic.image.width() / pic.width, y * pic.image.height() / pic.height);
}

CompiledPreview compileOk(const QByteArray& working) {
    std::optional<CompiledPreview> p = compileFaces(working, {});
    EXPECT_TRUE(p.has_value());
    return p ? *p : CompiledPreview{};
}

class CompilerTest : public ::testing::Test {};

} // namespace

// ---------------------------------------------------------------- phase 1

struct BreakCase {
    const char* name;
    QByteArray source; // the text as handed over (the line end is added here)
    QByteArray expected;
};

TEST_F(CompilerTest, BreaksLinesAt33Columns) {
    const std::vector<BreakCase> cases = {
        {"33 columns stay one line", rep('a', 33), rep('a', 33) + "\r"},
        {"34 columns: 33 and 1", rep('a', 34), rep('a', 33) + "\r\na\r"},
        {"66 columns: two of 33", rep('a', 66), rep('a', 33) + "\r\n" + rep('a', 33) + "\r"},
        {"67 columns: 33, 33, 1", rep('a', 67), rep('a', 33) + "\r\n" + rep('a', 33) + "\r\na\r"},
        {"short lines untouched", "ab\r\ncd", "ab\r\ncd\r"},
        {"style marks take no columns", "a" + B + "bbb" + B + rep('c', 29),
         "a" + B + "bbb" + B + rep('c', 29) + "\r"},
        {"graphic cells take no columns", rep('a', 16) + cell("123456") + rep('b', 17),
         rep('a', 16) + cell("123456") + rep('b', 17) + "\r"},
        {"double width breaks after the mark and 16 letters", D + rep('x', 20) + D,
         D + rep('x', 16) + "\r\n" + rep('x', 4) + D + "\r"},
        {"double-width mark at column 19 gets a break before it", rep('a', 18) + D + "bb" + D,
         rep('a', 18) + "\r\n" + D + "bb\r\n" + D + "\r"},
        {"style mark in column 34 is copied unrecognised", rep('a', 33) + B + "b" + B,
         rep('a', 33) + "\r\n" + B + "b" + B + "\r"},
        {"a new line counts from column 1", rep('a', 10) + "\r\n" + rep('b', 34),
         rep('a', 10) + "\r\n" + rep('b', 33) + "\r\nb\r"},
    };
    for (const BreakCase& c : cases) {
        std::optional<QByteArray> out = breakLines(c.source + "\r\n", {});
        ASSERT_TRUE(out.has_value()) << c.name;
        EXPECT_EQ(*out, c.expected) << c.name;
    }
}

namespace {

// Random texts over the bytes that matter (cell leads, marks, line ends),
// and the texts that made the first line breaking slow: many lead bytes, then
// double-width marks, on long lines.
std::vector<QByteArray> lineBreakingTexts() {
    std::vector<QByteArray> texts;
    const QByteArray alphabet = QByteArray("a0\x9e\x0b\x0b\r\n\r\nDDB", 13);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int t = 0; t < 3000; ++t) {
        QByteArray text;
        const int length = int(next() % 400);
        for (int i = 0; i < length; ++i)
            text += alphabet[next() % alphabet.size()];
        texts.push_back(text + "\r\n");
    }
    for (int leads : {1, 5, 40, 300}) {
        QByteArray line;
        for (int u = 0; u < 60; ++u)
            line += QByteArray(leads, '\x9e') + D + "x" + D + "yy";
        texts.push_back(line + "\r\n" + line + "\r\n");
        texts.push_back(line + "\r\n");
        texts.push_back(line);
    }
    return texts;
}

} // namespace

// The outputs were frozen from the first line breaking, which rescanned up to
// 18 bytes ahead at every mark: one SHA-1 of the output a line, in the order
// of the texts.
TEST_F(CompilerTest, LineBreakingGivesTheFrozenOutputs) {
    const std::vector<QByteArray> texts = lineBreakingTexts();
    const QList<QByteArray> digests =
        vorn::test::readFile(VORN_FIXTURES "/line_breaking/outputs.sha1").split('\n');
    ASSERT_EQ(digests.size(), qsizetype(texts.size()) + 1); // after the final line end
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<QByteArray> out = breakLines(texts[i], {});
        ASSERT_TRUE(out.has_value());
        ASSERT_EQ(QCryptographicHash::hash(*out, QCryptographicHash::Sha1).toHex(), digests[i])
            << "text " << i << ": " << texts[i].toHex().constData();
    }
}

TEST_F(CompilerTest, QuotesOfTheStringFormAreHandled) {
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"\"abc\"", "abc\r\n"},
        {"\"a\"b\"", "a'b\r\n"},
        {" \"x\"", " 'x\r\n"},
        {"\"abc", "abc\r\n"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(compileTextPreview(in, true, {}).previewText, out) << in.constData();
}

TEST_F(CompilerTest, ShortTextIsNotCompiled) {
    for (const QByteArray& t : {QByteArray(), QByteArray("\""), QByteArray("a\"")}) {
        CompileOutcome o = compileTextPreview(t, true, {});
        EXPECT_EQ(o.end, CompileEnd::Short);
        EXPECT_EQ(o.previewText, t);
        EXPECT_EQ(plain(o.preview), t);
        EXPECT_TRUE(o.preview.headings.empty());
    }
}

TEST_F(CompilerTest, WithoutLineBreaksLongLinesStay) {
    CompileOutcome o = compileTextPreview(rep('a', 100), false, {});
    ASSERT_EQ(o.end, CompileEnd::Completed);
    EXPECT_EQ(plain(o.preview), rep('a', 100) + "\r\n");
}

// The compiled text ends with the line end the compiler added (its CR alone
// after line breaking), whatever the last cell lacks; the document's own
// bytes up to it are the cell's.
TEST_F(CompilerTest, TheAddedLineEndStaysOutOfTheLastCell) {
    const struct Case {
        const char* name;
        QByteArray text, compiled; // compiled: without the added line end
        QByteArray drawn;          // the last picture's characters
    } cases[] = {
        {"five digits", "pi \x87 " + cell("FFFFF"), "pi \x87 #", cell("FFFFF")},
        {"no digits", "pi \x87 \x9e\x9f", "pi \x87 #", "\x9e\x9f"},
        {"a lone CR of the document's", cell("FFFFF") + "\r", "#", cell("FFFFF") + "\r"},
    };
    for (const Case& c : cases)
        for (const bool lineBreaks : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lineBreaks ? ", line breaks" : ""));
            const CompileOutcome o = compileTextPreview(c.text, lineBreaks, {});
            EXPECT_EQ(plain(o.preview), c.compiled + (lineBreaks ? "\r" : "\r\n"));
            ASSERT_FALSE(o.preview.pictures.empty());
            EXPECT_EQ(o.preview.pictures.back().source, c.drawn);
            EXPECT_EQ(o.preview.pictures.back().height, 6); // one band
        }
}

// ---------------------------------------------------------------- phase 2

TEST_F(CompilerTest, StyleRunsGetTheirFaces) {
    struct Case {
        QByteArray working, text;
        QString faces;
    } cases[] = {
        {"a" + B + "bc" + B + "d\r", "abcd\r", "NBBNN"},
        {"a" + D + "bc" + D + "d\r", "abcd\r", "NDDNN"},
        {B + "ab" + B + It + "cd" + It + "e\r", "abcde\r", "BB//NN"},
        {"a" + B + "bc\r", "abc\r", "NNNN"}, // no closing mark
        {"x" + QByteArray("\x0bV") + "v" + QByteArray("\x0bV") + QByteArray("\x0b|") + "l" +
             QByteArray("\x0b|") + QByteArray("\x0bU") + "u" + QByteArray("\x0bU") +
             QByteArray("\x0b"
                        "E") +
             "e" +
             QByteArray("\x0b"
                        "E") +
             QByteArray("\x0bI") + "i" + QByteArray("\x0bI") + "\r",
         "xvluei\r", "NV|UEIN"},
        {B + It + "ab" + It + "c" + B + "d\r", "abcd\r", "//BNN"}, // nested: the inner face wins
        {B + B + "a\r", "a\r", "NN"},                              // empty run
    };
    for (const Case& c : cases) {
        CompiledPreview p = compileOk(c.working);
        EXPECT_EQ(plain(p), c.text) << c.working.toHex().constData();
        EXPECT_EQ(faces(p), c.faces) << c.working.toHex().constData();
    }
}

TEST_F(CompilerTest, CellBlockBecomesOnePicture) {
    const QByteArray block = cell("100000") + cell("000000") + cell("000000") + "\r\n" +
                             cell("000000") + cell("000000") + cell("000008");
    CompiledPreview p = compileOk("x\r\n" + block + "\r\ny\r");
    EXPECT_EQ(plain(p), "x\r\n#\r\ny\r");
    ASSERT_EQ(p.pictures.size(), 1u);
    const CellPicture& pic = p.pictures[0];
    EXPECT_EQ(pic.width, 12);
    EXPECT_EQ(pic.height, 12);
    const QRgb ink = qRgb(0, 0, 0), paper = qRgb(255, 255, 255);
    EXPECT_EQ(calcPixel(pic, 0, 0), ink);
    EXPECT_EQ(calcPixel(pic, 1, 0), paper);
    EXPECT_EQ(calcPixel(pic, 11, 11), ink); // bit 3 of the last cell's bottom row
    ASSERT_TRUE(p.lastBlock.has_value());
    EXPECT_EQ(p.lastBlock->cells, block);
    EXPECT_EQ(p.lastBlock->lineCount, 2);
    EXPECT_EQ(p.lastBlock->cellCount, 3);
    EXPECT_EQ(p.lastBlock->picWidth, 12);
}

TEST_F(CompilerTest, BandsOfOneCellBecomeOnePictureEach) {
    CompiledPreview p = compileOk(cell("100000") + "\r\n" + cell("200000") + "\r\nz\r");
    EXPECT_EQ(plain(p), "#\r\n#\r\nz\r");
    ASSERT_EQ(p.pictures.size(), 2u);
    EXPECT_EQ(p.pictures[1].width, 4);
    EXPECT_EQ(p.pictures[1].height, 6);
    EXPECT_EQ(calcPixel(p.pictures[1], 1, 0), qRgb(0, 0, 0));

    // A last band of a single cell ends the block before it.
    p = compileOk(cell("000000") + cell("000000") + "\r\n" + cell("000000") + "\r\nz\r");
    EXPECT_EQ(plain(p), "#\r\n#\r\nz\r");
}

TEST_F(CompilerTest, PictureInsideAStyleRunKeepsTheRunsFace) {
    CompiledPreview p = compileOk(B + "a" + cell("FFFFFF") + "b" + B + "c\r");
    EXPECT_EQ(plain(p), "a#bc\r");
    EXPECT_EQ(faces(p), "BBBNN");
}

TEST_F(CompilerTest, BlocksBeyondSixteenBitSizesAreDrawnWhole) {
    const QRgb ink = qRgb(0, 0, 0), paper = qRgb(255, 255, 255);
    QByteArray band;
    for (int i = 0; i < 299; ++i)
        band += cell("000000");

    // One band of 300 cells, 1200 calculator pixels wide: the last cell's
    // pixels show at its own place, not cut at 273 cells.
    CompiledPreview p = compileOk(band + cell("900006") + "\r\nz\r");
    ASSERT_EQ(p.pictures.size(), 1u);
    const CellPicture& wide = p.pictures[0];
    EXPECT_EQ(wide.width, 1200);
    EXPECT_EQ(wide.height, 6);
    EXPECT_EQ(calcPixel(wide, 1196, 0), ink); // 9: bits 0 and 3
    EXPECT_EQ(calcPixel(wide, 1197, 0), paper);
    EXPECT_EQ(calcPixel(wide, 1199, 0), ink);
    EXPECT_EQ(calcPixel(wide, 1197, 5), ink); // 6: bits 1 and 2
    EXPECT_EQ(calcPixel(wide, 1198, 5), ink);
    EXPECT_EQ(calcPixel(wide, 1196, 5), paper);
    EXPECT_EQ(calcPixel(wide, 1195, 0), paper); // the cell before is blank
    EXPECT_EQ(p.lastBlock->picWidth, 1200);
    EXPECT_EQ(p.lastBlock->cellCount, 300);

    // 300 cells by 200 bands (consecutive pictures of a long document run
    // together): both ends of the last band show.
    const QByteArray full = band + cell("000000");
    QByteArray block = full;
    for (int i = 1; i < 199; ++i)
        block += "\r\n" + full;
    block += "\r\n" + cell("000001") + band.mid(7) + cell("000008");
    p = compileOk(block + "\r\nz\r");
    ASSERT_EQ(p.pictures.size(), 1u);
    const CellPicture& big = p.pictures[0];
    EXPECT_EQ(big.width, 1200);
    EXPECT_EQ(big.height, 1200);
    EXPECT_EQ(calcPixel(big, 0, 1199), ink);
    EXPECT_EQ(calcPixel(big, 1, 1199), paper);
    EXPECT_EQ(calcPixel(big, 0, 1198), paper);
    EXPECT_EQ(calcPixel(big, 1199, 1199), ink);
    EXPECT_EQ(calcPixel(big, 1198, 1199), paper);
    EXPECT_EQ(p.lastBlock->picHeight, 1200);
}

TEST_F(CompilerTest, BlocksPastThePictureBudgetBecomeFramedPlaceholdersOfTheirSize) {
    // Each block: 2 bands of 4 cells, 16 x 12 calculator pixels drawn at
    // 2 x 2, 3,072 bytes. The budget holds the first only.
    const QByteArray quad = cell("F00000") + cell("000000") + cell("000000") + cell("00000F");
    const QByteArray block = quad + "\r\n" + quad;
    CompileHooks hooks;
    hooks.pictureBudgetBytes = 32 * 24 * 4 + 100;
    hooks.cellBackground = qRgb(255, 255, 255);
    hooks.cellInk = qRgb(0, 0, 0);
    std::optional<CompiledPreview> p =
        compileFaces(block + "\r\na\r\n" + block + "\r\nb\r\n" + block + "\r\nc\r", hooks);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(plain(*p), "#\r\na\r\n#\r\nb\r\n#\r\nc\r");
    ASSERT_EQ(p->pictures.size(), 3u);
    const CellPicture& drawn = p->pictures[0];
    EXPECT_EQ(drawn.image.size(), QSize(32, 24));
    EXPECT_EQ(calcPixel(drawn, 0, 0), hooks.cellInk);
    for (size_t i : {1u, 2u}) {
        const CellPicture& held = p->pictures[i];
        EXPECT_EQ(held.width, 16) << i; // the block's own size...
        EXPECT_EQ(held.height, 12) << i;
        EXPECT_LE(held.image.width(), 32) << i; // ...for a small framed image
        EXPECT_EQ(held.image.pixel(0, 0), hooks.cellInk) << i;
        EXPECT_EQ(held.image.pixel(held.image.width() / 2, held.image.height() / 2),
                  hooks.cellBackground)
            << i;
    }
    EXPECT_EQ(p->lastBlock->picWidth, 16);

    // The default budget draws them all.
    hooks.pictureBudgetBytes = CompileHooks{}.pictureBudgetBytes;
    p = compileFaces(block + "\r\na\r\n" + block + "\r\nb\r", hooks);
    ASSERT_TRUE(p.has_value());
    for (const CellPicture& pic : p->pictures)
        EXPECT_EQ(pic.image.size(), QSize(32, 24));
}

TEST_F(CompilerTest, LongDocumentsKeepTheirPositions) {
    // Over 32,767 characters, with a heading near the end.
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "line of text\r\n";
    text += "*End";
    CompileOutcome o = compileTextPreview(text, true, {});
    ASSERT_EQ(o.end, CompileEnd::Completed);
    ASSERT_EQ(o.preview.headings.size(), 1u);
    EXPECT_EQ(o.preview.headings[0].line, 3001);
    PreviewPositions pos(o.preview.text);
    EXPECT_EQ(pos.headingJumpStart(3000), 2999 * 14 + 12);
}

// ------------------------------------------------------------ phases 3, 4

TEST_F(CompilerTest, EveryCharacterWithoutStyleGetsTheBaseFace) {
    CompiledPreview p = compileOk("a\x0b" + QByteArray("Qb") + cell("000000") + "\r\n" + B + "c\r");
    for (const PreviewChar& c : p.text)
        EXPECT_NE(c.face, Face::None);
}

TEST_F(CompilerTest, HeadingsAreLinesStartingWithAStar) {
    struct Case {
        QByteArray text;
        std::vector<std::pair<int, QByteArray>> headings;
    } cases[] = {
        {"a\r\n*Title\r\nb", {{2, "*Title"}}},
        {"*First\r\nb", {}},
        {"a *b\r\nc", {}},
        {"a\r\n*\r\nb", {{2, "*"}}},
        {"a\r\n*" + rep('t', 39) + "\r\nb", {{2, "*" + rep('t', 32)}}},
        {"a\r\nb\r\n*Last", {{3, "*Last"}}},
        {"a\r\n*One\r\n*Two\r\nc", {{2, "*One"}, {3, "*Two"}}},
        {cell("000000") + "\r\n" + cell("000000") + "\r\n*P\r\nx", {{3, "*P"}}},
        // A cell short of its digits ends the last heading, not the line end.
        {"a\r\n*Sec " + cell("FFFFF"), {{2, "*Sec  "}}},
    };
    for (const Case& c : cases) {
        CompileOutcome o = compileTextPreview(c.text, false, {});
        std::vector<std::pair<int, QByteArray>> got;
        for (const PreviewHeading& h : o.preview.headings)
            got.push_back({h.line, h.title});
        EXPECT_EQ(got, c.headings) << c.text.constData();
    }
    // After line breaking the last line ends with a lone CR, which is no part of the title.
    CompileOutcome o = compileTextPreview("a\r\n*T", true, {});
    ASSERT_EQ(o.preview.headings.size(), 1u);
    EXPECT_EQ(o.preview.headings[0].title, "*T");
}

// ----------------------------------------------------- progress and cancel

TEST_F(CompilerTest, ProgressIsShownOnlyAtTheChosenPositions) {
    std::map<int, std::set<qint64>> seen;
    std::vector<QString> labels;
    CompileHooks hooks;
    hooks.progress = [&](int phase, qint64 pos, qint64 len) {
        seen[phase].insert(pos);
        labels.push_back(phaseProgressText(phase, pos, len));
    };
    std::vector<int> phases;
    hooks.phaseStarted = [&](int phase, qint64) { phases.push_back(phase); };

    compileTextPreview(rep('a', 48), true, hooks);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4}));

    QByteArray text;
    for (int i = 0; i < 12; ++i)
        text += rep('a', 19) + "\r\n"; // 252 characters
    compileTextPreview(text, true, hooks);
    std::set<qint64> expected;
    for (qint64 p = 100; p <= 109; ++p)
        expected.insert(p);
    for (qint64 p = 200; p <= 209; ++p)
        expected.insert(p);
    for (int phase = 1; phase <= 4; ++phase)
        EXPECT_EQ(seen[phase], expected) << phase;
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "Fase 1/4 - [39%]"); // 100 of 254
}

TEST_F(CompilerTest, CancelStopsEachPhase) {
    QByteArray text = "a" + B + "b" + B + "\r\n" + cell("123456") + "\r\n*H\r\n";
    while (text.size() < 3 * kStopCheckStride)
        text += rep('z', 40) + "\r\n";

    // The phase of each stop check, and each phase's length.
    std::vector<int> checkPhase;
    std::map<int, qint64> lengths;
    int current = 0;
    CompileHooks hooks;
    hooks.shouldStop = [&] {
        checkPhase.push_back(current);
        return false;
    };
    hooks.phaseStarted = [&](int phase, qint64 length) {
        current = phase;
        lengths[phase] = length;
    };
    ASSERT_EQ(compileTextPreview(text, true, hooks).end, CompileEnd::Completed);
    ASSERT_EQ(lengths.size(), 4u);
    // Asked at each phase's start, at least once a stride and at its end.
    for (int phase = 1; phase <= 4; ++phase)
        EXPECT_GE(std::count(checkPhase.begin(), checkPhase.end(), phase),
                  lengths[phase] / kStopCheckStride + 1)
            << phase;

    // A stop at any check ends the compile in that check's phase.
    for (size_t k = 0; k < checkPhase.size(); ++k) {
        std::vector<int> started;
        CompileHooks h;
        size_t step = 0;
        h.shouldStop = [&step, k] { return step++ == k; };
        h.phaseStarted = [&](int p, qint64) { started.push_back(p); };
        CompileOutcome o = compileTextPreview(text, true, h);
        EXPECT_EQ(o.end, CompileEnd::Cancelled) << k;
        EXPECT_EQ(started.back(), checkPhase[k]) << k;
        EXPECT_TRUE(o.preview.text.empty());
    }
}

TEST_F(CompilerTest, CancelWhileAPictureIsDrawnStopsOnceItIsDrawn) {
    std::vector<int> started;
    bool drawing = false, drawnAfterStop = false;
    CompileHooks h;
    h.phaseStarted = [&](int p, qint64) { started.push_back(p); };
    // True once only, while the picture is drawn: the compile remembers it.
    bool told = false;
    h.cellProgress = [&](qint64, qint64) {
        drawing = true;
        drawnAfterStop = drawnAfterStop || told;
    };
    h.shouldStop = [&] {
        if (!drawing || told) return false;
        return told = true;
    };
    QByteArray block;
    while (block.size() < 2 * kStopCheckStride)
        block += cell("FFFFFF");
    CompileOutcome o = compileTextPreview("ab\r\n" + block + "\r\nc", false, h);
    EXPECT_EQ(o.end, CompileEnd::Cancelled);
    EXPECT_EQ(started.back(), 2);
    EXPECT_TRUE(drawnAfterStop);
}

// ---------------------------------------------------------------- the jump

TEST_F(CompilerTest, JumpTargetsTheLineEndOfTheHeadingsLine) {
    // Lines: "a", pic, "c", "d", "*H", "e" -- CR LF counts two, the picture one.
    CompiledPreview p = compileOk("a\r\n" + cell("000000") + "\r\nc\r\nd\r\n*H\r\ne\r");
    ASSERT_EQ(p.headings.size(), 1u);
    EXPECT_EQ(p.headings[0].line, 5);
    PreviewPositions pos(p.text);
    // a CR LF # CR LF c CR LF d CR LF * H CR ...: the 5th line end starts at 14.
    EXPECT_EQ(pos.headingJumpStart(5), 14);
    EXPECT_EQ(pos.toDocument(14), 14 - 4);
    EXPECT_EQ(pos.headingJumpStart(6), pos.length()); // last line: the end of the text
    EXPECT_EQ(pos.headingJumpStart(0), 0);
}
