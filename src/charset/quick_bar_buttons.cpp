#include "charset/quick_bar_buttons.h"

#include "platform/twips.h"

#include <QPushButton>

namespace vorn {

QPushButton* quickBarCharButton(QWidget* parent, int left, int top) {
    static const QFont face = [] {
        QFont f(QStringLiteral("VORN"));
        f.setPointSizeF(9.75);
        return f;
    }();
    auto* b = new QPushButton(parent);
    b->setGeometry(platform::twipsRect(left, top, 375, 375));
    b->setFont(face);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton* quickBarLayoutButton(QWidget* parent, const QRect& r, QuickBarLayout layout) {
    auto* b = new QPushButton(parent);
    b->setGeometry(r);
    b->setIcon(quickBarLayoutIcon(layout));
    b->setIconSize(QSize(24, 16));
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
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPoint quickBarVerticalCell(int k) {
    return {(k / 18) * 360, (k % 18) * 360};
}

} // namespace vorn
