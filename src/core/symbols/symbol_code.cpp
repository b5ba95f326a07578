/*
 * Converts between a symbol's code bytes and its 4 x 6 pixel grid, and turns free text into
 * thumbnail dots. Each row is one hexadecimal digit whose bits 0-3 are columns 1-4, so a code from
 * symbolPixelsCode reads back through symbolCodePixels unchanged.
 */
#include "core/symbols/symbol_code.h"

namespace vorn {

int symbolDigitValue(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

SymbolPixels symbolCodePixels(const QByteArray& code) {
    SymbolPixels pixels{};
    for (int r = 1; r <= 6; ++r) {
        // Index r skips the code's first byte; value 10 ("A", binary 1010) lights columns 2 and 4.
        const int value = r < code.size() ? symbolDigitValue(code[r]) : 0;
        for (int c = 1; c <= 4; ++c)
            pixels[(r - 1) * 4 + (c - 1)] = (value >> (c - 1)) & 1;
    }
    return pixels;
}

QByteArray symbolPixelsCode(const SymbolPixels& pixels) {
    static const char kDigits[] = "0123456789ABCDEF";
    QByteArray code(1, char(158));
    for (int r = 0; r < 6; ++r) {
        int value = 0;
        for (int c = 0; c < 4; ++c)
            if (pixels[r * 4 + c]) value |= 1 << c;
        code += kDigits[value];
    }
    return code;
}

std::vector<QPoint> symbolThumbnailDots(const QByteArray& text) {
    std::vector<QPoint> dots;
    int row = 1;
    for (const char ch : text) {
        // Tested before symbolDigitValue, which gives 0 for "0" and non-digits alike.
        if (ch == '0') {
            ++row;
            continue;
        }
        const int value = symbolDigitValue(ch);
        if (value == 0) continue;
        for (int c = 1; c <= 4; ++c)
            if ((value >> (c - 1)) & 1) dots.emplace_back(c, row);
        ++row;
    }
    return dots;
}

} // namespace vorn
