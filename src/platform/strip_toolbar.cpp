#include "platform/strip_toolbar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionToolBar>
#include <QToolButton>

namespace vorn::platform {

void StripToolBar::paintEvent(QPaintEvent* event) {
    // A floating or expanded toolbar is drawn another way.
    const auto* extension = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (isWindow() || (extension && extension->isChecked())) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionToolBar option;
    initStyleOption(&option);
    // Narrow enough that no batch within a strip is split among threads.
    constexpr int kStrip = 64;
    const QRect dirty = event->rect();
    for (int x = dirty.left() - dirty.left() % kStrip; x <= dirty.right(); x += kStrip) {
        p.setClipRect(QRect(x, 0, kStrip, height()) & dirty);
        style()->drawControl(QStyle::CE_ToolBar, &option, &p, this);
    }
    p.setClipping(false);
    option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    if (option.rect.isValid())
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &p, this);
}

} // namespace vorn::platform
