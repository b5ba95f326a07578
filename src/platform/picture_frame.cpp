#include "platform/picture_frame.h"

#include <QFrame>
#include <QPalette>

namespace vorn::platform {

namespace {

QFrame* bar(QWidget* picture, const QRect& at, const QColor& colour) {
    auto* line = new QFrame(picture);
    line->setGeometry(at);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
    return line;
}

} // namespace

std::array<QFrame*, 4> framePicture(QWidget* picture, const QColor& colour) {
    constexpr int inset = 2, thick = 2;
    const QRect r = picture->rect().adjusted(inset, inset, -inset, -inset);
    return {bar(picture, QRect(r.left(), r.top(), r.width(), thick), colour),
            bar(picture, QRect(r.left(), r.top(), thick, r.height()), colour),
            bar(picture, QRect(r.left(), r.bottom() + 1 - thick, r.width(), thick), colour),
            bar(picture, QRect(r.right() + 1 - thick, r.top(), thick, r.height()), colour)};
}

} // namespace vorn::platform
