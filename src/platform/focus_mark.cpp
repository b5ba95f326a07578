#include "platform/focus_mark.h"

#include "platform/twips.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vorn::platform {

namespace {

// The contrast the mark's colour aims at against the window and button colours.
constexpr double kAim = 4.5;

double relativeLuminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

void fillRing(QPainter& painter, const QRect& r, int width, const QColor& colour) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), colour);
}

// Paints the mark once the control has painted itself, so that nothing of
// the control covers it; the control's child widgets still paint over it.
// A ring that reaches out of the control is painted by its parent as well,
// each painting the part in its own area.
class FocusMark : public QObject {
public:
    FocusMark(QWidget& widget, int inset, bool aboveAndBelow)
        : QObject(&widget), widget_(widget), inset_(inset), aboveAndBelow_(aboveAndBelow) {
        widget.installEventFilter(this);
        if (aboveAndBelow && widget.parentWidget()) widget.parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (watched != &widget_) return false;
            widget_.update();
            if (QWidget* parent = widget_.parentWidget(); parent && aboveAndBelow_)
                parent->update(ring().translated(widget_.pos()));
            return false;
        case QEvent::Paint: {
            if (!widget_.hasFocus() || !widget_.isVisible()) return false;
            auto* painted = static_cast<QWidget*>(watched);
            static_cast<QObject*>(painted)->event(event);
            QPainter painter(painted);
            if (painted != &widget_) painter.translate(widget_.pos());
            paint(painter);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QRect ring() const {
        const int width = focusMarkWidth();
        if (aboveAndBelow_) return widget_.rect().adjusted(0, -width, 0, width);
        return widget_.rect().adjusted(inset_, inset_, -inset_, -inset_);
    }

    void paint(QPainter& painter) const {
        const QPalette& palette = widget_.palette();
        const QRect r = ring();
        if (inset_ > 0)
            fillRing(painter, r.adjusted(-1, -1, 1, 1), 1, palette.color(QPalette::Window));
        fillRing(painter, r, focusMarkWidth(), focusMarkColour(palette));
    }

    QWidget& widget_;
    int inset_;
    bool aboveAndBelow_;
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusMarkColour(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor button = palette.color(QPalette::Button);
    auto least = [&](const QColor& c) {
        return std::min(contrastRatio(c, window), contrastRatio(c, button));
    };
    const bool lightWindow = contrastRatio(window, Qt::black) > contrastRatio(window, Qt::white);
    QColor mark = palette.color(QPalette::Highlight);
    // Each step moves the colour a little further from the window's
    // lightness; a score of steps reaches black or white from any colour.
    for (int step = 0; step < 20 && least(mark) < kAim; ++step)
        mark = lightWindow ? mark.darker(110) : mark.lighter(115);
    if (least(mark) >= kAim) return mark;
    const QColor text = palette.color(QPalette::WindowText);
    return least(text) > least(mark) ? text : mark;
}

int focusMarkWidth() {
    return std::max(2, twipsToPixels(30));
}

void showFocusMark(QWidget& widget, int inset) {
    new FocusMark(widget, inset, false);
}

void showFocusMarkAboveAndBelow(QWidget& button) {
    new FocusMark(button, 0, true);
}

} // namespace vorn::platform
