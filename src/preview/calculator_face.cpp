/*
 * Derives the display's colours from a palette and paints the calculator's face in a fixed 381 x
 * 322 widget. displayColours takes the ink from the active window text, forced opaque. It pins the
 * green against that ink and shades the chosen-letter colour until it stands at kTextContrast
 * against the ink. Only the display colour given to the constructor varies. The bezel, dots and
 * keys are all laid out from displayRect, so moving the display moves them too.
 */
#include "preview/calculator_face.h"

#include "platform/readable_colour.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace vorn::preview {

DisplayColours displayColours(const QPalette& palette) {
    DisplayColours c;
    c.ink = QColor(palette.color(QPalette::Active, QPalette::WindowText).rgb());
    c.green = platform::pinnedGround(kDisplayGreen, c.ink);
    c.chosen = platform::shadeStanding(c.green, {c.ink}, platform::kTextContrast);
    return c;
}

CalculatorFace::CalculatorFace(const QColor& display, QWidget* parent)
    : QWidget(parent), display_(display) {
    setFixedSize(381, 322);
    // The paint covers every pixel, starting with the full-rect fill, which this attribute relies
    // on. Without that fill, stale contents would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CalculatorFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(40, 40, 44));

    // Body: a rounded slab, lighter at the top.
    const QRectF body(14, 14, 353, 320);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, QColor(92, 88, 84));
    shade.setColorAt(1, QColor(58, 55, 52));
    QPainterPath slab;
    slab.addRoundedRect(body, 22, 22);
    p.fillPath(slab, shade);
    p.setPen(QPen(QColor(120, 116, 110), 1.5));
    p.drawPath(slab);

    // Bezel round the display.
    const QRect display = displayRect();
    // The display rect spans x 50 and y 89, 281 x 166, which puts the bezel at x 36 to 345 and y
    // 67 to 269.
    const QRectF bezel = QRectF(display).adjusted(-14, -22, 14, 14);
    QLinearGradient metal(bezel.topLeft(), bezel.bottomLeft());
    metal.setColorAt(0, QColor(172, 168, 160));
    metal.setColorAt(1, QColor(118, 114, 108));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(metal);
    p.drawRoundedRect(bezel, 8, 8);
    p.setBrush(QColor(32, 34, 32));
    p.drawRoundedRect(QRectF(display).adjusted(-5, -5, 5, 5), 3, 3);

    // The display itself: one flat colour under the preview box.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(display, display_);

    // Annunciator dots above the display.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 66));
    // The six dots sit at x 70, 114, and so on up to 290, at y 77.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(display.left() + 20 + i * 44, bezel.top() + 10), 2.5, 2.5);

    // A row of menu keys under the display.
    const int keysTop = int(bezel.bottom()) + 12;
    // Six keys of 38 fill 228 of the display's 281 pixels, so the gap is 53 / 5 = 10. The last key
    // then spans x 290 to 328, inside the display.
    const int keyWidth = 38, gap = (display.width() - 6 * keyWidth) / 5;
    for (int i = 0; i < 6; ++i) {
        const QRectF key(display.left() + i * (keyWidth + gap), keysTop, keyWidth, 18);
        QLinearGradient cap(key.topLeft(), key.bottomLeft());
        cap.setColorAt(0, QColor(226, 224, 218));
        cap.setColorAt(1, QColor(170, 168, 162));
        p.setBrush(cap);
        p.setPen(QPen(QColor(24, 24, 24), 1));
        p.drawRoundedRect(key, 3, 3);
    }
}

} // namespace vorn::preview
