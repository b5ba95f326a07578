/*
 * Builds the quick bar's character and layout buttons and links each character button to the byte
 * it shows. Labelling a character button stores its byte as a property on the button, and
 * quickBarButtonCode reads that property back. Any button without the property, such as a layout
 * button, gives -1. Layout buttons get a picture sized to stay clear of the keyboard's focus mark,
 * plus a spoken name.
 */
#include "charset/quick_bar_buttons.h"

#include "common/quick_bar_codes.h"
#include "core/text/calculator_characters.h"
#include "platform/focus_mark.h"
#include "platform/twips.h"

#include <QPushButton>

namespace vorn {

namespace {
// labelQuickBarCharButton writes this property and quickBarButtonCode reads it, so both must use
// the same name.
constexpr char kCodeProperty[] = "quickBarCode";
} // namespace

QPushButton* quickBarCharButton(QWidget* parent, int left, int top) {
    // The font is built once, on the first call, and every character button shares it.
    static const QFont face = [] {
        QFont f(QStringLiteral("VORN"));
        f.setPointSizeF(9.75);
        return f;
    }();
    auto* b = new QPushButton(parent);
    b->setGeometry(platform::twipsRect(left, top, 375, 375));
    b->setFont(face);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QPushButton* quickBarLayoutButton(QWidget* parent, const QRect& r, QuickBarLayout layout) {
    auto* b = new QPushButton(parent);
    b->setGeometry(r);
    b->setIcon(quickBarLayoutIcon(layout));
    // The picture, 24 x 16 where the key has room, keeps clear of the
    // keyboard's mark in a narrow key too.
    const int markRoom = 2 * (kQuickBarMarkInset + platform::focusMarkWidth());
    // For example, with a 1-pixel focus mark, markRoom is 6. A 20 x 20 key then leaves 14 x 14,
    // which keeps the 24 x 16 ratio as a 14 x 9 picture.
    const QSize room = (r.size() - QSize(markRoom, markRoom)).boundedTo(QSize(24, 16));
    b->setIconSize(QSize(24, 16).scaled(room, Qt::KeepAspectRatio));
    // A picture alone says nothing to a screen reader: name the layout.
    switch (layout) {
    case QuickBarLayout::FloatVertical:
        b->setAccessibleName(QStringLiteral("Floating, vertical"));
        break;
    case QuickBarLayout::FloatHorizontal:
        b->setAccessibleName(QStringLiteral("Floating, horizontal"));
        break;
    case QuickBarLayout::DockTop:
        b->setAccessibleName(QStringLiteral("Docked at the top"));
        break;
    case QuickBarLayout::DockRight:
        b->setAccessibleName(QStringLiteral("Docked at the right"));
        break;
    }
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void labelQuickBarCharButton(QPushButton& button, unsigned char code) {
    button.setText(byteDisplayChar(code));
    button.setToolTip(quickBarTooltip(code));
    // The caption of codes 128-159 is a private-use character.
    button.setAccessibleName(characterName(code));
    // The byte is stored as an int so that quickBarButtonCode's toInt returns the byte itself.
    button.setProperty(kCodeProperty, int(code));
}

int quickBarButtonCode(const QWidget& button) {
    const QVariant code = button.property(kCodeProperty);
    // A button that was never labelled has no such property and reads as -1.
    return code.isValid() ? code.toInt() : -1;
}

QPoint quickBarVerticalCell(int k) {
    // For example, k = 20 lands in column 1, row 2, at (360, 720). Buttons 375 wide on a 360 step
    // overlap by 15 twips.
    return {(k / 18) * 360, (k % 18) * 360};
}

} // namespace vorn
