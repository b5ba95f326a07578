#pragma once
// A picture or label that works as a control (a choice between pictures, a
// link) reads as one to an accessibility client: the role of the control it
// stands for, a name, a press action that does what its click does and, for
// a choice, whether it is the chosen one.

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

namespace vorn::platform {

struct AccessibleControl {
    QAccessible::Role role = QAccessible::Button;
    // Empty keeps the widget's own accessible name.
    QString name;
    // What a click does; run by the press action.
    std::function<void()> press;
    // Set for a choice: whether this one is chosen now.
    std::function<bool()> checked;
};

// Gives `widget` the control's accessible interface, in place of any it had.
// Call it in the window's constructor, before a client has seen the widget.
void makeAccessibleControl(QWidget& widget, AccessibleControl control);

// Tells the clients that a choice's checked state may have changed.
void announceChecked(QWidget& widget);

} // namespace vorn::platform
