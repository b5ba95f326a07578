#pragma once
// A textual document on disk (*.vnt): its text byte for byte, followed by one
// CR LF, with no header. Reading takes CR LF or a lone CR as a line end (a
// lone LF is an ordinary character), joins the lines with CR LF and drops the
// final CR LF, so what was written reads back exactly.

#include <QByteArray>
#include <QString>
#include <functional>

namespace vorn {

struct TextDocumentFile {
    // The file's bytes for a document text.
    static QByteArray encode(const QByteArray& text);

    // The document text of a file's bytes. `progress`, when given, is called
    // after a line is read with the length of the text so far (line ends
    // counted as two), only when the percentage of the file size shown
    // changes, so a large file costs a handful of calls.
    static QByteArray decode(const QByteArray& bytes,
                             const std::function<void(int percent)>& progress = {});

    // The document that a file's bytes read as: its lines (a line end, CR LF
    // or a lone CR, between two lines) and the length of its longest line.
    struct Shape {
        qint64 lines = 0;
        qint64 longestLine = 0;
    };
    static Shape shape(const QByteArray& bytes);
    // The open limit that a file's bytes pass, found before they are decoded:
    // more lines than textDocumentLineLimit() (kMaxTextDocumentLines), or a
    // line longer than kMaxTextLineBytes. Open refuses such a file and Save asks before
    // writing one, both from this one check.
    struct PassedLimit {
        enum Which { None, Lines, LineLength } which = None;
        qint64 found = 0; // the file's lines or its longest line
        qint64 most = 0;  // what the program opens
    };
    static PassedLimit passedLimit(const QByteArray& bytes);
    // Why a file is not opened; an empty string when it opens.
    static QString openRefusal(const QByteArray& bytes);
    // The question asked before a file is written that Open would refuse
    // (Yes writes it all the same); an empty string when it would open.
    static QString saveQuestion(const QByteArray& fileBytes);

    // The length of the longest line of a document text (bytes between CR LF
    // pairs; a lone CR or LF does not end a line in an edit box).
    static qint64 longestLine(const QByteArray& text);
    // The question asked before a text with a line over
    // kMaxResponsiveLineBytes goes into an edit box, or an empty string.
    static QString longLineQuestion(const QByteArray& text);

    // The progress figure shown while a file is read: the integer part of
    // (text length so far / file size x 100). Short last lines make it pass 100.
    static int progressPercent(qint64 textLength, qint64 fileSize);

    // Reads a regular file of at most kMaxTextDocumentBytes that openRefusal
    // does not refuse; a larger file, a FIFO or a device, or a file too
    // large for the memory left, is refused with the reason.
    struct ReadResult {
        bool ok = false;
        QByteArray text;
        QString error; // why the file could not be read
    };
    static ReadResult read(const QString& path,
                           const std::function<void(int percent)>& progress = {});

    struct WriteResult {
        bool ok = false;
        QString error; // why the file could not be written; the old file is intact
    };
    // Writes through a temporary file that replaces the target only once it is
    // complete, so a failed write never leaves a half-written document.
    static WriteResult write(const QString& path, const QByteArray& text);
};

} // namespace vorn
