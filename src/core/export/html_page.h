#pragma once
// The textual document as a small HTML page in the edit box's own font,
// size, style and colours. The text keeps its bytes (Windows-1252, which the
// page declares) and its lines; "&", "<" and ">" are escaped so the text shows as typed.

#include <QByteArray>
#include <QRgb>

namespace vorn {

struct HtmlLook {
    QByteArray fontName = "VORN"; // Windows-1252
    double pointSize = 12;        // as set; rounded to screen pixels here
    bool bold = false, italic = false, underline = false, strikeout = false;
    QRgb text = qRgb(0, 0, 0);
    QRgb background = qRgb(255, 255, 255);
};

// A font size as a 96-dpi screen shows it: whole pixels back in points
// (8 -> 8.25, 10 -> 9.75, 12 -> 12).
double screenPointSize(double points);
// The HTML size 1 to 7 of a size on the screen.
int htmlFontSize(double screenPoints);
// "#RRGGBB", upper-case hexadecimal.
QByteArray htmlColour(QRgb colour);

// The page for a non-empty text; a text shorter than two characters gets
// CR LF first. Every CR LF of the text gets "<br>" in front of it.
QByteArray htmlPage(const QByteArray& text, const HtmlLook& look);
// The bytes of the page's file: the page, then CR LF.
QByteArray htmlPageFileBytes(const QByteArray& text, const HtmlLook& look);

} // namespace vorn
