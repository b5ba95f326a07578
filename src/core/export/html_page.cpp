/*
 * Builds a small HTML page that shows the document in the edit box's font, style and colours.
 * htmlPage counts how much escaping and line breaks will add, reserves the page once, writes the
 * font and style tags, then copies the text span by span with a br tag at each CR LF.
 * htmlPageFileBytes adds one final CR LF.
 */
#include "core/export/html_page.h"

#include <cmath>
#include <cstdio>

namespace vorn {

namespace {

const QByteArray kCrLf = "\r\n";

// Text to show as typed: markup characters become entities.
void appendEscaped(QByteArray& out, const char* s, qsizetype n, bool attribute) {
    for (qsizetype i = 0; i < n; ++i) {
        switch (s[i]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += s[i];
        }
    }
}

} // namespace

double screenPointSize(double points) {
    // Example: 10 points is 13.33 pixels, rounded to 13 pixels, which is 9.75 points.
    return std::round(points * 96.0 / 72.0) * 72.0 / 96.0;
}

int htmlFontSize(double s) {
    // The thresholds sit on screen sizes, so 9.75 maps to 2 and 12 maps to 3.
    if (s <= 8.25) return 1;
    if (s <= 9.75) return 2;
    if (s <= 12) return 3;
    if (s <= 14.25) return 4;
    if (s <= 18) return 5;
    if (s <= 24) return 6;
    return 7;
}

QByteArray htmlColour(QRgb c) {
    char s[8];
    // Eight bytes hold the hash sign, six digits and the terminating NUL.
    std::snprintf(s, sizeof s, "#%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
    return s;
}

QByteArray htmlPage(const QByteArray& document, const HtmlLook& look) {
    QByteArray text = document;
    // Example: a becomes a followed by CR LF, and an empty text becomes CR LF alone, so the page
    // always has a line.
    if (text.size() < 2) text += kCrLf;

    // The page's size is known before it is built: one allocation, however
    // large the document.
    qsizetype extra = 0;
    // Extra bytes per character: &amp; adds 4, and &lt; or &gt; adds 3. A CR LF adds 4 because the
    // br tag goes in front of the pair, which is written again. Body quotes are not escaped and
    // add nothing.
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '&':
            extra += 4;
            break;
        case '<':
        case '>':
            extra += 3;
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') extra += 4; // <br>
            break;
        }
    }
    QByteArray page;
    page.reserve(text.size() + extra + 512 + 2 * look.fontName.size() * 6);
    page += "<html>" + kCrLf;
    // The text is Windows-1252 bytes; without this a browser may guess
    // another set and ask the faces for other characters.
    page += "<head><meta charset=\"windows-1252\"></head>" + kCrLf;
    page += "<body text=\"" + htmlColour(look.text) + "\" bgcolor=\"" +
            htmlColour(look.background) + "\">" + kCrLf;
    page += "<p><font face=\"";
    appendEscaped(page, look.fontName.constData(), look.fontName.size(), true);
    page +=
        "\" size=\"" + QByteArray::number(htmlFontSize(screenPointSize(look.pointSize))) + "\">";
    // Opened as strike, u, i, b and closed in the reverse order below, so the tags nest.
    if (look.strikeout) page += "<strike>";
    if (look.underline) page += "<u>";
    if (look.italic) page += "<i>";
    if (look.bold) page += "<b>";
    page += kCrLf;

    qsizetype start = 0;
    // Each CR LF is left out of the copied span and written again after the br tag; a lone CR or
    // LF stays in the text.
    for (;;) {
        const qsizetype at = text.indexOf(kCrLf, start);
        if (at < 0) break;
        appendEscaped(page, text.constData() + start, at - start, false);
        page += "<br>" + kCrLf;
        start = at + 2;
    }
    appendEscaped(page, text.constData() + start, text.size() - start, false);

    if (look.bold) page += "</b>";
    if (look.italic) page += "</i>";
    if (look.underline) page += "</u>";
    if (look.strikeout) page += "</strike>";
    page += "</font></p>" + kCrLf + "</body>" + kCrLf + "</html>";
    return page;
}

QByteArray htmlPageFileBytes(const QByteArray& text, const HtmlLook& look) {
    QByteArray page = htmlPage(text, look);
    page += kCrLf; // within the room reserved for the page
    return page;
}

} // namespace vorn
