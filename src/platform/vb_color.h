#pragma once
// Stored colour values: the decimal text of a 32-bit value &H00BBGGRR, or of
// a system colour &H800000nn (a negative number: -2147483640 is the window
// text colour), which follows the desktop's palette.

#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>

namespace vorn::platform {

// RGB(r, g, b) = r + 256 g + 65536 b, as the picture box's Point returns it.
constexpr int32_t rgb(int r, int g, int b) {
    return int32_t(r) | (int32_t(g) << 8) | (int32_t(b) << 16);
}

// The colour of a stored value; system colours are taken from `palette`.
// An invalid QColor for values that are neither an RGB value nor a known
// system colour, so the caller picks its own fallback.
QColor colorFromVb(int64_t value, const QPalette& palette);
QColor colorFromVb(int64_t value); // the application's palette

// The colour of a stored text (the number it begins with, rounded).
QColor colorFromVbText(const QString& text, const QPalette& palette);
QColor colorFromVbText(const QString& text);

// Whether a stored value, or the number a stored text begins with, is a
// system colour (one that follows the desktop's palette).
bool isVbSystemColor(int64_t value);
bool isVbSystemColorText(const QString& text);

// The colours a text and the ground it stands on are shown in, from their
// stored values: a colour the user chose (an RGB value) as it is; a system
// colour from `palette`, the text's kept readable on the ground (readableOn,
// kTextContrast), or where only the ground is a system colour, the ground
// on the text. A value that is no colour stands for the palette's own text
// (Text) or ground (Base) colour, as a box left alone shows them.
struct ShownColors {
    QColor text;
    QColor ground;
};
ShownColors shownColors(const QString& textValue, const QString& groundValue,
                        const QPalette& palette);

// The stored value of a colour (alpha is dropped), and its decimal text.
int32_t vbColorValue(const QColor& color);
QString vbColorText(const QColor& color);

// System colour indices in use by the defaults.
constexpr int32_t kVbWindowText = int32_t(0x80000008u);       // -2147483640
constexpr int32_t kVbWindowBackground = int32_t(0x80000005u); // -2147483643

} // namespace vorn::platform
