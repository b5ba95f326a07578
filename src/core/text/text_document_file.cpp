/*
 * Converts between a document's text and the bytes of its file, and measures file bytes against
 * the open limits. encode appends one CR LF; decode turns each CR LF or lone CR into CR LF and
 * drops the last one, so a text whose breaks are all CR LF reads back as encode wrote it. shape
 * counts lines the way decode will read them, and passedLimit feeds both openRefusal and
 * saveQuestion from that one measurement. read refuses a file through openRefusal before decoding
 * it, and write saves encode's bytes.
 */
#include "core/text/text_document_file.h"

#include "core/base/document_limits.h"
#include "core/base/limits.h"
#include "core/base/read_file.h"
#include "core/base/save_file.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vorn {

namespace {
constexpr char CR = '\r';
constexpr char LF = '\n';
} // namespace

QByteArray TextDocumentFile::encode(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append(text);
    out.append("\r\n", 2);
    return out;
}

TextDocumentFile::Shape TextDocumentFile::shape(const QByteArray& bytes) {
    Shape shape;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    qint64 ends = 0;
    // memchr: Save runs this over every file it writes.
    for (qsizetype i = 0; i < n;) {
        const char* cr = static_cast<const char*>(memchr(p + i, CR, size_t(n - i)));
        if (!cr) break;
        const qsizetype at = cr - p;
        ++ends;
        shape.longestLine = std::max<qint64>(shape.longestLine, at - start);
        i = at + 1;
        // A CR followed by LF is consumed as one line end; a lone CR ends a line too, as in
        // decode.
        if (i < n && p[i] == LF) ++i;
        start = i;
    }
    // The bytes after the last line end form a line too; when the file ends in a line end that
    // line is empty, since n - start is 0.
    shape.longestLine = std::max<qint64>(shape.longestLine, n - start);
    // The file's last line end ends the document, and is no break.
    shape.lines = ends + (start == n && n > 0 ? 0 : 1);
    return shape;
}

TextDocumentFile::PassedLimit TextDocumentFile::passedLimit(const QByteArray& bytes) {
    const Shape s = shape(bytes);
    const qint64 mostLines = textDocumentLineLimit();
    // Lines are checked first, so a file over both limits reports only its line count.
    if (s.lines > mostLines) return {PassedLimit::Lines, s.lines, mostLines};
    if (s.longestLine > kMaxTextLineBytes)
        return {PassedLimit::LineLength, s.longestLine, kMaxTextLineBytes};
    return {};
}

QString TextDocumentFile::openRefusal(const QByteArray& bytes) {
    const PassedLimit passed = passedLimit(bytes);
    switch (passed.which) {
    case PassedLimit::None:
        break;
    case PassedLimit::Lines:
        return QStringLiteral("The file has %1 lines; the most this program opens is %2.")
            .arg(passed.found)
            .arg(passed.most);
    case PassedLimit::LineLength:
        return QStringLiteral("The file has a line of %1 characters; the longest this program "
                              "opens is %2.")
            .arg(passed.found)
            .arg(passed.most);
    }
    // An empty string is what read takes as leave to open the file.
    return {};
}

QString TextDocumentFile::saveQuestion(const QByteArray& fileBytes) {
    const PassedLimit passed = passedLimit(fileBytes);
    switch (passed.which) {
    case PassedLimit::None:
        break;
    case PassedLimit::Lines:
        return QStringLiteral("The document has %1 lines; the most this program opens is %2, so "
                              "it will not open this file again.\nSave it anyway?")
            .arg(passed.found)
            .arg(passed.most);
    case PassedLimit::LineLength:
        return QStringLiteral("The document has a line of %1 characters; the longest this "
                              "program opens is %2, so it will not open this file again.\nSave "
                              "it anyway?")
            .arg(passed.found)
            .arg(passed.most);
    }
    return {};
}

qint64 TextDocumentFile::longestLine(const QByteArray& text) {
    const char* p = text.constData();
    const qsizetype n = text.size();
    qint64 longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n;) {
        const char* cr = static_cast<const char*>(memchr(p + i, CR, size_t(n - i)));
        if (!cr) break;
        const qsizetype at = cr - p;
        i = at + 1;
        // Only a CR directly followed by LF closes a line here; a lone CR stays inside the line
        // and counts in its length, so for "a" CR "b" CR LF "c" the result is 3.
        if (i < n && p[i] == LF) {
            longest = std::max<qint64>(longest, at - start);
            start = ++i;
        }
    }
    // The bytes after the last CR LF are the last line; an empty text gives 0.
    return std::max<qint64>(longest, n - start);
}

QString TextDocumentFile::longLineQuestion(const QByteArray& text) {
    const qint64 longest = longestLine(text);
    // A line of exactly kMaxResponsiveLineBytes asks nothing.
    if (longest <= kMaxResponsiveLineBytes) return {};
    return QStringLiteral("This document has a line of %1 characters; editing a line longer "
                          "than %2 characters is slow, up to a second a key.\r\nOpen it anyway?")
        .arg(longest)
        .arg(kMaxResponsiveLineBytes);
}

int TextDocumentFile::progressPercent(qint64 textLength, qint64 fileSize) {
    // A zero or negative file size gives 0 instead of dividing by zero.
    if (fileSize <= 0) return 0;
    // Same arithmetic as the figure has always been computed with: a double
    // quotient, then its integer part.
    return int(double(textLength) / double(fileSize) * 100.0);
}

QByteArray TextDocumentFile::decode(const QByteArray& bytes,
                                    const std::function<void(int percent)>& progress) {
    const qsizetype n = bytes.size();
    QByteArray out;
    // An empty file has no final CR LF to chop, so it returns before the chop.
    if (n == 0) return out;
    // Each lone CR grows by one byte when written as CR LF; the reserve makes room for growth up
    // to one byte in sixteen, plus the two bytes chopped at the end.
    out.reserve(n + n / 16 + 2);
    const char* p = bytes.constData();
    int lastPercent = -1;
    // The percentage counts output bytes, so lone CRs turned into CR LF can push it past 100; only
    // a changed percentage reaches the callback.
    auto lineDone = [&] {
        if (!progress) return;
        int percent = progressPercent(out.size(), n);
        if (percent != lastPercent) {
            lastPercent = percent;
            progress(percent);
        }
    };

    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < n) {
        const char* cr = static_cast<const char*>(memchr(p + i, CR, size_t(n - i)));
        if (!cr) break;
        qsizetype at = cr - p;
        out.append(p + lineStart, at - lineStart);
        out.append("\r\n", 2);
        i = at + 1;
        if (i < n && p[i] == LF) ++i; // CR LF: one line end
        lineStart = i;
        lineDone();
    }
    if (lineStart < n) {
        // A last line without a line end is read like any other.
        out.append(p + lineStart, n - lineStart);
        out.append("\r\n", 2);
        lineDone();
    }
    // Every line, the last included, was followed by CR LF; dropping the last pair gives "ab" CR
    // LF back as "ab", and "a" CR "b" as "a" CR LF "b".
    out.chop(2);
    return out;
}

TextDocumentFile::ReadResult TextDocumentFile::read(const QString& path,
                                                    const std::function<void(int)>& progress) {
    ReadResult r;
    FileBytes file = readFileBytes(path, documentOpenLimit(DocumentKind::Text));
    if (!file.ok) {
        r.error = file.error;
        return r;
    }
    // The limits are checked on the raw bytes, so a file over them is never decoded.
    r.error = openRefusal(file.bytes);
    if (!r.error.isEmpty()) return r;
    // The decoded text can outgrow the file; running out of memory becomes an error message
    // instead of ending the program.
    try {
        r.text = decode(file.bytes, progress);
    } catch (const std::bad_alloc&) {
        r.error = notEnoughMemoryMessage();
        return r;
    }
    // ok is set only here, so every early return leaves it false with error filled.
    r.ok = true;
    return r;
}

TextDocumentFile::WriteResult TextDocumentFile::write(const QString& path, const QByteArray& text) {
    WriteResult r;
    r.ok = saveFileBytes(path, encode(text), &r.error);
    return r;
}

} // namespace vorn
