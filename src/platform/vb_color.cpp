#include "platform/vb_color.h"

#include "core/base/legacy_number.h"
#include "platform/readable_colour.h"

#include <QGuiApplication>

#include <array>
#include <optional>

namespace vorn::platform {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop's colour indices (&H80000000 + index), each with the palette
// role that plays the same part in Qt.
constexpr std::array<std::optional<SystemColor>, 31> kSystemColors = {{
    SystemColor{QPalette::Active, QPalette::Button},            // 0 scroll bars
    SystemColor{QPalette::Active, QPalette::Dark},              // 1 desktop
    SystemColor{QPalette::Active, QPalette::Highlight},         // 2 active title bar
    SystemColor{QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
    SystemColor{QPalette::Active, QPalette::Window},            // 4 menu bar
    SystemColor{QPalette::Active, QPalette::Base},              // 5 window background
    SystemColor{QPalette::Active, QPalette::Shadow},            // 6 window frame
    SystemColor{QPalette::Active, QPalette::WindowText},        // 7 menu text
    SystemColor{QPalette::Active, QPalette::Text},              // 8 window text
    SystemColor{QPalette::Active, QPalette::HighlightedText},   // 9 title bar text
    SystemColor{QPalette::Active, QPalette::Button},            // 10 active border
    SystemColor{QPalette::Inactive, QPalette::Button},          // 11 inactive border
    SystemColor{QPalette::Active, QPalette::Mid},               // 12 application workspace
    SystemColor{QPalette::Active, QPalette::Highlight},         // 13 highlight
    SystemColor{QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
    SystemColor{QPalette::Active, QPalette::Button},            // 15 button face
    SystemColor{QPalette::Active, QPalette::Dark},              // 16 button shadow
    SystemColor{QPalette::Disabled, QPalette::Text},            // 17 grey text
    SystemColor{QPalette::Active, QPalette::ButtonText},        // 18 button text
    SystemColor{QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title text
    SystemColor{QPalette::Active, QPalette::Light},             // 20 3D highlight
    SystemColor{QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    SystemColor{QPalette::Active, QPalette::Midlight},          // 22 3D light
    SystemColor{QPalette::Active, QPalette::ToolTipText},       // 23 info text
    SystemColor{QPalette::Active, QPalette::ToolTipBase},       // 24 info background
    std::nullopt,                                               // 25 unused
    SystemColor{QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    SystemColor{QPalette::Active, QPalette::Highlight},         // 27 active title gradient
    SystemColor{QPalette::Inactive, QPalette::Highlight},       // 28 inactive title gradient
    SystemColor{QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    SystemColor{QPalette::Active, QPalette::Window},            // 30 flat menu bar
}};

} // namespace

QColor colorFromVb(int64_t value, const QPalette& palette) {
    if (value >= 0 && value <= 0xFFFFFF)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    const int64_t index = value - int64_t(INT32_MIN); // &H80000000 is INT32_MIN
    if (index >= 0 && index < int64_t(kSystemColors.size()) && kSystemColors[size_t(index)]) {
        const SystemColor& c = *kSystemColors[size_t(index)];
        return palette.color(c.group, c.role);
    }
    return QColor();
}

QColor colorFromVb(int64_t value) {
    return colorFromVb(value, QGuiApplication::palette());
}

QColor colorFromVbText(const QString& text, const QPalette& palette) {
    const auto value = toInt32(leadingNumber(text));
    return value ? colorFromVb(*value, palette) : QColor();
}

QColor colorFromVbText(const QString& text) {
    return colorFromVbText(text, QGuiApplication::palette());
}

bool isVbSystemColor(int64_t value) {
    return !(value >= 0 && value <= 0xFFFFFF) && colorFromVb(value, QPalette()).isValid();
}

bool isVbSystemColorText(const QString& text) {
    const auto value = toInt32(leadingNumber(text));
    return value && isVbSystemColor(*value);
}

ShownColors shownColors(const QString& textValue, const QString& groundValue,
                        const QPalette& palette) {
    QColor text = colorFromVbText(textValue, palette);
    QColor ground = colorFromVbText(groundValue, palette);
    // A value that is no colour leaves the box's own, the palette's.
    const bool chosenText = text.isValid() && !isVbSystemColorText(textValue);
    const bool chosenGround = ground.isValid() && !isVbSystemColorText(groundValue);
    if (!text.isValid()) text = palette.color(QPalette::Active, QPalette::Text);
    if (!ground.isValid()) ground = palette.color(QPalette::Active, QPalette::Base);
    if (!chosenText)
        text = readableOn(text, ground, kTextContrast);
    else if (!chosenGround)
        ground = readableOn(ground, text, kTextContrast);
    return {text, ground};
}

int32_t vbColorValue(const QColor& color) {
    const QColor c = color.toRgb();
    return rgb(c.red(), c.green(), c.blue());
}

QString vbColorText(const QColor& color) {
    return QString::number(vbColorValue(color));
}

} // namespace vorn::platform
