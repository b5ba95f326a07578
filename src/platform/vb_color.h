#pragma once
// Colours as the windows store and compare them: a 32-bit whole number with
// red in the low byte, then green, then blue (RGB(r, g, b) = r + 256 g +
// 65536 b), as the settings file and the picture box's Point hold them.

#include <QColor>

namespace vorn::platform {

constexpr long rgb(int r, int g, int b) {
    return long(r) | (long(g) << 8) | (long(b) << 16);
}

inline long vbColorOf(const QColor& c) {
    return rgb(c.red(), c.green(), c.blue());
}

// The bits above the blue byte are ignored.
inline QColor colorOfVb(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace vorn::platform
