/*
 * Converts between document bytes and the QString that an edit box or another program holds. The
 * per-character functions build on the Windows-1252 table and displayCharOf. mapBytes drives both
 * byte-to-text directions and turns each CR LF pair into a single character. displayToBytes and
 * unicodeToBytes go the other way and expand breaks back into CR LF. unicodeToDisplay chains
 * unicodeToBytes and bytesToDisplay, so outside text passes through bytes before it is shown.
 */
#include "core/base/byte_text.h"

#include "core/base/large_buffer.h"

#include <algorithm>
#include <array>

namespace vorn {

namespace {

// Windows-1252 0x80-0x9F; 0 marks the five codes without a character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool hasCp1252Char(unsigned char b) {
    // The range test comes first, so the table index b - 0x80 always lies within 0 to 31.
    return b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0;
}

bool isLineEnd(char16_t c) {
    // Only unicodeToBytes uses this; each of these characters, or a CR LF pair, becomes one CR LF.
    return c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029;
}

// One character a byte, lineBreak for each CR LF pair.
template <class CharOf> QString mapBytes(QByteArrayView bytes, char16_t lineBreak, CharOf charOf) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // The output never has more characters than there are input bytes, so it is sized once here
    // and trimmed at the end.
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // A CR at the very end, or one not followed by LF, is not a pair and goes to charOf like
        // any byte.
        if (b[i] == '\r' && i + 1 < n && b[i + 1] == '\n') {
            o[k++] = QChar(lineBreak);
            ++i;
        } else {
            o[k++] = QChar(charOf(b[i]));
        }
    }
    // Each pair wrote one character for two bytes; for example, "A\r\nB" is 4 bytes and gives 3
    // characters.
    out.truncate(k);
    return out;
}

} // namespace

QChar cp1252ToUnicode(unsigned char byte) {
    return QChar(hasCp1252Char(byte) ? kCp1252High[byte - 0x80] : char16_t(byte));
}

int unicodeToCp1252(QChar c) {
    const char16_t u = c.unicode();
    // Every code point up to 0xFF gives its own value as the byte without consulting the table;
    // only higher ones are searched among the 32 entries.
    if (u <= 0xFF) return u;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == u) return static_cast<int>(0x80 + i);
    return -1;
}

bool isDisplayChar(QChar c) {
    const char16_t u = c.unicode();
    if (u == kParagraphBreak) return true;
    // A private-block character counts only when its byte really displays there: U+F041 fails,
    // since byte 0x41 displays as 'A'.
    if (u >= kByteCharBase && u <= kByteCharBase + 0xFF)
        return displayCharOf(static_cast<unsigned char>(u - kByteCharBase)) == u;
    // The same round trip rejects, for example, U+000D, which displays as U+F00D.
    return u <= 0xFF && displayCharOf(static_cast<unsigned char>(u)) == u;
}

unsigned char byteOf(QChar c) {
    const char16_t u = c.unicode();
    // Any character in U+F000 to U+F0FF gives its low byte, including those that isDisplayChar
    // rejects, such as U+F041, which gives 0x41.
    if (u >= kByteCharBase && u <= kByteCharBase + 0xFF)
        return static_cast<unsigned char>(u - kByteCharBase);
    const int b = unicodeToCp1252(c);
    return b < 0 ? '?' : static_cast<unsigned char>(b);
}

QString bytesToDisplay(QByteArrayView bytes) {
    return mapBytes(bytes, kParagraphBreak, displayCharOf);
}

QByteArray displayToBytes(QStringView text) {
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    // Breaks are counted first so that the output gets its exact size: for example, "ab" + break +
    // "c" is 4 characters plus 1 break, giving 5 bytes.
    const qsizetype breaks = std::count(t, t + n, kParagraphBreak);
    // Often a whole document: written at once, into memory that may take
    // large pages.
    QByteArray out = uninitializedBytes(n + breaks);
    char* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = t[i];
        // Printable ASCII is copied directly instead of going through byteOf.
        if (u >= 0x20 && u < 0x7F) {
            *o++ = static_cast<char>(u);
        } else if (u == kParagraphBreak) {
            *o++ = '\r';
            *o++ = '\n';
        } else {
            *o++ = static_cast<char>(byteOf(QChar(u)));
        }
    }
    return out;
}

QByteArray unicodeToBytes(QStringView text) {
    QByteArray out;
    // This is a guess of one extra byte per 16 characters for LF growing into CR LF; append grows
    // the array past it when needed.
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (isLineEnd(u)) {
            // A CR directly followed by LF is taken as one line end, so "\r\n" gives a single CR
            // LF instead of two.
            if (u == '\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            out.append("\r\n", 2);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A complete surrogate pair gives one '?' and uses up both code units; a lone
            // surrogate goes to byteOf instead.
            out.append('?');
            ++i;
        } else {
            out.append(static_cast<char>(byteOf(QChar(u))));
        }
    }
    return out;
}

QString unicodeToDisplay(QStringView text) {
    return bytesToDisplay(unicodeToBytes(text));
}

QString bytesToUnicode(const QByteArray& bytes) {
    // Bytes without a Windows-1252 character get their display character, such as U+F00D for a
    // lone CR, which byteOf maps back to the same byte.
    return mapBytes(bytes, u'\n', [](unsigned char b) {
        return hasCp1252Char(b) ? kCp1252High[b - 0x80] : displayCharOf(b);
    });
}

} // namespace vorn
