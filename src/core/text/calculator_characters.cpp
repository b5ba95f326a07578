/*
 * Maps the calculator codes 127 to 159 to the Unicode characters and words of one table, built
 * from calculator_characters.def and checked at compile time to hold each code once, in order, in
 * a single UTF-16 unit. Every lookup indexes that table by code minus 127. The table feeds
 * character names for single codes, and the reader texts that turn a box's shown characters, or
 * document bytes, into text a screen reader speaks without changing offsets.
 */
#include "core/text/calculator_characters.h"

#include "core/base/byte_text.h"

namespace vorn {

namespace {

struct CalculatorCharacter {
    int code;
    char32_t unicode; // 0: none
    const char* word;
};

constexpr CalculatorCharacter kCalculatorCharacters[] = {
#define VORN_CALCULATOR_CHARACTER(code, unicode, word) {code, unicode, word},
#include "core/text/calculator_characters.def"
#undef VORN_CALCULATOR_CHARACTER
};

// The inclusive bounds of the table. An entry's index is its code minus kFirst.
constexpr int kFirst = 127;
constexpr int kLast = 159;

// Each entry must carry the code after the previous one. For example, 33 entries from 127 to 159
// leave expected at 160, which equals kLast + 1.
constexpr bool coversEveryCodeInOrder() {
    int expected = kFirst;
    for (const CalculatorCharacter& c : kCalculatorCharacters)
        if (c.code != expected++) return false;
    return expected == kLast + 1;
}
static_assert(coversEveryCodeInOrder(), "one entry for each code from 127 to 159, in order");

constexpr bool fitsOneUtf16Unit() {
    for (const CalculatorCharacter& c : kCalculatorCharacters)
        if (c.unicode > 0xFFFF || (c.unicode >= 0xD800 && c.unicode <= 0xDFFF)) return false;
    return true;
}
// readerText keeps offsets only while each character is one UTF-16 unit.
static_assert(fitsOneUtf16Unit(), "calculator characters lie in the Basic Multilingual Plane");

// Codes outside 127-159 have no entry and give nullptr. Code 129, for example, gives entry 2.
const CalculatorCharacter* find(unsigned char code) {
    if (code < kFirst || code > kLast) return nullptr;
    return &kCalculatorCharacters[code - kFirst];
}

} // namespace

std::optional<char32_t> calculatorUnicode(unsigned char code) {
    const CalculatorCharacter* c = find(code);
    if (!c || c->unicode == 0) return std::nullopt;
    return c->unicode;
}

QString characterName(unsigned char code) {
    if (const CalculatorCharacter* c = find(code)) {
        const QString word = QString::fromUtf8(c->word);
        if (c->unicode == 0) return word;
        // The character, a space and the word, so a reader hears both the symbol and its name.
        return QString::fromUcs4(&c->unicode, 1) + QLatin1Char(' ') + word;
    }
    switch (code) {
    case 32:
        return QStringLiteral("space");
    case 160:
        return QStringLiteral("non-breaking space");
    case 173:
        return QStringLiteral("soft hyphen");
    default:
        break;
    }
    // Every code still unhandled at this point (33-126, 161-255 except 173) becomes the QChar of
    // that number, which reads it as Latin-1.
    if (code < 32) return QStringLiteral("code %1").arg(code);
    return QString(QChar(code));
}

QString readerText(QString shown) {
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        // Only the shown characters for codes 127-159 are changed. The range test keeps the table
        // index below within 0..32.
        if (u < kByteCharBase + kFirst || u > kByteCharBase + kLast) continue;
        // Index example: the shown character for code 129 gives u - kByteCharBase - kFirst = 2.
        const CalculatorCharacter& entry = kCalculatorCharacters[u - kByteCharBase - kFirst];
        // x bar has no character of its own; its letter is what a reader
        // can say, where a lone combining bar is silent or joins the
        // character before it.
        c = entry.unicode ? QChar(char16_t(entry.unicode)) : QChar(u'x');
    }
    return shown;
}

QString readerTextOfBytes(QByteArrayView bytes) {
    // readerText and the paragraph-break replacement each swap one character for one, so the
    // length and offsets stay those of bytesToDisplay.
    return readerText(bytesToDisplay(bytes)).replace(QChar(kParagraphBreak), QChar(u'\n'));
}

} // namespace vorn
