#include "platform/keyboard_back.h"

#include "platform/ui.h"

#include <QApplication>
#include <QTimer>

namespace vorn::platform {

namespace {
// Where the last box gave the keyboard back, until the event loop runs
// again: the window system has yet to hand it over, so a box opened right
// after the last one closed (a refusal after a file dialog) finds it
// nowhere, or at the boxes' parent.
QPointer<QWidget> gOwedControl;
QPointer<QWidget> gOwedWindow;
} // namespace

KeyboardBack::KeyboardBack() : control_(QApplication::focusWidget()) {
    window_ = control_ ? control_->window() : nullptr;
    // Still on its way back (or already there): the window system may have
    // shown it to the boxes' parent meanwhile.
    if (gOwedWindow && gOwedWindow->isVisible() &&
        (!window_ || window_ == gOwedWindow || window_ == dialogParent())) {
        control_ = gOwedControl;
        window_ = gOwedWindow;
    }
}

QWidget* KeyboardBack::boxParent() const {
    if (window_ && window_->isVisible() && window_->isEnabled() &&
        window_->windowType() != Qt::Popup)
        return window_.data();
    return dialogParent();
}

KeyboardBack::~KeyboardBack() {
    if (!given_) giveBack();
}

bool KeyboardBack::giveBack() {
    given_ = true;
    if (!window_ || !window_->isVisible() || !window_->isEnabled()) return false;
    window_->raise();
    window_->activateWindow();
    if (control_ && control_->isVisible() && control_->isEnabled())
        control_->setFocus(Qt::OtherFocusReason);
    gOwedControl = control_;
    gOwedWindow = window_;
    QTimer::singleShot(0, qApp, [] {
        gOwedControl = nullptr;
        gOwedWindow = nullptr;
    });
    return true;
}

} // namespace vorn::platform
