/*
 * Converts between the bytes of a single-byte document and the QChars that hold them in a
 * QTextDocument, and between those QChars and ordinary Unicode. byteToChar and charToByte are the
 * per-character pair that the string functions build on. Text coming in is folded to a byte and
 * back, so each document character stands for exactly one byte.
 */
#include "platform/rich_bytes.h"

#include <array>

namespace vorn::platform {

namespace {

// Unicode of 0x80-0x9F in Windows-1252; 0 where the code page leaves it undefined.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// TAB, 0x20-0x7E and 0xA0-0xFF stay themselves; CR, LF, other controls and 0x80-0x9F go to U+F000
// + byte, where charToByte finds them again.
bool keptAsItself(unsigned char b) {
    return b == 9 || (b >= 0x20 && b <= 0x7E) || b >= 0xA0;
}

} // namespace

QChar byteToChar(unsigned char byte) {
    return keptAsItself(byte) ? QChar(char16_t(byte)) : QChar(char16_t(0xF000 + byte));
}

QChar cp1252ToUnicode(unsigned char byte) {
    // The table is indexed by byte - 0x80, so 0x85 reads entry 5; a zero entry, like any byte
    // outside 0x80-0x9F, falls through and stays itself.
    if (byte >= 0x80 && byte <= 0x9F && kCp1252High[byte - 0x80] != 0)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(char16_t(byte));
}

int unicodeToCp1252(QChar ch) {
    const char16_t u = ch.unicode();
    // Every code below U+0100 is its own byte, U+0080-U+009F included; only higher code points are
    // searched for in the table.
    if (u < 0x100) return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u) return 0x80 + i;
    return -1;
}

unsigned char charToByte(QChar ch) {
    const char16_t u = ch.unicode();
    if (u >= 0xF000 && u <= 0xF0FF) return static_cast<unsigned char>(u - 0xF000);
    const int b = unicodeToCp1252(ch);
    return b < 0 ? '?' : static_cast<unsigned char>(b);
}

QString bytesToDocumentText(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only CR directly followed by LF makes one separator, and the extra increment skips the
        // LF.
        if (b == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            out += QChar::ParagraphSeparator;
            ++i;
        } else {
            out += byteToChar(b);
        }
    }
    return out;
}

QString unicodeToDocumentText(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            out += QChar::ParagraphSeparator;
        } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += byteToChar('?');
            ++i;
        } else {
            // A character with no byte comes out as '?'.
            out += byteToChar(charToByte(c));
        }
    }
    return out;
}

QString documentTextToUnicode(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator)
            out += u"\r\n";
        else if (c == QChar::ObjectReplacementCharacter)
            out += c;
        else
            out += cp1252ToUnicode(charToByte(c));
    }
    return out;
}

} // namespace vorn::platform
