/*
 * Converts between row values and hex digits, builds one cell, and measures a cell text by
 * counting lead bytes on each band between CR LF pairs.
 */
#include "core/images/graphic_cell.h"

#include <algorithm>

namespace vorn {

char cellDigit(int value) {
    // The mask keeps the index in the table, so 18 gives '2'.
    return "0123456789ABCDEF"[value & 15];
}

int cellDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QByteArray graphicCell(const std::array<uint8_t, kCellHeight>& rows) {
    QByteArray cell(kCellChars, kCellLead);
    for (int r = 0; r < kCellHeight; ++r)
        cell[1 + r] = cellDigit(rows[r]);
    return cell;
}

CellTextSize measureCellText(const QByteArray& text) {
    CellTextSize size;
    qint64 onBand = 0;
    const char* d = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == kCellLead)
            size.cells = std::max(size.cells, ++onBand);
        else if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') {
            onBand = 0;
            ++size.bands;
        }
    }
    return size;
}

} // namespace vorn
