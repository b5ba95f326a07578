#pragma once
// The keyboard's mark on every control, drawn by one style over the
// desktop's: where the style would draw its own focus frame (a faint tint on
// a check box, an outline on a button or a field, a dotted frame on a list's
// current item or a tab), a ring as the focus_mark helpers draw it, in a
// colour that stands out from what the ring lies on and beside. It shows
// whenever the control has the keyboard, from the moment its window opens,
// as after a Tab or a click alike; a control that draws its own mark
// (focus_mark.h) is left to it. A menu bar's title that has the keyboard,
// its menu shut, gets the ring too.
//
// Under a desktop palette whose Base stands under 3:1 from its Window (a dark
// or high-contrast scheme), the same style draws the edge of a check box's or
// radio button's box and of a line edit's or spin box's frame in a colour
// that stands out from both, just inside the ring's band.
//
// A Qt upgrade should check: Qt 6.4's styles draw a focus frame only once a
// window has seen a keyboard focus change (Qt::WA_KeyboardFocusChange,
// State_KeyboardFocusChange), so the ring is drawn here on State_HasFocus
// alone; push buttons, check boxes and radio buttons paint through
// CE_PushButton, CE_CheckBox and CE_RadioButton, combo and spin boxes and tool
// buttons through their complex controls, framed line edits through
// PE_PanelLineEdit, and every other focus frame through PE_FrameFocusRect.
// A menu bar's titles paint through CE_MenuBarItem, the title that has the
// keyboard State_Selected (State_Sunken too while its menu is open, which
// the style alone marks), while the bar has the focus in its Alt navigation;
// each title is as wide as CT_MenuBarItem makes it.
// Qt's colour dialog's grids ask for the frame round their current cell
// without State_HasFocus, so a focus frame becomes the ring whenever its
// control has the keyboard; a field that hands the keyboard to another
// control (its focusProxy, as the font dialog's fields do to their lists)
// leaves the ring to that control. A list or view with no current item
// (an empty one) draws no focus frame at all: the ring then goes round its
// inside while it has the keyboard, painted over its viewport once the view
// has painted it (the viewport's Paint event passed on through its event
// filters, the view's own among them).

#include <QProxyStyle>

namespace vorn::platform {

class FocusStyle : public QProxyStyle {
public:
    // Over the style that `key` names (QStyleFactory's keys).
    explicit FocusStyle(const QString& key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    // Widens each menu bar title by the ring and a pixel on either side, so
    // that the ring stays clear of its caption at every font size.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    // Gives every list and view the ring for when nothing in it is current.
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};

// Puts the style over the application's own. Call it once, after the
// QApplication is made and before any window.
void installFocusStyle();

} // namespace vorn::platform
