// The characters the program names codes by are the ones the build's VORN
// faces draw for them.
#include "core/text/calculator_characters.h"

#include <QRawFont>
#include <gtest/gtest.h>

namespace {

quint32 glyphOf(const QRawFont& font, char32_t ch) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&ch, 1));
    return glyphs.size() == 1 ? glyphs[0] : 0;
}

TEST(CharacterNamesTest, TheFaceDrawsEachCalculatorCodeAtTheCharacterItIsNamedBy) {
    const QRawFont face(QStringLiteral(VORN_FONT_DIR "/VORN.ttf"), 20);
    ASSERT_TRUE(face.isValid());
    int named = 0;
    for (int code = 127; code <= 159; ++code) {
        SCOPED_TRACE(code);
        const auto unicode = vorn::calculatorUnicode(static_cast<unsigned char>(code));
        if (!unicode) continue;
        ++named;
        const quint32 own = glyphOf(face, 0xF000 + char32_t(code));
        ASSERT_NE(own, 0u);
        EXPECT_EQ(glyphOf(face, *unicode), own);
        EXPECT_TRUE(vorn::characterName(static_cast<unsigned char>(code))
                        .startsWith(QString::fromUcs4(&*unicode, 1) + QLatin1Char(' ')));
    }
    // Every code but x bar, which the face composes.
    EXPECT_EQ(named, 32);
    EXPECT_FALSE(vorn::calculatorUnicode(129));
    EXPECT_FALSE(vorn::calculatorUnicode(126));
    EXPECT_FALSE(vorn::calculatorUnicode(160));
}

} // namespace
