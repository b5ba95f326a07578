#include "platform/picture_frame.h"

#include <QFrame>
#include <QPainter>
#include <QPalette>

namespace vorn::platform {

namespace {

// A bar paints its colour itself rather than have Qt fill its background:
// a filled child is cut out of its parents' paint, which splits every row of
// the group box around the picture into pieces, and Qt hands a group box
// frame drawn in that many pieces to a pool of threads, started and waited
// for on the start dialog's first paint. The pixels are the same.
class Bar : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    }
};

QFrame* bar(QWidget* picture, const QRect& at, const QColor& colour) {
    auto* line = new Bar(picture);
    line->setGeometry(at);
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
