#include "preview/preview_cell_picture.h"

#include "common/handover.h"
#include "platform/seams.h"

namespace vorn::preview {

namespace {

bool lineEndAt(const QByteArray& s, qint64 i) {
    return i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

CellPicture drawCellPicture(const QByteArray& cells, QRgb background, QRgb ink,
                            const std::function<void(qint64, qint64)>& progress) {
    // Measure: bands and the widest band's cells. Sizes are 64-bit here, so
    // blocks of any size are measured (the counters handed over are int).
    qint64 bands = 1, count = 0, widest = 0;
    for (qint64 i = 0; i < cells.size(); ++i) {
        platform::doEvents();
        if (uchar(cells[i]) == 158) ++count;
        if (count > widest) widest = count;
        if (lineEndAt(cells, i)) {
            count = 0;
            ++bands;
        }
    }
    gCellText = cells;
    gCellLineCount = int(qMin<qint64>(bands, INT_MAX));
    gCellCount = gMaxCellCount = int(qMin<qint64>(widest, INT_MAX));

    CellPicture out;
    out.width = int(qMin<qint64>(widest * 4, INT_MAX / 8));
    out.height = int(qMin<qint64>(bands * 6, INT_MAX / 8));
    gPicWidth = out.width;
    gPicHeight = out.height;
    // One image pixel per calculator pixel: the document shows it at 2 x 2.
    out.image = QImage(qMax(out.width, 1), qMax(out.height, 1), QImage::Format_RGB32);
    out.image.fill(background);

    const qint64 n = cells.size();
    qint64 x = 0, y = 0, bottom = 5;
    for (qint64 i = 0; i < n; ++i) {
        if (progress) progress(i + 1, n);
        platform::doEvents();
        const int digit = hexValue(cells[i]);
        if (digit >= 0) {
            if (y >= 0 && y < out.image.height()) {
                auto* row = reinterpret_cast<QRgb*>(out.image.scanLine(int(y)));
                for (int k = 0; k < 4; ++k)
                    if ((digit >> k & 1) && x + k < out.image.width()) row[x + k] = ink;
            }
            ++y;
        }
        if (y > bottom) {
            y = bottom - 5;
            x += 4;
        }
        if (lineEndAt(cells, i)) {
            bottom += 6;
            y += 6;
            x = 0;
        }
    }
    if (progress) progress(1, n);
    return out;
}

} // namespace vorn::preview
