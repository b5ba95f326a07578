#pragma once
// RTF writer of the rich-text box: a QTextDocument, or a range of it, as
// the RTF bytes that *.vng files hold. The same content always gives the
// same bytes, and what it writes reads back to the same content.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextFormat>

class QTextCharFormat;
class QTextDocument;

namespace vorn {

// Character set read from a font table entry that differs from the one the
// writer would give the face, kept so that a foreign file saves as it came:
// a QStringList {face, charset}, honoured only while the run keeps that face.
constexpr int kFontCharsetProperty = QTextFormat::UserProperty + 0x5201;

// The faces of the VORN family, written with the symbol character set.
bool isVornFace(const QString& face);

// A character format as the box and the file see it: every attribute
// resolved, the document's default font standing in for what is unset.
// The face is the name as stored, never the font Qt substitutes for it.
struct CharStyle {
    QString face;
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor color; // invalid: the automatic (default) text colour
};
CharStyle charStyle(const QTextCharFormat& format, const QTextDocument& doc);

// The font size a format is written with, in half-points (the document's
// font standing in where the format has none), as charStyle finds it.
int writtenHalfPoints(const QTextCharFormat& format, const QFont& documentFont);
// A picture's goal size as written for its shown size in pixels: in twips,
// kept to what reads back as given (a goal of 0 would read as none, the
// natural size, and readers take 32-bit numbers only).
qint64 writtenGoalTwips(double pixels);

// RTF of document positions [from, to); to = -1 means the end. Paragraph
// breaks inside the range are \par, and the text is closed by a final \par
// (the paragraph mark that readers drop at the end).
QByteArray writeRtf(const QTextDocument& doc, int from = 0, int to = -1);

} // namespace vorn
