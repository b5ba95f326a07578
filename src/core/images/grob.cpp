/*
 * Reads and writes ASCII GROB text. readGrob finds the keyword, cuts the width and height fields
 * by scanning for blanks at fixed 1-based positions, checks them, then fills a white box with
 * black from the hex digits, stride pixels per row. Its status moves from NoKeyword to Unreadable,
 * then to TooTall or Ok, as each check passes. encodeGrob samples a scaled canvas into a header
 * and rows of the same stride.
 */
#include "core/images/grob.h"

#include "core/base/legacy_number.h"
#include "core/images/graphic_cell.h"

#include <cmath>
#include <string_view>

namespace vorn {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// A header field as a whole number of 0 or more, or -1.
int64_t fieldValue(const QByteArray& field) {
    const std::optional<double> v =
        parseNumber(std::string_view(field.constData(), size_t(field.size())));
    // Fractions and negatives are refused, so "12.5" gives -1.
    if (!v || *v < 0 || *v != std::floor(*v)) return -1;
    // Any width above the screen reads the same way; keep the value in range.
    return *v > 1e15 ? int64_t(1e15) : int64_t(*v);
}

} // namespace

int grobStride(int64_t width) {
    // For example, 0 gives 8, 9 gives 16, and 131 gives 136.
    if (width > 128) return kGrobWideStride;
    if (width <= 8) return 8;
    return int((width + 7) / 8 * 8);
}

GrobPicture readGrob(const QByteArray& text) {
    GrobPicture out;
    const qsizetype n = text.size();
    const qsizetype keyword = text.indexOf("GROB");
    if (keyword < 0) return out;
    // Once the keyword is found, any later failure reports Unreadable, not NoKeyword.
    out.status = GrobStatus::Unreadable;

    // Positions below are 1-based, as the header's position limit counts them.
    auto at = [&](qsizetype pos) { return pos >= 1 && pos <= n ? text[pos - 1] : '\0'; };
    auto piece = [&](qsizetype from, qsizetype to) {
        to = std::min(to, n);
        return from > to ? QByteArray() : text.mid(from - 1, to - from + 1);
    };
    // keyword is 0-based, so keyword + 1 is its 1-based position and + 4 passes the letters. For
    // "GROB 131 64 ...", sep is 5, the blank, e1 is 8 and e2 is 11, which gives " 131" and " 64".
    const qsizetype sep = keyword + 1 + 4; // the separator after the keyword
    // A field with no blank inside the scan runs to position kGrobHeaderScanEnd.
    qsizetype e1 = kGrobHeaderScanEnd;
    for (qsizetype i = sep + 1; i <= kGrobHeaderScanEnd; ++i)
        if (at(i) == ' ') {
            e1 = i - 1;
            break;
        }
    // Here the keyword starts so late that the scan loop never ran.
    if (e1 < sep) return out; // the keyword itself lies past the scan's end
    qsizetype e2 = kGrobHeaderScanEnd;
    for (qsizetype i = e1 + 2; i <= kGrobHeaderScanEnd; ++i)
        if (at(i) == ' ') {
            e2 = i - 1;
            break;
        }
    out.widthText = piece(sep, e1);
    out.heightText = piece(e1 + 1, e2);

    out.width = fieldValue(out.widthText);
    out.height = fieldValue(out.heightText);
    if (out.width < 0 || out.height < 0) return out;
    out.tooWide = out.width > kGrobScreenWidth;
    out.stride = grobStride(out.width);
    if (out.height > kMaxGrobRows) {
        out.status = GrobStatus::TooTall;
        return out;
    }
    out.status = GrobStatus::Ok;
    const int boxW = out.boxWidth(), boxH = int(out.height);
    if (boxH == 0) return out;
    out.image = QImage(boxW, boxH, QImage::Format_RGB32);
    out.image.fill(kWhite);

    const char* d = text.constData();
    int x = 0, y = 0;
    // The 0-based index e2 is 1-based position e2 + 1, the blank after the height, so the data
    // starts right after the header. Only digits count from there.
    for (qsizetype i = std::max<qsizetype>(e2, 0); i < n && y < boxH; ++i) {
        const int v = cellDigitValue(d[i]);
        if (v < 0) continue;
        auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int k = 0; k < 4; ++k)
            if ((v & (1 << k)) && x + k < boxW) line[x + k] = kBlack;
        x += 4;
        // Each row takes stride / 4 digits. Width 131 uses 34 digits before x reaches 136.
        if (x >= out.stride) {
            x = 0;
            ++y;
        }
    }
    return out;
}

QString grobSizeText(const GrobPicture& picture) {
    return "(" + QString::fromLatin1(picture.widthText) + " x " +
           QString::fromLatin1(picture.heightText) + " ) ";
}

GrobEncoding encodeGrob(const QImage& canvas, int width, int height, int scale,
                        const GrobProgress& progress) {
    GrobEncoding out;
    // The header holds the size minus one. For 132 x 65 this gives w 131, h 64 and stride 136,
    // which is 34 digits per row.
    const int w = std::max(0, width - 1), h = std::max(0, height - 1);
    const int stride = grobStride(w);
    const QImage image = canvas.convertToFormat(QImage::Format_ARGB32);
    scale = std::max(1, scale);
    // The clamp keeps the reads inside the canvas. Rows past usableH and columns past usableW
    // encode as clear.
    const int usableW = std::min<int64_t>(w, image.width() / scale);
    const int usableH = std::min<int64_t>(h, image.height() / scale);

    QByteArray& s = out.text;
    s = "  GROB " + QByteArray::number(w) + ' ' + QByteArray::number(h) + ' ';
    const qsizetype head = s.size();
    // The buffer is sized once, and each row writes exactly stride / 4 digits into it.
    s.resize(head + qsizetype(h) * (stride / 4));
    char* p = s.data() + head;
    for (int y = 0; y < h; ++y) {
        const QRgb* line =
            y < usableH ? reinterpret_cast<const QRgb*>(image.constScanLine(y * scale)) : nullptr;
        for (int x = 0; x < stride; x += 4) {
            int v = 0;
            if (line)
                for (int k = 0; k < 4; ++k)
                    if (x + k < usableW && line[(x + k) * scale] == kBlack) v |= 1 << k;
            *p++ = cellDigit(v);
        }
        // A stop discards all text encoded so far.
        if (progress && !progress(y + 1, h)) {
            out.text.clear();
            out.stopped = true;
            return out;
        }
    }
    return out;
}

} // namespace vorn
