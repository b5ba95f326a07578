// The PDF writer: a small document byte for byte, the geometry table, the
// line layout (wrapping, escapes, form feeds, page breaks), the refusals and
// the file's structure checked by hand and by qpdf and pdftotext where present.
#include "file_size_limit.h"
#include "test_bytes.h"

#include "core/export/pdf_writer.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace vorn;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// A fixed creation time makes the info dictionary, and so the whole file, the same on every run.
const QDateTime kCreated(QDate(2026, 3, 4), QTime(5, 6, 7));

// The default setup is Times-Roman 10 on an 8.5 x 11 inch page, as the byte-for-byte test shows.
PdfResult pdf(const QByteArray& text, PdfPageSetup setup = {}, const PdfInfo& info = {}) {
    return textToPdf(text, setup, info, kCreated);
}

// The text lines of all content streams, in order, and the page count.
QList<QByteArray> shownLines(const QByteArray& file) {
    QList<QByteArray> lines;
    qsizetype at = 0;
    // Each shown line starts after 'T* (' and ends before '\r\n) Tj\r', so the CR LF kept inside
    // each string is left out. Searching on from the previous end keeps the lines in file order
    // across pages.
    while ((at = file.indexOf("T* (", at)) >= 0) {
        const qsizetype end = file.indexOf("\r\n) Tj\r", at);
        lines.append(file.mid(at + 4, end - at - 4));
        at = end;
    }
    return lines;
}

// Checks what every reader relies on: line ends, object offsets, stream
// lengths and the cross-reference table. Returns the number of objects.
int checkStructure(const QByteArray& f) {
    EXPECT_TRUE(f.startsWith("%PDF-1.2\r%\xE2\xE3\xCF\xD3\r"));
    EXPECT_TRUE(f.endsWith("\r%%EOF\r"));
    // A LF only after "stream" and at the end of a shown string.
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] != '\n') continue;
        const bool afterStream = i >= 7 && f.mid(i - 7, 7) == "stream\r";
        // inText looks one byte back, so a LF passes only as the second byte of the '\r\n) Tj\r'
        // that closes a shown string.
        const bool inText = f.mid(i - 1, 7) == "\r\n) Tj\r";
        EXPECT_TRUE(afterStream || inText) << "LF at " << i;
        if (!afterStream && !inText) break;
    }
    // xref is the offset of the 'x' in the last xref keyword, and the number after startxref must
    // equal it.
    const qsizetype xref = f.lastIndexOf("\rxref\r") + 1;
    const qsizetype startxref = f.lastIndexOf("startxref\r") + 10;
    EXPECT_EQ(f.mid(startxref, f.indexOf('\r', startxref) - startxref).toLongLong(), xref);
    // 'xref\r' is followed by '0 N', and N, read after the two-byte '0 ', is the number of
    // entries, object 0 included.
    const qsizetype countAt = xref + 5;
    const int size = f.mid(countAt + 2, f.indexOf('\r', countAt) - countAt - 2).toInt();
    const qsizetype table = f.indexOf('\r', countAt) + 1;
    // Every entry is 20 bytes. Entry 0 is the free head, and entry n holds the 10-digit offset
    // where 'n 0 obj' starts.
    EXPECT_EQ(f.mid(table, 20), QByteArray("0000000000 65535 f \r"));
    for (int n = 1; n < size; ++n) {
        const QByteArray entry = f.mid(table + 20 * n, 20);
        EXPECT_TRUE(entry.endsWith(" 00000 n \r")) << n;
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(f.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\r")) << n;
    }
    EXPECT_EQ(f.mid(table + 20 * size, 8), QByteArray("trailer\r"));
    // Each stream's length object holds its byte count.
    static const QRegularExpression lengthRef("/Length (\\d+) 0 R\r>>\rstream\r\n");
    auto it = lengthRef.globalMatch(QString::fromLatin1(f));
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype start = m.capturedEnd();
        const qsizetype end = f.indexOf("endstream\r", start);
        const QByteArray obj = m.captured(1).toLatin1() + " 0 obj\r";
        // The object is looked up with a CR in front, so '9 0 obj' cannot match inside '19 0 obj'.
        const qsizetype at = f.indexOf("\r" + obj) + 1 + obj.size();
        EXPECT_EQ(f.mid(at, f.indexOf('\r', at) - at).toLongLong(), end - start);
    }
    // Object 0 is left out, so the result is the number of real objects.
    return size - 1;
}

bool tool(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// qpdf --check and pdftotext, each when present. Returns pdftotext's text.
QString checkWithTools(const QString& path) {
    // Each tool is used only if it is found on the path. qpdf must exit with 0 and report no
    // syntax or stream encoding errors.
    if (tool("qpdf")) {
        QProcess p;
        p.start("qpdf", {"--check", path});
        p.waitForFinished(60000);
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << out.constData();
        EXPECT_TRUE(out.contains("No syntax or stream encoding errors")) << out.constData();
    }
    if (!tool("pdftotext")) return {};
    QProcess p;
    // With -enc Latin1, Latin-1 bytes in the text come back unchanged through fromLatin1.
    p.start("pdftotext", {"-layout", "-enc", "Latin1", path, "-"});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromLatin1(p.readAllStandardOutput());
}

} // namespace

TEST(PdfWriter, SmallDocumentByteForByte) {
    // Info strings are escaped the same way as shown text: '(x)' becomes '\(x\)', and a backslash
    // is doubled.
    const PdfInfo info{"Me (x)", "VORN", "k", "s", "T\\"};
    const PdfResult r = pdf("Hello (world)\r\n\r\nx\\y", {}, info);
    ASSERT_TRUE(r.ok);
    // Objects 1 to 6 are the info, catalog, page tree, font, encoding and resources. Each page
    // adds a page object, its content stream and the stream's length, here 7, 8 and 9. Text starts
    // at 50, 752 with a leading of 12, each line string keeps its CR LF, and the page number
    // stands at 306, half the 612-point width, at height 25. The stream holds 127 bytes.
    const QByteArray expected =
        "%PDF-1.2\r%\xe2\xe3\xcf\xd3\r"
        "1 0 obj\r<<\r/Author (Me \\(x\\))\r/CreationDate (D:20260304050607)\r/Creator (VORN)\r"
        "/Producer (VORN)\r/Title (T\\\\)\r/Subject (s)\r/Keywords (k)\r>>\rendobj\r"
        "4 0 obj\r<<\r/Type /Font\r/Subtype /Type1\r/Name /F1\r/Encoding 5 0 R\r"
        "/BaseFont /Times-Roman\r>>\rendobj\r"
        "5 0 obj\r<<\r/Type /Encoding\r/BaseEncoding /WinAnsiEncoding\r>>\rendobj\r"
        "6 0 obj\r<<\r  /Font << /F1 4 0 R >>\r  /ProcSet [ /PDF /Text ]\r>>\rendobj\r"
        "7 0 obj\r<<\r/Type /Page\r/Parent 3 0 R\r/Resources 6 0 R\r/Contents 8 0 R\r"
        "/Rotate 0\r>>\rendobj\r"
        "8 0 obj\r<<\r/Length 9 0 R\r>>\rstream\r\n"
        "BT\r/F1 10 Tf\r1 0 0 1 50 752 Tm\r12 TL\r"
        "T* (Hello \\(world\\)\r\n) Tj\rT* (\r\n) Tj\rT* (x\\\\y\r\n) Tj\r"
        "1 0 0 1 306 25 Tm\r(1) Tj\r/F1 10 Tf\rET\rendstream\rendobj\r"
        "9 0 obj\r127\rendobj\r"
        "2 0 obj\r<<\r/Type /Catalog\r/Pages 3 0 R\r>>\rendobj\r"
        "3 0 obj\r<<\r/Type /Pages\r/Count 1\r/MediaBox [ 0 0 612 792 ]\r/Kids [ 7 0 R ]\r>>\r"
        "endobj\r"
        "xref\r0 10\r0000000000 65535 f \r0000000015 00000 n \r0000000687 00000 n \r"
        "0000000736 00000 n \r0000000161 00000 n \r0000000259 00000 n \r0000000327 00000 n \r"
        "0000000398 00000 n \r0000000488 00000 n \r0000000668 00000 n \r"
        "trailer\r<<\r/Size 10\r/Root 2 0 R\r/Info 1 0 R\r>>\rstartxref\r821\r%%EOF\r";
    EXPECT_EQ(r.bytes, expected);
    EXPECT_EQ(checkStructure(r.bytes), 9);
    EXPECT_EQ(r.pages, 1);
}

TEST(PdfWriter, GeometryOfPageAndFontSizes) {
    struct Row {
        float w, h;
        int size, lines, courier, arial, other;
        QByteArray leading;
    };
    // The leading is 1.2 times the font size (8 gives 9.6, 14 gives 16.8, 20 gives 24). A taller
    // page gives more lines (78 instead of 60 at size 10) but the same characters per line, and
    // each font has its own characters per line.
    const Row rows[] = {
        {8.5f, 11, 10, 60, 92, 122, 135, "12"}, {8.5f, 11, 8, 75, 115, 153, 168, "9.6"},
        {8.5f, 11, 14, 43, 66, 87, 96, "16.8"}, {8.5f, 14, 10, 78, 92, 122, 135, "12"},
        {14, 11, 20, 30, 76, 101, 111, "24"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        const int cpl[] = {row.courier, row.arial, row.other};
        const char* fonts[] = {"Courier", "Arial", "Times-Roman"};
        for (int f = 0; f < 3; ++f) {
            const PdfGeometry g = pdfGeometry({fonts[f], row.size, 0, row.w, row.h});
            EXPECT_TRUE(g.error.isEmpty());
            EXPECT_EQ(g.linesPerPage, row.lines);
            EXPECT_EQ(g.charsPerLine, cpl[f]) << fonts[f];
        }
        // Only Courier is written to a file. Its MediaBox is the page size times 72, rounded, so
        // 8.5 inches give 612 points.
        const PdfResult r = pdf("x", {"Courier", row.size, 0, row.w, row.h});
        EXPECT_TRUE(r.bytes.contains("\r" + row.leading + " TL\r"));
        EXPECT_TRUE(r.bytes.contains("/MediaBox [ 0 0 " + QByteArray::number(qRound(row.w * 72)) +
                                     " " + QByteArray::number(qRound(row.h * 72)) + " ]"));
    }
}

TEST(PdfWriter, FontAndRotationOnEveryPage) {
    // The form feed makes two pages, with Courier 12, rotation 270 and a 14 x 11 inch page.
    const PdfResult r = pdf("a\fb", {"Courier", 12, 270, 14, 11});
    EXPECT_EQ(r.pages, 2);
    EXPECT_EQ(r.bytes.count("/Rotate 270\r"), 2);
    EXPECT_EQ(r.bytes.count("/F1 12 Tf\r"), 4); // the start and the foot of each page
    EXPECT_TRUE(r.bytes.contains("/BaseFont /Courier\r"));
    // The page number on page 2 stands at 504, half of 14 x 72 = 1008 points.
    EXPECT_TRUE(r.bytes.contains("1 0 0 1 504 25 Tm\r(2) Tj"));
}

TEST(PdfWriter, NumbersUseAPointWhateverTheLocale) {
    // The German locale, which writes a comma, is set only around the conversion and restored
    // before the checks.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 8.26 inches are 595 points: the page number stands at 297.5.
    const PdfResult r = pdf("x", {"Times-Roman", 8, 0, 8.26f, 11});
    QLocale::setDefault(old);
    EXPECT_TRUE(r.bytes.contains("\r9.6 TL\r"));
    // Both numbers must use a point even though the default locale was German.
    EXPECT_TRUE(r.bytes.contains("\r1 0 0 1 297.5 25 Tm\r"));
}

TEST(PdfWriter, LinesWrapAtBreakCharactersOrHard) {
    // Courier 10 on 8.5 x 11: 92 characters per line, 60 lines per page.
    const PdfPageSetup courier{"Courier", 10, 0, 8.5f, 11};
    const QByteArray x92(92, 'x');
    struct Case {
        const char* name;
        QByteArray line;
        QList<QByteArray> shown;
    };
    // With 92 characters per line, a blank, a comma or an escaped ')' ends a line when it falls at
    // index 45 or later, counting from 0. Earlier break characters are ignored, and the line is
    // then cut hard at 92. Example: with 44 'a', the comma is at index 44, so the first line takes
    // 44 + 1 + 47 = 92 characters.
    const Case cases[] = {
        {"exactly the width", x92, {x92}},
        {"one more is cut hard", x92 + "y", {x92, "y"}},
        {"blank in the right half",
         QByteArray(60, 'a') + " " + QByteArray(40, 'b'),
         {QByteArray(60, 'a') + " ", QByteArray(40, 'b')}},
        {"break exactly at half",
         QByteArray(45, 'a') + "," + QByteArray(60, 'b'),
         {QByteArray(45, 'a') + ",", QByteArray(60, 'b')}},
        {"break left of half is not used",
         QByteArray(44, 'a') + "," + QByteArray(60, 'b'),
         {QByteArray(44, 'a') + "," + QByteArray(47, 'b'), QByteArray(13, 'b')}},
        {"blanks trimmed, tabs kept", "   \ta b\t  ", {"\ta b\t"}},
        {"parentheses and backslash escaped", "a (b) c\\", {"a \\(b\\) c\\\\"}},
        // A hard cut that would fall between a backslash and what it escapes
        // comes one character earlier.
        {"hard cut keeps an escape whole",
         QByteArray(91, 'x') + "(" + "yy",
         {QByteArray(91, 'x'), "\\(yy"}},
        {"escaped closing parenthesis is a break",
         QByteArray(80, 'x') + ")" + QByteArray(20, 'y'),
         {QByteArray(80, 'x') + "\\)", QByteArray(20, 'y')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is one line ending in CR LF, and shownLines strips the CR LF that each string
        // keeps.
        const PdfResult r = pdf(c.line + "\r\n", courier);
        EXPECT_EQ(shownLines(r.bytes), c.shown);
        EXPECT_EQ(r.pages, 1);
    }
}

TEST(PdfWriter, PagesBreakAfterTheLastLineAndOnFormFeeds) {
    QByteArray sixtyOne;
    for (int i = 1; i <= 61; ++i)
        sixtyOne += "line " + QByteArray::number(i) + "\r\n";
    PdfResult r = pdf(sixtyOne);
    EXPECT_EQ(r.pages, 2);
    const qsizetype secondPage = r.bytes.indexOf("10 0 obj\r<<\r/Type /Page");
    ASSERT_GT(secondPage, 0);
    EXPECT_LT(r.bytes.indexOf("(line 60"), secondPage);
    EXPECT_GT(r.bytes.indexOf("(line 61"), secondPage);
    EXPECT_TRUE(r.bytes.contains("/Kids [ 7 0 R 10 0 R ]"));
    EXPECT_EQ(checkStructure(r.bytes), 6 + 3 * 2);

    // A form feed starts a new page before its line and stays in the text.
    r = pdf("one\r\ntw\fo\r\nthree");
    // The form feed stays inside the shown string 'tw\fo', which comes after page 2's object.
    EXPECT_EQ(r.pages, 2);
    EXPECT_GT(r.bytes.indexOf("T* (tw\fo"), r.bytes.indexOf("10 0 obj"));
    // An empty line, as an empty document gives, is one page with one empty line.
    r = pdf("\r\n");
    EXPECT_EQ(shownLines(r.bytes), QList<QByteArray>{""});
    // Even a page holding one empty line gets a page number.
    EXPECT_TRUE(r.bytes.contains("(1) Tj"));
}

TEST(PdfWriter, TablesGrowPastFiveThousandObjects) {
    // 1700 form feeds give 1701 pages and 6 + 3 x 1701 = 5109 objects, so the object and offset
    // tables must grow past 5000 entries.
    const PdfResult r = pdf(QByteArray("\f\r\n").repeated(1700));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pages, 1701);
    EXPECT_EQ(checkStructure(r.bytes), 6 + 3 * 1701);
}

TEST(PdfWriter, SizesThatCannotBeLaidOutAreRefused) {
    struct Case {
        PdfPageSetup setup;
        const char* message;
    };
    // Size 2000 on 8.5 inches leaves no character per line, and a page 1 inch high leaves no line.
    // 'Times Roman' contains a blank, so it is refused as a PDF font name.
    const Case cases[] = {
        {{"Times-Roman", 0, 0, 8.5f, 11}, "The font size must be greater than 0."},
        {{"Times-Roman", -4, 0, 8.5f, 11}, "The font size must be greater than 0."},
        {{"Times-Roman", 10, 0, 0, 11},
         "The page size must be greater than 0 and at most 200 inches."},
        {{"Times-Roman", 10, 0, 8.5f, -1},
         "The page size must be greater than 0 and at most 200 inches."},
        {{"Times-Roman", 10, 0, 1e9f, 11},
         "The page size must be greater than 0 and at most 200 inches."},
        {{"Courier", 10, 0, 8.5f, 1}, "The page is too small for this font size."},     // no line
        {{"Courier", 2000, 0, 8.5f, 200}, "The page is too small for this font size."}, // 0 chars
        {{"Times Roman", 10, 0, 8.5f, 11}, "The font name is not a valid PDF font name."},
    };
    QTemporaryDir dir;
    const QString input = dir.path() + "/in.txt";
    const QString output = dir.path() + "/out.pdf";
    writeFile(input, "text\r\n");
    // The output already holds 'old', and a refused conversion must leave it untouched.
    writeFile(output, "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const PdfResult r = pdf("text", c.setup);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.message);
        // convertToPdf returns the same message as textToPdf, and an empty string means success,
        // as the later tests show.
        EXPECT_EQ(convertToPdf(input, output, c.setup, {}, kCreated), c.message);
        EXPECT_EQ(readFile(output), QByteArray("old"));
    }
}

TEST(PdfWriter, ConvertsAFileAndReportsFailures) {
    QTemporaryDir dir;
    const QString input = dir.path() + "/in.txt";
    const QString output = dir.path() + "/out.pdf";
    // A missing input file and an empty one are reported alike, and no output is created.
    EXPECT_EQ(convertToPdf(input, output, {}, {}, kCreated),
              "The file '" + input + "' doesn't exist.");
    writeFile(input, "");
    EXPECT_EQ(convertToPdf(input, output, {}, {}, kCreated),
              "The file '" + input + "' doesn't exist.");
    EXPECT_FALSE(QFile::exists(output));

    // A second conversion replaces the first file whole.
    writeFile(output, QByteArray(100000, 'o'));
    writeFile(input, "Caf\xE9 (1)\r\nsecond line\r\n");
    EXPECT_EQ(convertToPdf(input, output, {}, {}, kCreated), QString());
    EXPECT_EQ(readFile(output), pdf("Caf\xE9 (1)\r\nsecond line\r\n").bytes);
    const QString text = checkWithTools(output);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QString::fromLatin1("Caf\xE9 (1)"))) << text.toStdString();
        EXPECT_TRUE(text.contains("second line"));
    }

    // A write that fails leaves no partial file and says why.
    const QString missing = dir.path() + "/missing/out.pdf";
    EXPECT_TRUE(convertToPdf(input, missing, {}, {}, kCreated)
                    .startsWith("The file '" + missing + "' could not be written: "));
    EXPECT_FALSE(QFile::exists(missing));
    {
        // Inside this block a file size limit of 500 is in force, and the conversion must fail
        // with the system's text for EFBIG.
        vorn::test::FileSizeLimit limit(500);
        EXPECT_TRUE(convertToPdf(input, output, {}, {}, kCreated)
                        .endsWith(": " + QString::fromLocal8Bit(std::strerror(EFBIG))));
    }
    // The failed conversion leaves the earlier output as it was.
    EXPECT_EQ(readFile(output), pdf("Caf\xE9 (1)\r\nsecond line\r\n").bytes);
}

TEST(PdfWriter, ToolsReadLongWrappedMultiPageText) {
    // Each step of i % 7 adds 40 'w', up to 240, so many lines wrap. The parentheses and the
    // backslash in every line exercise escaping.
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += "Line " + QByteArray::number(i) + " (with parentheses) and a back\\slash; " +
                QByteArray(i % 7 * 40, 'w') + " end" + QByteArray::number(i) + "\r\n";
    QTemporaryDir dir;
    const QString input = dir.path() + "/in.txt";
    const QString output = dir.path() + "/out.pdf";
    writeFile(input, text);
    for (const char* font : {"Courier", "Times-Roman", "Arial"}) {
        SCOPED_TRACE(font);
        // Font size 8, rotation 90 and an 8.5 x 14 inch page are used for each of the three fonts.
        ASSERT_EQ(convertToPdf(input, output, {font, 8, 90, 8.5f, 14}, {}, kCreated), QString());
        checkStructure(readFile(output));
        const QString shown = checkWithTools(output);
        // Without pdftotext there is no text to check.
        if (shown.isEmpty()) continue;
        EXPECT_TRUE(shown.contains("Line 0 (with parentheses) and a back\\slash;"));
        // The estimate of the line width fits the fixed-pitch font only: the
        // others may run past the right edge, where pdftotext does not look.
        if (QByteArray(font) == "Courier") {
            EXPECT_TRUE(shown.contains("end299"));
        }
    }
}
