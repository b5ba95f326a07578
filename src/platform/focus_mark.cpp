/*
 * Draws a focus ring over chosen controls through an event filter that the control owns. FocusMark
 * watches the control, and also its parent when the ring reaches above and below it. On focus
 * changes it asks for repaints. On a paint while focused, it lets the watched widget paint first
 * and then draws the ring. focusMarkColour picks the ring's colour by contrast against the
 * grounds, and the property set by the constructor lets hasOwnFocusMark tell the style to leave
 * the control alone.
 */
#include "platform/focus_mark.h"

#include "platform/readable_colour.h"
#include "platform/twips.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace vorn::platform {

namespace {

// Set on a widget that draws its own mark.
constexpr char kOwnMarkProperty[] = "vornOwnFocusMark";

// Paints the mark once the control has painted itself, so that nothing of
// the control covers it; the control's child widgets still paint over it.
// A ring that reaches out of the control is painted by its parent as well,
// each painting the part in its own area.
class FocusMark : public QObject {
public:
    // Parented to the widget, so the filter is deleted with it.
    FocusMark(QWidget& widget, int inset, bool aboveAndBelow, const QList<QColor>& grounds = {})
        : QObject(&widget), widget_(widget), inset_(inset), aboveAndBelow_(aboveAndBelow),
          grounds_(grounds) {
        widget.setProperty(kOwnMarkProperty, true);
        widget.installEventFilter(this);
        // The ring's top and bottom lie outside the widget, so the parent must paint those parts.
        if (aboveAndBelow && widget.parentWidget()) widget.parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The parent's own focus changes do not concern this control's mark.
            if (watched != &widget_) return false;
            widget_.update();
            if (QWidget* parent = widget_.parentWidget(); parent && aboveAndBelow_)
                parent->update(ring().translated(widget_.pos()));
            return false;
        case QEvent::Paint: {
            if (!widget_.hasFocus() || !widget_.isVisible()) return false;
            auto* painted = static_cast<QWidget*>(watched);
            // Sending the event straight to the widget makes it paint itself before the ring;
            // returning true keeps it from painting again over the ring.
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
        // The ring spans the widget's full width and reaches `width` pixels beyond its top and
        // bottom.
        if (aboveAndBelow_) return widget_.rect().adjusted(0, -width, 0, width);
        return widget_.rect().adjusted(inset_, inset_, -inset_, -inset_);
    }

    void paint(QPainter& painter) const {
        const QPalette& palette = widget_.palette();
        const QRect r = ring();
        // With an inset, a one-pixel band in the window colour just outside the ring parts it from
        // any frame the style draws.
        if (inset_ > 0)
            fillRing(painter, r.adjusted(-1, -1, 1, 1), 1, palette.color(QPalette::Window));
        const QColor mark =
            grounds_.isEmpty() ? focusMarkColour(palette) : focusMarkColour(palette, grounds_);
        fillRing(painter, r, focusMarkWidth(), mark);
    }

    QWidget& widget_;
    int inset_;
    bool aboveAndBelow_;
    QList<QColor> grounds_;
};

} // namespace

void fillRing(QPainter& painter, const QRect& r, int width, const QColor& colour) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    // For example, with r 20 pixels high and width 2, the bottom band covers r's last two rows.
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), colour);
}

QColor focusMarkColour(const QPalette& palette) {
    return focusMarkColour(palette,
                           {palette.color(QPalette::Window), palette.color(QPalette::Button)});
}

QColor focusMarkColour(const QPalette& palette, const QList<QColor>& grounds) {
    const QColor shade = shadeStanding(palette.color(QPalette::Highlight), grounds, kTextContrast);
    if (leastContrast(shade, grounds) >= kTextContrast) return shade;
    const QColor text = palette.color(QPalette::WindowText);
    // When no shade reaches text contrast, the text colour wins only if its worst contrast is at
    // least the shade's.
    return leastContrast(text, grounds) >= leastContrast(shade, grounds) ? text : shade;
}

int focusMarkWidth() {
    return std::max(2, twipsToPixels(30));
}

void showFocusMark(QWidget& widget, int inset, const QList<QColor>& grounds) {
    // Each call installs another filter, so calling it twice on one widget paints two rings.
    new FocusMark(widget, inset, false, grounds);
}

bool hasOwnFocusMark(const QWidget& widget) {
    return widget.property(kOwnMarkProperty).toBool();
}

void showFocusMarkAboveAndBelow(QWidget& button) {
    new FocusMark(button, 0, true);
}

} // namespace vorn::platform
