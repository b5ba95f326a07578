#pragma once
// A plain text as a PDF 1.2 file: one standard Type1 font with the Windows
// character set, a fixed-pitch estimate of the characters per line, lines
// wrapped at break characters, a form feed starting a new page, and the page
// number at the foot of every page. Every line of the file ends with a lone
// CR, except that the keyword "stream" is followed by CR LF as readers
// require. Text bytes go into the file unchanged apart from string escapes.

#include "core/base/limits.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vorn {

// kMaxPdfInputBytes and kMaxPdfPagePoints: core/base/limits.h.

struct PdfInfo {
    QByteArray author, creator, keywords, subject, title; // Windows-1252
};

struct PdfPageSetup {
    QByteArray fontName = "Times-Roman"; // a standard Type1 font name
    int fontSize = 10;                   // points
    int rotation = 0;                    // degrees, written as given
    float widthInches = 8.5f;
    float heightInches = 11.0f;
};

// The layout that a setup gives; `error` is set when it cannot be laid out
// (a size of 0 or less, a page too small for one line or one character).
struct PdfGeometry {
    int pageWidth = 0, pageHeight = 0; // points
    int linesPerPage = 0, charsPerLine = 0;
    qint64 leading = 0; // 1/10000 point: the font size x 1.2
    QString error;
};
PdfGeometry pdfGeometry(const PdfPageSetup& setup);

struct PdfResult {
    bool ok = false;
    QByteArray bytes; // the whole file
    int pages = 0;
    QString error;
};
// Lays the text out and returns the file's bytes. Lines end at CR or CR LF.
PdfResult textToPdf(const QByteArray& text, const PdfPageSetup& setup, const PdfInfo& info,
                    const QDateTime& created);

// A text file whose name exists and holds at least one byte.
bool pdfInputExists(const QString& path);

// A file the conversion could not read or write, with the system's reason,
// for the windows' one message about such files.
struct PdfFileFailure {
    bool writing = false;
    QString path, reason;
};
// Converts the text file at inputPath into a PDF file at outputPath, written
// atomically (a failure leaves any old file whole). Returns the message to
// show on failure, an empty string on success; `file`, when given, is
// filled when the failure is a file that could not be read or written.
QString convertToPdf(const QString& inputPath, const QString& outputPath, const PdfPageSetup& setup,
                     const PdfInfo& info, const QDateTime& created, PdfFileFailure* file = nullptr);

// A PDF literal string's content: backslash, "(" and ")" escaped.
QByteArray escapePdfString(const QByteArray& text);

} // namespace vorn
