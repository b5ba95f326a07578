/*
 * Converts file names between the system's bytes and QString so that any byte sequence comes back
 * unchanged. Decoding first tries QFile's own conversion and keeps it when it round-trips.
 * Otherwise it walks the bytes, keeping each valid UTF-8 sequence and escaping each other byte.
 * Encoding does the reverse, cutting the name at each escape.
 */
#include "core/base/file_name.h"

#include <QFile>

namespace vorn {

namespace {

// Length of the valid UTF-8 sequence at p (at most n bytes), 0 when none.
int utf8SequenceAt(const unsigned char* p, qsizetype n) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int len = 0;
    char32_t cp = 0, min = 0;
    // The lead byte gives the sequence length and the smallest code point that this length may
    // carry; a continuation byte or 0xF8 and above as lead is rejected.
    if ((c & 0xE0) == 0xC0)
        len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
        len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
        len = 4, cp = c & 0x07, min = 0x10000;
    else
        return 0;
    if (n < len) return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (p[i] & 0x3F);
    }
    // This rejects overlong forms (for example, C0 80 decodes to 0, below the minimum 0x80),
    // values past U+10FFFF and the surrogate range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isEscape(char16_t u) {
    // Bytes below 0x80 always form a one-byte sequence, so only bytes 0x80 to 0xFF are ever
    // escaped, as U+DC80 to U+DCFF.
    return u >= 0xDC80 && u <= 0xDCFF;
}

} // namespace

QString decodeFileName(const QByteArray& bytes) {
    const QString plain = QFile::decodeName(bytes);
    // A name that encodes back to the same bytes needs no escapes.
    if (QFile::encodeName(plain) == bytes) return plain;
    QString out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const int len = utf8SequenceAt(p + i, n - i);
        if (len == 0) {
            // For example, a stray 0xFF becomes U+DCFF.
            out += QChar(char16_t(0xDC00 + p[i]));
            ++i;
        } else {
            out += QString::fromUtf8(reinterpret_cast<const char*>(p + i), len);
            i += len;
        }
    }
    return out;
}

QByteArray encodeFileName(const QString& name) {
    bool escaped = false;
    for (const QChar c : name)
        if (isEscape(c.unicode())) escaped = true;
    if (!escaped) return QFile::encodeName(name);
    QByteArray out;
    QString run;
    // Pending ordinary characters are encoded before each escaped byte is appended, which keeps
    // the bytes in their order.
    auto flush = [&] {
        out += QFile::encodeName(run);
        run.clear();
    };
    for (const QChar c : name) {
        if (isEscape(c.unicode())) {
            flush();
            out += char(c.unicode() - 0xDC00);
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

QStringList decodeArguments(int argc, const char* const* argv) {
    QStringList out;
    // argv[0] is skipped, and reading stops at argc or at the first null entry, whichever comes
    // first.
    for (int i = 1; i < argc && argv[i]; ++i)
        out << decodeFileName(QByteArray(argv[i]));
    return out;
}

} // namespace vorn
