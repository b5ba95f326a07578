#include "platform/focus_style.h"

#include "platform/focus_mark.h"
#include "platform/readable_colour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace vorn::platform {

namespace {

// A field: the ring lies on its frame, between the window and the field.
bool isField(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->hasFrame();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

// The controls the ring goes round whole, along their edges; the style's
// own focus frame inside them is left out.
bool ringedWhole(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           isField(widget);
}

// The keyboard is in another control that stands for this one (Qt's font
// dialog's fields hand it to the list below each): the ring goes there.
bool standsForAnother(const QWidget& widget) {
    const QWidget* proxy = widget.focusProxy();
    return proxy && !widget.isAncestorOf(proxy);
}

// The ring on the control is this style's to draw.
bool ringIsOurs(const QWidget* widget) {
    return widget && !hasOwnFocusMark(*widget) && !standsForAnother(*widget);
}

// The control has the keyboard, and the ring is this style's to draw.
bool marked(const QStyleOption* option, const QWidget* widget) {
    return (option->state & QStyle::State_HasFocus) && ringIsOurs(widget);
}

// A focus frame asked for by a control that has the keyboard, whether its
// option says so or not: the grids of Qt's colour dialog leave
// State_HasFocus out of the frame round their current cell.
bool focusFrameMarked(const QStyleOption* option, const QWidget* widget) {
    return ((option->state & QStyle::State_HasFocus) || (widget && widget->hasFocus())) &&
           ringIsOurs(widget);
}

void paintRing(QPainter* painter, const QRect& r, const QColor& colour) {
    const int width = std::min(focusMarkWidth(), std::min(r.width(), r.height()) / 2);
    if (width <= 0) return;
    fillRing(*painter, r, width, colour);
}

// The edge of a box (a check box's or radio button's indicator, a text
// field's frame) where the box's fill alone does not set it apart from the
// window: a colour standing out from both; or none where the style's own
// look holds. The style's own palette keeps the style's own edges, as every
// window has always shown them.
std::optional<QColor> boxEdge(const QStyle* style, const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor fill = palette.color(QPalette::Base);
    if (contrastRatio(fill, window) >= kMarkContrast) return std::nullopt;
    if (style) {
        const QPalette own = style->standardPalette();
        if (own.color(QPalette::Window) == window && own.color(QPalette::Base) == fill)
            return std::nullopt;
    }
    // The text's colour, or the shade of it (black or white at the furthest)
    // that stands out most from the nearer of the two.
    return shadeStanding(palette.color(QPalette::WindowText), {window, fill}, kMarkContrast);
}

// The edge lies just inside the band that the focus ring takes at a
// control's side, so that the ring keeps its colour and stands out from what
// it covers.
void paintBoxEdge(QPainter* painter, const QRect& r, const QColor& colour) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    const int inset = focusMarkWidth();
    painter->drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
    painter->restore();
}

void paintRoundEdge(QPainter* painter, const QRect& r, const QColor& colour) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, 1.0));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = focusMarkWidth() + 0.5;
    painter->drawEllipse(QRectF(r).adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

// Round a control whole: on the window beside it, on its face (a button's,
// or a field's base) inside, and on the lines that styles draw at its edge,
// a shade darker than the window outside and a shade lighter than the face
// inside.
void paintWholeRing(QPainter* painter, const QStyleOption* option, const QWidget* widget) {
    const QPalette& palette = option->palette;
    const QColor window = palette.color(QPalette::Window);
    const QColor face = palette.color(isField(widget) ? QPalette::Base : QPalette::Button);
    paintRing(painter, option->rect,
              focusMarkColour(palette, {window, face, window.darker(140), face.lighter(150)}));
}

// A focus frame inside a control (a list's current item, a tab's caption):
// on what the frame lies on there.
void paintInnerRing(QPainter* painter, const QStyleOption* option, const QWidget* widget) {
    const QPalette& palette = option->palette;
    QList<QColor> grounds;
    QRect r = option->rect;
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        // A row may run past the view's edge: the ring stays whole inside.
        const QRect inside = view->viewport()->rect();
        r &= inside;
        const bool chosen = option->state & QStyle::State_Selected;
        // No colour stands out from a chosen row's highlight, the base and
        // the frame at the view's sides together: at a row's ends the ring
        // keeps a pixel of the highlight between itself and the frame.
        if (chosen) r.adjust(r.left() == inside.left(), 0, -int(r.right() == inside.right()), 0);
        grounds << palette.color(QPalette::Base);
        // An item at the view's edge lies beside the line that styles draw
        // there (a header's bottom, the frame), a shade darker than the
        // window; a chosen one is marked on its highlight first.
        grounds << (chosen ? palette.color(QPalette::Highlight)
                           : palette.color(QPalette::Window).darker(140));
    } else {
        grounds << palette.color(QPalette::Window) << palette.color(QPalette::Button);
    }
    paintRing(painter, r, focusMarkColour(palette, grounds));
}

// A menu bar's title that has the keyboard (after Alt alone, or Escape in its
// menu) with its menu shut: the style marks a title only while its menu is
// open, so the ring goes round it, on the bar's window and the line the
// style draws along the bar's foot. A pixel of the window keeps it apart from
// what lies below the bar (a toolbar's light top edge on a dark desktop).
bool menuTitleMarked(const QStyleOption* option, const QWidget* widget) {
    return (option->state & QStyle::State_Selected) && !(option->state & QStyle::State_Sunken) &&
           qobject_cast<const QMenuBar*>(widget) && widget->hasFocus() && ringIsOurs(widget);
}

void paintTitleRing(QPainter* painter, const QStyleOption* option) {
    const QColor window = option->palette.color(QPalette::Window);
    fillRing(*painter, option->rect, 1, window);
    paintRing(painter, option->rect.adjusted(1, 1, -1, -1),
              focusMarkColour(option->palette, {window, window.darker(140)}));
}

// Set on a view that EmptyViewRing watches.
constexpr char kEmptyViewRingProperty[] = "vornEmptyViewRing";

// A list or view with no current item (no rows at all, or none made current
// yet) asks for no focus frame, so nothing of it changes as the keyboard
// comes and goes: while it has the keyboard, the ring goes round its inside,
// just within its frame, on the base it shows.
class EmptyViewRing : public QObject {
public:
    explicit EmptyViewRing(QAbstractItemView& view) : QObject(&view), view_(view) {
        view.setProperty(kEmptyViewRingProperty, true);
        view.viewport()->installEventFilter(this);
        // A scroll moves the viewport's pixels, the ring's among them.
        for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (shown_) view_.viewport()->update();
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* viewport = view_.viewport();
        if (event->type() != QEvent::Paint || painting_ || watched != viewport) return false;
        const bool wanted = ringWanted();
        if (wanted != shown_) {
            shown_ = wanted;
            // The ring comes or goes whole: a view that repaints only the
            // rows that changed (its current one made) would leave a part.
            const QRegion painted = static_cast<QPaintEvent*>(event)->region();
            if (!(QRegion(viewport->rect()) - painted).isEmpty()) viewport->update();
        }
        if (!wanted) return false;
        // The view paints first, through the filters after this one.
        painting_ = true;
        QCoreApplication::sendEvent(viewport, event);
        painting_ = false;
        QPainter painter(viewport);
        const QPalette& palette = view_.palette();
        // Beside the ring: the base inside, the frame's line outside (or the
        // window, where the view has no frame).
        const QColor outside = view_.frameWidth() > 0 ? palette.color(QPalette::Window).darker(140)
                                                      : palette.color(QPalette::Window);
        paintRing(&painter, viewport->rect(),
                  focusMarkColour(palette, {palette.color(QPalette::Base), outside}));
        return true;
    }

private:
    bool ringWanted() const {
        return view_.isVisible() && view_.hasFocus() && ringIsOurs(&view_) &&
               !view_.currentIndex().isValid();
    }

    QAbstractItemView& view_;
    bool shown_ = false;
    bool painting_ = false;
};

} // namespace

FocusStyle::FocusStyle(const QString& key) : QProxyStyle(key) {}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect && focusFrameMarked(option, widget)) {
        if (!ringedWhole(widget)) paintInnerRing(painter, option, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_IndicatorCheckBox || element == PE_FrameLineEdit) {
        if (const auto edge = boxEdge(baseStyle(), option->palette))
            paintBoxEdge(painter, option->rect, *edge);
    } else if (element == PE_IndicatorRadioButton) {
        if (const auto edge = boxEdge(baseStyle(), option->palette))
            paintRoundEdge(painter, option->rect, *edge);
    }
    if (element == PE_PanelLineEdit && marked(option, widget) &&
        qobject_cast<const QLineEdit*>(widget) && isField(widget))
        paintWholeRing(painter, option, widget);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if ((element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton) &&
        marked(option, widget) && ringedWhole(widget))
        paintWholeRing(painter, option, widget);
    if (element == CE_MenuBarItem && menuTitleMarked(option, widget))
        paintTitleRing(painter, option);
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_SpinBox) {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (const auto edge = boxEdge(baseStyle(), option->palette); edge && spin && spin->frame)
            paintBoxEdge(painter, option->rect, *edge);
    }
    if ((control == CC_ComboBox || control == CC_SpinBox || control == CC_ToolButton) &&
        marked(option, widget) && ringedWhole(widget))
        paintWholeRing(painter, option, widget);
}

QSize FocusStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    QSize grown = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuBarItem && !grown.isEmpty()) grown.rwidth() += 2 * (focusMarkWidth() + 1);
    return grown;
}

void FocusStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    if (view && !view->property(kEmptyViewRingProperty).toBool()) new EmptyViewRing(*view);
}

void installFocusStyle() {
    const QString key = QApplication::style() ? QApplication::style()->name() : QString();
    QApplication::setStyle(new FocusStyle(key));
}

} // namespace vorn::platform
