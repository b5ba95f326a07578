// The calculator faces the build generates and the test main adds.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

using vorn::platform::calculatorFamilies;

namespace {

// The calculator characters at codes 127-159 (129, x-bar, has no single one).
const std::map<int, char32_t> kCalculatorChars = {
    {127, 0x2592}, {128, 0x2221}, {130, 0x2207}, {131, 0x221A}, {132, 0x222B}, {133, 0x03A3},
    {134, 0x25B6}, {135, 0x03C0}, {136, 0x2202}, {137, 0x2264}, {138, 0x2265}, {139, 0x2260},
    {140, 0x03B1}, {141, 0x2192}, {142, 0x2190}, {143, 0x2193}, {144, 0x2191}, {145, 0x03B3},
    {146, 0x03B4}, {147, 0x03B5}, {148, 0x03B7}, {149, 0x03B8}, {150, 0x03BB}, {151, 0x03C1},
    {152, 0x03C3}, {153, 0x03C4}, {154, 0x03C9}, {155, 0x0394}, {156, 0x03A0}, {157, 0x03A9},
    {158, 0x25A0}, {159, 0x221E}};

// The Windows-1252 characters of bytes 128-159 (129, 141, 143, 144 and 157
// have none); a page read in that set asks the faces for these.
const std::map<int, char32_t> kWindows1252 = {
    {128, 0x20AC}, {130, 0x201A}, {131, 0x0192}, {132, 0x201E}, {133, 0x2026}, {134, 0x2020},
    {135, 0x2021}, {136, 0x02C6}, {137, 0x2030}, {138, 0x0160}, {139, 0x2039}, {140, 0x0152},
    {142, 0x017D}, {145, 0x2018}, {146, 0x2019}, {147, 0x201C}, {148, 0x201D}, {149, 0x2022},
    {150, 0x2013}, {151, 0x2014}, {152, 0x02DC}, {153, 0x2122}, {154, 0x0161}, {155, 0x203A},
    {156, 0x0153}, {158, 0x017E}, {159, 0x0178}};

QFont face(const QString& family, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

quint32 glyphOf(const QRawFont& font, char32_t ch) {
    const QString s = QString::fromUcs4(&ch, 1);
    const QList<quint32> glyphs = font.glyphIndexesForString(s);
    return glyphs.size() == 1 ? glyphs[0] : 0;
}

// One character drawn black on white in a cell of the face's line height.
QImage render(const QString& family, char32_t ch) {
    const QFont f = face(family, 40);
    const QFontMetricsF m(f);
    QImage image(int(m.maxWidth()) + 20, int(m.height()) + 1, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, m.ascent()), QString::fromUcs4(&ch, 1));
    return image;
}

struct Ink {
    int count = 0;
    int cells = 0;
    QRect box;
    double centreX = 0, centreY = 0;
};

Ink inkOf(const QImage& image) {
    Ink ink;
    ink.cells = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink.count;
                ink.box |= QRect(x, y, 1, 1);
                ink.centreX += x;
                ink.centreY += y;
            }
    if (ink.count) {
        ink.centreX /= ink.count;
        ink.centreY /= ink.count;
    }
    return ink;
}

} // namespace

TEST(CalculatorFonts, TheNineFacesLoadUnderTheirNames) {
    ASSERT_EQ(calculatorFamilies().size(), 9);
    for (const QString& family : calculatorFamilies()) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_TRUE(QFontDatabase::hasFamily(family));
        const QFontInfo info{QFont(family)};
        EXPECT_EQ(info.family(), family);
        EXPECT_TRUE(info.exactMatch());
        EXPECT_TRUE(info.fixedPitch());
    }
}

TEST(CalculatorFonts, AddsTheGeneratedFacesOnlyWhenTheSystemHasNone) {
    QFontDatabase::removeAllApplicationFonts();
    if (QFontDatabase::hasFamily("VORN")) GTEST_SKIP() << "a VORN family is installed";

    // Missing files add nothing and say so; the program goes on with its
    // fallback font.
    QTemporaryDir empty;
    static int warnings = 0;
    warnings = 0;
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtWarningMsg) ++warnings;
        });
    const QStringList none = vorn::platform::addCalculatorFonts(empty.path());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(warnings, 9);

    EXPECT_EQ(vorn::platform::addCalculatorFonts(QStringLiteral(VORN_FONT_DIR)),
              calculatorFamilies());
    EXPECT_TRUE(vorn::platform::addCalculatorFonts(QStringLiteral(VORN_FONT_DIR)).isEmpty());
}

TEST(CalculatorFonts, EveryCodeHasOneGlyphAtItsCharacterAndAtTheSymbolPoint) {
    for (const QString& family : calculatorFamilies()) {
        SCOPED_TRACE(family.toStdString());
        const QRawFont font = QRawFont::fromFont(face(family, 20));
        ASSERT_EQ(font.familyName(), family);
        for (int code = 32; code <= 255; ++code) {
            SCOPED_TRACE(code);
            const quint32 symbol = glyphOf(font, 0xF000 + code);
            EXPECT_TRUE(font.supportsCharacter(char32_t(0xF000 + code)));
            EXPECT_NE(symbol, 0u);
            char32_t own = char32_t(code);
            if (code >= 127 && code < 160) {
                auto it = kCalculatorChars.find(code);
                if (it == kCalculatorChars.end()) continue;
                own = it->second;
            }
            EXPECT_TRUE(font.supportsCharacter(own));
            EXPECT_EQ(glyphOf(font, own), symbol);
        }
        ASSERT_EQ(kWindows1252.size(), 27u);
        for (const auto& [code, ch] : kWindows1252)
            EXPECT_EQ(glyphOf(font, ch), glyphOf(font, 0xF000 + code)) << code;
        // Control codes, the style marks among them, have a marker of their
        // own at the symbol point only.
        std::set<quint32> markers;
        for (int code = 1; code < 32; ++code) {
            EXPECT_TRUE(font.supportsCharacter(char32_t(0xF000 + code))) << code;
            markers.insert(glyphOf(font, 0xF000 + code));
        }
        EXPECT_EQ(markers.size(), 31u);
        EXPECT_FALSE(markers.count(0));
        EXPECT_FALSE(font.supportsCharacter(char32_t(0x0B)));
        EXPECT_FALSE(font.supportsCharacter(char32_t(0xF000)));
    }
}

TEST(CalculatorFonts, StyleMarksShowAsMarkersUnlikeAnyLetter) {
    const QImage none = render("VORN", 0xF000); // no glyph: the missing-glyph box
    const QImage mark = render("VORN", 0xF000 + 11);
    const Ink ink = inkOf(mark);
    // A solid box, mostly ink, with the code cut out of it.
    EXPECT_GT(ink.count, ink.box.width() * ink.box.height() / 2);
    EXPECT_LT(ink.count, ink.box.width() * ink.box.height());
    EXPECT_NE(mark, none);
    EXPECT_NE(mark, render("VORN", 0xF000 + 31));
    EXPECT_NE(mark, render("VORN", 0x25A0)); // the graphic cell's own sign
}

TEST(CalculatorFonts, SigmaIsDrawnFromItsOwnGlyph) {
    const QImage sigma = render("VORN", 0xF000 + 133);
    EXPECT_GT(inkOf(sigma).count, 50);
    EXPECT_NE(sigma, render("VORN", 0xF000)); // no glyph: the missing-glyph box
    EXPECT_EQ(sigma, render("VORN", 0x03A3));
}

TEST(CalculatorFonts, EveryFaceIsFixedPitchAndDoubleIsTwiceAsWide) {
    const double cell = QFontMetricsF(face("VORN", 2048)).horizontalAdvance(QChar('M'));
    EXPECT_NEAR(cell, 1233, 1); // DejaVu Sans Mono's cell, in its font units
    for (const QString& family : calculatorFamilies()) {
        SCOPED_TRACE(family.toStdString());
        const QFontMetricsF m(face(family, 2048));
        const double expected = family == "VORNDouble" ? 2 * cell : cell;
        for (int code = 1; code <= 255; ++code)
            EXPECT_NEAR(m.horizontalAdvance(QChar(0xF000 + code)), expected, 0.01) << code;
    }
}

TEST(CalculatorFonts, StyleFacesDrawTheirStyle) {
    const Ink plainH = inkOf(render("VORN", 'H'));
    const Ink blank = inkOf(render("VORN", ' '));
    EXPECT_EQ(blank.count, 0);

    // Underline: a bar under a blank too, at the bottom of the cell.
    const Ink underline = inkOf(render("VORNUnderline", ' '));
    EXPECT_GT(underline.count, 0);
    EXPECT_GT(underline.box.top(), plainH.box.bottom());

    // Inverse: a blank is a solid cell, and a glyph is cut out of it.
    const QImage inverseBlank = render("VORNInverse", ' ');
    const Ink solid = inkOf(inverseBlank);
    EXPECT_GE(solid.box.height(), inverseBlank.height() - 2);
    EXPECT_EQ(solid.count, solid.box.width() * solid.box.height());
    EXPECT_LT(inkOf(render("VORNInverse", 'H')).count, solid.count - plainH.count / 2);

    // Italics: the top of an upright bar leans right or left of its foot.
    auto lean = [](const QString& family) {
        QImage bar = render(family, '|');
        const int h = bar.height();
        const Ink top = inkOf(bar.copy(0, 0, bar.width(), h / 3));
        const Ink foot = inkOf(bar.copy(0, 2 * h / 3, bar.width(), h - 2 * h / 3));
        return top.centreX - foot.centreX;
    };
    EXPECT_NEAR(lean("VORN"), 0, 0.5);
    EXPECT_GT(lean("VORNItalicRight"), 2);
    EXPECT_LT(lean("VORNItalicLeft"), -2);

    // Exponent and index: smaller, raised and lowered.
    const Ink exponent = inkOf(render("VORNExponent", 'H'));
    const Ink index = inkOf(render("VORNIndice", 'H'));
    for (const Ink& small : {exponent, index}) {
        EXPECT_LT(small.box.height(), plainH.box.height() * 0.7);
        EXPECT_LT(small.box.width(), plainH.box.width() * 0.7);
    }
    EXPECT_LT(exponent.centreY, plainH.centreY - 2);
    EXPECT_GT(index.centreY, plainH.centreY + 2);

    // Bold: heavier strokes.
    EXPECT_GT(inkOf(render("VORNBold", 'H')).count, plainH.count * 1.2);
}
