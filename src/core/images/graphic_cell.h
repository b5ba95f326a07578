#pragma once
// Graphic cells: a 4 x 6 monochrome block written as the lead byte 0x9E and
// six upper-case hex digits, one per pixel row from the top; bit 0 of a digit
// is the leftmost pixel, a set bit is black. A picture is bands of cells, six
// pixel rows each, separated by CR LF.

#include <QByteArray>
#include <array>
#include <cstdint>
#include <string_view>

namespace vorn {

inline constexpr char kCellLead = '\x9E';
inline constexpr int kCellWidth = 4;  // pixels
inline constexpr int kCellHeight = 6; // pixels, one digit each
inline constexpr int kCellChars = 7;  // lead byte + six digits
inline constexpr std::string_view kBlankCell{"\x9E"
                                             "000000",
                                             7};

// The upper-case hex digit of 0..15.
char cellDigit(int value);
// The value of an upper-case hex digit; -1 for anything else, lower-case
// "a".."f" included (readers skip those).
int cellDigitValue(char c);

// One cell from its six row values, top row first.
QByteArray graphicCell(const std::array<uint8_t, kCellHeight>& rows);

// Whether the seven bytes at pos are the blank cell.
inline bool isBlankCellAt(const char* data, qsizetype size, qsizetype pos) {
    return pos >= 0 && size - pos >= kCellChars &&
           std::string_view(data + pos, kCellChars) == kBlankCell;
}

// The size a reader gives a block of cells: one band more than there are
// CR LF pairs, and as many cells as the band with the most lead bytes. Digits
// play no part in it. Counts are 64-bit: a huge block must not wrap.
struct CellTextSize {
    qint64 bands = 1;
    qint64 cells = 0;
    qint64 widthPixels() const { return cells * kCellWidth; }
    qint64 heightPixels() const { return bands * kCellHeight; }
};
CellTextSize measureCellText(const QByteArray& text);

// Walks a block the way readers draw it: upper-case hex digits fill the cells
// six at a time, top row first, moving one cell right after every sixth; CR LF
// starts the next band at the left edge; every other byte (lead bytes, "a".."f",
// blanks) is skipped. dot(x, y) is called for every set pixel, and
// step(i) before byte i (0-based) is read.
template <class Dot, class Step> void walkCellText(const QByteArray& text, Dot&& dot, Step&& step) {
    const char* d = text.constData();
    const qsizetype n = text.size();
    qint64 x = 0, y = 0, bottom = kCellHeight - 1;
    for (qsizetype i = 0; i < n; ++i) {
        step(i);
        const int v = cellDigitValue(d[i]);
        if (v >= 0) {
            for (int k = 0; k < kCellWidth; ++k)
                if (v & (1 << k)) dot(x + k, y);
            ++y;
        }
        if (y > bottom) {
            y = bottom - (kCellHeight - 1);
            x += kCellWidth;
        }
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') {
            bottom += kCellHeight;
            y += kCellHeight;
            x = 0;
        }
    }
}

template <class Dot> void walkCellText(const QByteArray& text, Dot&& dot) {
    walkCellText(text, std::forward<Dot>(dot), [](qsizetype) {});
}

} // namespace vorn
