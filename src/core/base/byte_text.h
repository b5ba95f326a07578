#pragma once
// The mapping between document bytes (Windows-1252) and the characters that
// an edit box holds. Qt's editors hold QString and would turn a lone CR or
// LF into a paragraph break, so every byte gets a character of its own:
//
//   CR LF                          -> U+2029, one paragraph break
//   TAB, 0x20-0x7E, 0xA0-0xFF      -> the same code point (Latin-1)
//   any other byte (NUL, controls,
//   a lone CR or LF, 0x7F-0x9F)    -> U+F000 + byte
//
// Symbol-charset fonts carry their glyphs at U+F000 + code, so the
// program's own face shows them; without it the byte is still kept.
// NUL is an ordinary byte here: it shows as U+F000 and comes back as 0.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

namespace vorn {

// The paragraph break that QTextDocument keeps in its raw text.
inline constexpr char16_t kParagraphBreak = 0x2029;
// Private-use block where bytes without a character of their own live.
inline constexpr char16_t kByteCharBase = 0xF000;

// The character that shows byte b when it is not part of a CR LF pair.
constexpr char16_t displayCharOf(unsigned char b) {
    if (b == '\t' || (b >= 0x20 && b <= 0x7E) || b >= 0xA0) return b;
    return char16_t(kByteCharBase + b);
}

// Plain Windows-1252: the Unicode character of a byte (controls and the five
// unassigned codes stay themselves), and the byte of a character, -1 where the
// code page has none.
QChar cp1252ToUnicode(unsigned char byte);
int unicodeToCp1252(QChar c);

// Whether c is the character displayCharOf gives for some byte, or a break.
bool isDisplayChar(QChar c);

// The byte that one character stands for. Display characters give their
// byte; any other character is encoded as Windows-1252 ("?" when it has
// none there). A paragraph break is not one byte: callers handle it.
unsigned char byteOf(QChar c);

// Document bytes -> editor text (breaks as U+2029). Linear.
QString bytesToDisplay(QByteArrayView bytes);

// Editor text (as QTextDocument::toRawText gives it) -> document bytes.
// Linear; each break gives CR LF, every other character one byte.
QByteArray displayToBytes(QStringView text);

// Text from other programs (typed, pasted, dropped) -> document bytes:
// every line-end convention (CR LF, CR, LF, U+2028, U+2029) becomes CR LF,
// every other code point one byte by byteOf (a character outside the BMP
// gives one "?").
QByteArray unicodeToBytes(QStringView text);

// Text from other programs -> editor text: unicodeToBytes, then
// bytesToDisplay, so what a box shows is exactly the bytes it will keep.
QString unicodeToDisplay(QStringView text);

// Document bytes -> Unicode text for other programs: CR LF becomes "\n",
// Windows-1252 characters their Unicode code points, and bytes without a
// printable character (controls, a lone CR or LF, the five unassigned
// codes) their display character, so that pasting the text back into the
// program gives the same bytes.
QString bytesToUnicode(const QByteArray& bytes);

} // namespace vorn
