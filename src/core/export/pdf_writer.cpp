/*
 * Lays a plain text out as a PDF in one Type 1 font, wrapping long lines and numbering the pages.
 * pdfGeometry turns the page setup into points, leading and counts of lines and characters.
 * textToPdf checks those and runs PdfBuilder, which writes the fixed objects, then each page with
 * its contents stream, then the catalog, the page tree and the cross-reference table built from
 * the offsets it recorded. convertToPdf reads the input file, converts it and saves the result
 * through saveFileBytes.
 */
#include "core/export/pdf_writer.h"

#include "core/base/legacy_number.h"
#include "core/base/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <vector>

namespace vorn {

namespace {

// Every line that store writes ends with this lone CR.
constexpr char kCr = '\r';
// A wrapped line is cut behind the last of these in the right half of a piece.
constexpr char kBreakChars[] = "*&^%$#,. ;<=>[])}!\"";
// Every object of the fixed part of the file has its number.
constexpr int kInfoObject = 1;
constexpr int kRootObject = 2;
constexpr int kPagesObject = 3;
constexpr int kFontObject = 4;
constexpr int kEncodingObject = 5;
constexpr int kResourcesObject = 6;
// Baseline of the page number, in points from the bottom of the page.
constexpr int kFooterY = 25;

QByteArray num(qint64 n) {
    return QByteArray::number(n);
}

// Shortest decimal form with a point, never the locale's separator.
QByteArray decimal(double v) {
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

// A value kept in 1/10000 units, in its shortest decimal form.
QByteArray fixed4(qint64 v) {
    QByteArray s = num(v / 10000);
    if (const qint64 frac = v % 10000) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(frac));
        QByteArray f(digits);
        while (f.endsWith('0'))
            f.chop(1);
        s += '.' + f;
    }
    return s;
}

bool isBreakChar(char c) {
    // Keeps strchr from matching the string's own terminator.
    return c != '\0' && std::strchr(kBreakChars, c) != nullptr;
}

// The name is written after /BaseFont / exactly as it is, so whitespace, control and non-ASCII
// bytes, the PDF delimiters, percent and hash are refused.
bool validFontName(const QByteArray& name) {
    if (name.isEmpty()) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::strchr("()<>[]{}/%#", c)) return false;
    }
    return true;
}

QByteArray trimBlanks(const QByteArray& s) {
    // Spaces only; tabs and form feeds are kept.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.mid(b, e - b);
}

// Writes the whole PDF into out_. build's order matters: writeInfo leaves objectCount_ at 6 before
// pages take numbers, and the catalog and page tree can be written only at the end, once
// pageObjects_ and pageCount_ are known.
class PdfBuilder {
public:
    PdfBuilder(const PdfGeometry& g, const PdfPageSetup& s, const PdfInfo& info,
               const QDateTime& created)
        : g_(g), setup_(s), info_(info), created_(created) {}

    QByteArray build(const QByteArray& text, int* pages) {
        // Room for the text and its operators at once, so that a large
        // document is not copied each time the output grows.
        out_.reserve(text.size() + text.size() / 4 + 64 * 1024);
        startPdf();
        writeInfo();
        writePages(text);
        endPdf();
        *pages = pageCount_;
        return std::move(out_);
    }

private:
    void store(const QByteArray& line) {
        out_ += line;
        out_ += kCr;
    }
    // Records the byte offset of object n for the xref table. offsets_ grows as needed, and any
    // number never begun keeps offset 0.
    void beginObject(int n) {
        if (qsizetype(offsets_.size()) <= n) offsets_.resize(n + 1, 0);
        offsets_[n] = out_.size();
        store(num(n) + " 0 obj");
    }

    void startPdf() {
        store("%PDF-1.2");
        store("%\xE2\xE3\xCF\xD3");
    }

    QByteArray creationDate() const {
        // Gives D:YYYYMMDDHHmmSS, with no time zone part.
        const QDate d = created_.date();
        const QTime t = created_.time();
        char s[32];
        std::snprintf(s, sizeof s, "D:%04d%02d%02d%02d%02d%02d", d.year(), d.month(), d.day(),
                      t.hour(), t.minute(), t.second());
        return s;
    }

    void writeInfo() {
        beginObject(kInfoObject);
        store("<<");
        store("/Author (" + escapePdfString(info_.author) + ")");
        store("/CreationDate (" + creationDate() + ")");
        store("/Creator (" + escapePdfString(info_.creator) + ")");
        store("/Producer (VORN)");
        store("/Title (" + escapePdfString(info_.title) + ")");
        store("/Subject (" + escapePdfString(info_.subject) + ")");
        store("/Keywords (" + escapePdfString(info_.keywords) + ")");
        store(">>");
        store("endobj");
        // The catalog and the page tree come last; their numbers are kept.
        objectCount_ = kFontObject;
        beginObject(kFontObject);
        store("<<");
        store("/Type /Font");
        store("/Subtype /Type1");
        store("/Name /F1");
        store("/Encoding " + num(kEncodingObject) + " 0 R");
        store("/BaseFont /" + setup_.fontName);
        store(">>");
        store("endobj");
        objectCount_ = kEncodingObject;
        beginObject(kEncodingObject);
        store("<<");
        store("/Type /Encoding");
        store("/BaseEncoding /WinAnsiEncoding");
        store(">>");
        store("endobj");
        objectCount_ = kResourcesObject;
        beginObject(kResourcesObject);
        store("<<");
        store("  /Font << /F1 " + num(kFontObject) + " 0 R >>");
        store("  /ProcSet [ /PDF /Text ]");
        store(">>");
        store("endobj");
    }

    void startPage() {
        // Writes the page object, then its contents. /Length names the next number, which endPage
        // writes once the stream's size is known. Nothing may begin an object between startPage
        // and endPage, or that number would no longer be the length object.
        const int page = ++objectCount_;
        beginObject(page);
        ++pageCount_;
        pageObjects_.push_back(page);
        store("<<");
        store("/Type /Page");
        store("/Parent " + num(kPagesObject) + " 0 R");
        store("/Resources " + num(kResourcesObject) + " 0 R");
        const int contents = ++objectCount_;
        store("/Contents " + num(contents) + " 0 R");
        store("/Rotate " + num(setup_.rotation));
        store(">>");
        store("endobj");
        beginObject(contents);
        store("<<");
        store("/Length " + num(contents + 1) + " 0 R");
        store(">>");
        // CR LF here: a lone CR after "stream" is not a valid end of line.
        out_ += "stream\r\n";
        // The length counts from here, just after the CR LF, through ET and its CR.
        streamStart_ = out_.size();
        store("BT");
        store("/F1 " + num(setup_.fontSize) + " Tf");
        // Text starts 50 points from the left and 40 below the top; TL sets the leading that every
        // T* uses.
        store("1 0 0 1 50 " + num(g_.pageHeight - 40) + " Tm");
        store(fixed4(g_.leading) + " TL");
    }

    void endPage() {
        store("ET");
        const qint64 streamEnd = out_.size();
        store("endstream");
        store("endobj");
        // This equals contents + 1 because nothing else has taken a number since startPage.
        beginObject(++objectCount_);
        store(num(streamEnd - streamStart_));
        store("endobj");
        lineCount_ = 0;
    }

    void pageFoot() {
        // Centred: on a 612-point page the number is placed at x 306, y 25.
        store("1 0 0 1 " + decimal(g_.pageWidth / 2.0) + " " + num(kFooterY) + " Tm");
        store("(" + num(pageCount_) + ") Tj");
        store("/F1 " + num(setup_.fontSize) + " Tf");
    }

    void pageBreak() {
        pageFoot();
        endPage();
        startPage();
    }

    void textLine(const char* s, qsizetype len) {
        // T* moves down one leading before Tj shows the string; s must already be escaped.
        out_ += "T* (";
        out_.append(s, len);
        out_ += "\r\n) Tj";
        out_ += kCr;
    }

    // Where a hard cut of `len` bytes from `pos` may fall without parting a
    // backslash from the character it escapes.
    static qsizetype escapeSafeCut(const QByteArray& l, qsizetype pos, qsizetype len) {
        // Steps over each backslash together with the byte it escapes. Example with len 4: a, b,
        // backslash, paren, c walks 0, 1, 2, 4 and keeps 4. For a, b, c, backslash, paren the walk
        // is 0, 1, 2, 3, 5, so the cut moves back to 3, before the backslash. A one-byte cut that
        // would split grows to 2.
        qsizetype j = pos;
        while (j < pos + len)
            j += l[j] == '\\' ? 2 : 1;
        if (j == pos + len) return len;
        return len > 1 ? len - 1 : len + 1;
    }

    void writeLine(const QByteArray& raw) {
        ++lineCount_;
        // The count rises before the check, and a line that holds a form feed always starts a new
        // page.
        if (lineCount_ >= g_.linesPerPage || raw.contains('\f')) pageBreak();
        // Escaping comes before measuring, so the limit counts the added backslashes, and every
        // cut has to respect them.
        const QByteArray l = trimBlanks(escapePdfString(raw));
        const qsizetype cpl = g_.charsPerLine;
        if (l.size() <= cpl) {
            textLine(l.constData(), l.size());
            return;
        }
        const qsizetype lastFormFeed = l.lastIndexOf('\f');
        qsizetype pos = 0;
        while (l.size() - pos > cpl) {
            qsizetype len = cpl;
            bool found = false;
            // Looks back over the right half of the piece, down to at least one byte, for a break
            // character, and cuts just after it. No break character is a backslash, so such a cut
            // never splits an escape. Example with 80 characters per line: a space at index 61
            // gives a 62-byte piece.
            for (qsizetype i = len; i >= std::max<qsizetype>(len / 2, 1); --i) {
                if (isBreakChar(l[pos + i - 1])) {
                    len = i;
                    found = true;
                    break;
                }
            }
            if (!found) len = escapeSafeCut(l, pos, len);
            textLine(l.constData() + pos, len);
            pos += len;
            ++lineCount_;
            // Each wrapped piece also counts as a line. A page break follows each piece while the
            // line's last form feed still lies at or after the start of the next piece.
            if (lineCount_ >= g_.linesPerPage || lastFormFeed >= pos) pageBreak();
        }
        ++lineCount_;
        textLine(l.constData() + pos, l.size() - pos);
    }

    void writePages(const QByteArray& text) {
        startPage();
        // writeLine increments before it checks, so the document's first line counts as 0 on the
        // first page.
        lineCount_ = -1;
        // Lines end at CR or CR LF; a lone LF belongs to the line.
        const qsizetype n = text.size();
        qsizetype start = 0;
        while (start < n) {
            // Lines end at CR, and an LF right after that CR is skipped. Example: a, CR, LF, b,
            // LF, c, CR gives the lines a and b-LF-c. A final CR adds no empty line, and an empty
            // text still makes one page that holds only its number.
            qsizetype end = text.indexOf('\r', start);
            if (end < 0) end = n;
            // fromRawData borrows text's bytes; the line is used only during this call.
            writeLine(QByteArray::fromRawData(text.constData() + start, end - start));
            start = end + 1;
            if (start < n && text[start] == '\n' && end < n) ++start;
        }
        // The last page gets its number here, because pageBreak numbers only the pages it closes.
        pageFoot();
        endPage();
    }

    void endPdf() {
        beginObject(kRootObject);
        store("<<");
        store("/Type /Catalog");
        store("/Pages " + num(kPagesObject) + " 0 R");
        store(">>");
        store("endobj");
        beginObject(kPagesObject);
        store("<<");
        store("/Type /Pages");
        store("/Count " + num(pageCount_));
        store("/MediaBox [ 0 0 " + num(g_.pageWidth) + " " + num(g_.pageHeight) + " ]");
        QByteArray kids = "/Kids [ ";
        for (int p : pageObjects_)
            kids += num(p) + " 0 R ";
        store(kids + "]");
        store(">>");
        store("endobj");

        // startxref must give this offset, where the xref keyword begins.
        const qint64 xref = out_.size();
        store("xref");
        store("0 " + num(objectCount_ + 1));
        // store adds the CR, which makes each entry 20 bytes, as the cross-reference format
        // requires.
        store("0000000000 65535 f ");
        char entry[32];
        for (int n = 1; n <= objectCount_; ++n) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n ",
                          static_cast<long long>(offsets_[n]));
            store(entry);
        }
        store("trailer");
        store("<<");
        store("/Size " + num(objectCount_ + 1));
        store("/Root " + num(kRootObject) + " 0 R");
        store("/Info " + num(kInfoObject) + " 0 R");
        store(">>");
        store("startxref");
        store(num(xref));
        store("%%EOF");
    }

    // These are references: the builder must not outlive the geometry, setup and info it was
    // given, and in textToPdf all three outlive it.
    const PdfGeometry& g_;
    const PdfPageSetup& setup_;
    const PdfInfo& info_;
    const QDateTime created_;
    QByteArray out_;
    std::vector<qint64> offsets_;
    std::vector<int> pageObjects_;
    int objectCount_ = 0;
    int pageCount_ = 0;
    int lineCount_ = 0;
    qint64 streamStart_ = 0;
};

} // namespace

QByteArray escapePdfString(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}

PdfGeometry pdfGeometry(const PdfPageSetup& s) {
    PdfGeometry g;
    if (s.fontSize <= 0) {
        g.error = QStringLiteral("The font size must be greater than 0.");
        return g;
    }
    // Example: 8.5 by 11 inches gives 612 by 792 points.
    const double w = roundHalfEven(double(s.widthInches) * 72);
    const double h = roundHalfEven(double(s.heightInches) * 72);
    if (!(w >= 1 && w <= kMaxPdfPagePoints && h >= 1 && h <= kMaxPdfPagePoints)) {
        g.error = QStringLiteral("The page size must be greater than 0 and at most 200 inches.");
        return g;
    }
    if (!validFontName(s.fontName)) {
        g.error = QStringLiteral("The font name is not a valid PDF font name.");
        return g;
    }
    g.pageWidth = int(w);
    g.pageHeight = int(h);
    // Leading is kept in 1/10000 points and is 1.2 times the font size: 120000 for 10 points. For
    // a page 792 points high, (792 - 72) * 10000 / 120000 gives 60 lines.
    g.leading = qint64(s.fontSize) * 12000;
    g.linesPerPage = int(roundHalfEven((g.pageHeight - 72) * 10000.0 / double(g.leading)));
    const QByteArray font = s.fontName.toLower();
    double cpl;
    // Font names are compared case-insensitively. Example at 612 points wide and size 10: Courier
    // gives 91.8, so 92; Arial gives 122.4, so 122; any other font gives 134.64, so 135
    // characters.
    if (font == "courier")
        cpl = g.pageWidth * 1.5 / s.fontSize;
    else if (font == "arial")
        cpl = double(g.pageWidth * 2) / s.fontSize;
    else
        cpl = g.pageWidth * 2.2 / s.fontSize;
    g.charsPerLine = int(roundHalfEven(cpl));
    // The geometry keeps its numbers even when this error is set, so callers must test error
    // first, as textToPdf does.
    if (g.linesPerPage < 1 || g.charsPerLine < 1)
        g.error = QStringLiteral("The page is too small for this font size.");
    return g;
}

PdfResult textToPdf(const QByteArray& text, const PdfPageSetup& setup, const PdfInfo& info,
                    const QDateTime& created) {
    PdfResult r;
    const PdfGeometry g = pdfGeometry(setup);
    if (!g.error.isEmpty()) {
        r.error = g.error;
        return r;
    }
    if (text.size() > kMaxPdfInputBytes) {
        // Shifting right by 20 turns the byte limit into whole mebibytes for the message.
        r.error = QStringLiteral("The text is too large to convert (more than %1 MB).")
                      .arg(kMaxPdfInputBytes >> 20);
        return r;
    }
    PdfBuilder builder(g, setup, info, created);
    r.bytes = builder.build(text, &r.pages);
    r.ok = true;
    return r;
}

bool pdfInputExists(const QString& path) {
    const QFileInfo fi(path);
    // An empty file counts as missing and so gets the message that it doesn't exist.
    return fi.isFile() && fi.size() > 0;
}

QString convertToPdf(const QString& inputPath, const QString& outputPath, const PdfPageSetup& setup,
                     const PdfInfo& info, const QDateTime& created, PdfFileFailure* file) {
    if (!pdfInputExists(inputPath)) return "The file '" + inputPath + "' doesn't exist.";
    QFile in(inputPath);
    // The size is checked before opening, so an oversized file is never read.
    if (in.size() > kMaxPdfInputBytes)
        return QStringLiteral("The file '%1' is too large to convert (more than %2 MB).")
            .arg(inputPath)
            .arg(kMaxPdfInputBytes >> 20);
    if (!in.open(QIODevice::ReadOnly)) {
        // The failure record marks a reading failure with false and a writing failure, below, with
        // true.
        if (file) *file = {false, inputPath, in.errorString()};
        return "The file '" + inputPath + "' cannot be read: " + in.errorString();
    }
    // Reads at most one byte past the limit: a file that grew after the size check reaches
    // textToPdf above the limit and is refused there instead of being cut short.
    const QByteArray text = in.read(kMaxPdfInputBytes + 1);
    in.close();
    const PdfResult r = textToPdf(text, setup, info, created);
    if (!r.ok) return r.error;
    QString error;
    if (!saveFileBytes(outputPath, r.bytes, &error)) {
        if (file) *file = {true, outputPath, error};
        return "The file '" + outputPath + "' could not be written: " + error;
    }
    // An empty message means success.
    return {};
}

} // namespace vorn
