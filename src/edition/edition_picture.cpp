/*
 * Draws one of two small page icons and turns mouse and key input into clicked and doubleClicked
 * signals. paintEvent works from the widget's current size, so the page scales with it, and the
 * edition given at construction picks either lines of text or a landscape over lines.
 */
#include "edition/edition_picture.h"

#include "platform/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vorn {

EditionPicture::EditionPicture(Edition edition, QWidget* parent)
    : QWidget(parent), edition_(edition) {
    setCursor(Qt::PointingHandCursor);
}

QSize EditionPicture::sizeHint() const {
    return {49, 49};
}

void EditionPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The page takes the middle half of the width and two thirds of the height: at the 49 x 49
    // hint it is 24 x 32 pixels starting at (12, 8).
    const QRect page(width() / 4, height() / 6, width() / 2, height() * 2 / 3);
    p.fillRect(page, Qt::white);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(page.adjusted(0, 0, -1, -1));
    const int left = page.left() + 3;
    const int right = page.right() - 3;
    if (edition_ == Edition::Textual) {
        p.setPen(QColor(40, 40, 40));
        // Lines fall every third pixel, and odd rows stop 4 pixels short so the text looks ragged;
        // at 49 x 49 this gives nine lines, from y 12 to 36.
        for (int y = page.top() + 4; y < page.bottom() - 2; y += 3)
            p.drawLine(left, y, y % 2 ? right - 4 : right, y);
    } else {
        p.setPen(QColor(40, 40, 40));
        p.drawLine(left, page.top() + 4, right, page.top() + 4);
        // A small landscape: the edition that holds pictures.
        const QRect pic(left, page.top() + 7, right - left + 1, page.height() / 2);
        p.fillRect(pic, QColor(61, 96, 60));
        QPolygon hill;
        hill << pic.bottomLeft() << QPoint(pic.left() + pic.width() / 3, pic.top() + 3)
             << QPoint(pic.left() + pic.width() / 2, pic.center().y())
             << QPoint(pic.right() - 2, pic.top() + 2) << pic.bottomRight();
        p.setBrush(QColor(200, 220, 190));
        p.setPen(Qt::NoPen);
        p.drawPolygon(hill);
        p.setPen(QColor(40, 40, 40));
        for (int y = pic.bottom() + 3; y < page.bottom() - 2; y += 3)
            p.drawLine(left, y, right, y);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus mark sits a few pixels outside the page outline, not round the whole widget.
        focus.rect = page.adjusted(-3, -3, 2, 2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void EditionPicture::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release still over the widget counts, so a press dragged off it chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void EditionPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void EditionPicture::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        emit clicked();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: // as a double-click: its first click chooses
        emit clicked();
        emit doubleClicked();
        break;
    default:
        // Other keys go to QWidget, which ignores them, so Tab and the dialog's own keys still
        // reach their handlers.
        QWidget::keyPressEvent(event);
    }
}

} // namespace vorn
