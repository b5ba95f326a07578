// libFuzzer target for the HTML page writer on any text and look: the first
// bytes give the sizes, styles and colours, then a font name, then the text.
// The page's tags are only its own, the font name stays inside its
// attribute, and the text shows exactly as typed (entities read back, a
// "<br>" before each CR LF).
// Run with fuzz/run [seconds] html_page

#include "core/export/html_page.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace vorn;

namespace {

QByteArray unescaped(QByteArray s) {
    return s.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    HtmlLook look;
    double points;
    std::memcpy(&points, data, 8); // any double, NaN and infinities too
    look.pointSize = points;
    look.bold = data[8] & 1;
    look.italic = data[8] & 2;
    look.underline = data[8] & 4;
    look.strikeout = data[8] & 8;
    look.text = qRgb(data[9], data[10], data[11]);
    look.background = qRgb(data[11], data[9], data[10]);
    const QByteArray rest(reinterpret_cast<const char*>(data + 12), qsizetype(size - 12));
    const qsizetype cut = rest.indexOf('\0');
    look.fontName = cut < 0 ? QByteArray() : rest.left(cut);
    const QByteArray text = cut < 0 ? rest : rest.mid(cut + 1);

    const QByteArray page = htmlPage(text, look);
    const QByteArray faceStart = "<p><font face=\"";
    const qsizetype face = page.indexOf(faceStart);
    const qsizetype faceEnd = page.indexOf("\" size=\"", face);
    if (face < 0 || faceEnd < 0) std::abort();
    const QByteArray faceValue =
        page.mid(face + faceStart.size(), faceEnd - face - faceStart.size());
    if (faceValue.contains('"') || faceValue.contains('<') || faceValue.contains('>') ||
        unescaped(faceValue) != look.fontName)
        std::abort();
    const qsizetype body = page.indexOf('\n', faceEnd) + 1;
    QByteArray closing;
    if (look.bold) closing += "</b>";
    if (look.italic) closing += "</i>";
    if (look.underline) closing += "</u>";
    if (look.strikeout) closing += "</strike>";
    closing += "</font></p>\r\n</body>\r\n</html>";
    if (body <= 0 || !page.endsWith(closing)) std::abort();
    QByteArray shown = page.mid(body, page.size() - closing.size() - body);
    shown.replace("<br>\r\n", "\r\n");
    if (shown.contains('<') || shown.contains('>')) std::abort();
    const QByteArray expected = text.size() < 2 ? text + "\r\n" : text;
    if (unescaped(shown) != expected) std::abort();
    if (htmlPageFileBytes(text, look) != page + "\r\n") std::abort();
    return 0;
}
