/*
 * Gives one client widget window-style switches built from Qt window flags and size limits.
 * setClient binds the widget and moves the event filter to it; each getter reads the client's
 * flags, and each setter goes through setFlags or setToolWindow, which change the flags and show
 * the window again if it was visible. The sizing border is kept as a widget property, and a left
 * press can start a system move when autoDrag_ is set. With no client, getters return false or 0
 * and setters do nothing.
 */
#include "graphic/clsStyle.h"

#include <QMouseEvent>
#include <QWindow>

namespace {
// The sizing border's state is kept on the client, as a style bit would be.
constexpr const char* kFixedSizeProperty = "vornFixedSize";
} // namespace

// The filter moves from the old client to the new one; nullptr only detaches.
void clsStyle::setClient(QWidget* client) {
    if (client_) client_->removeEventFilter(this);
    client_ = client;
    if (client_) client_->installEventFilter(this);
}

// 0 with no client; asking winId gives the widget a native window.
quintptr clsStyle::hWnd() const {
    return client_ ? quintptr(client_->winId()) : 0;
}

// Every bit of flags must be set, not just one.
bool clsStyle::hasFlags(Qt::WindowFlags flags) const {
    return client_ && (client_->windowFlags() & flags) == flags;
}

void clsStyle::setFlags(Qt::WindowFlags flags, bool on) {
    if (!client_) return;
    // CustomizeWindowHint is always added, so Qt shows only the hints set rather than its default
    // decorations.
    Qt::WindowFlags f = client_->windowFlags() | Qt::CustomizeWindowHint;
    f = on ? (f | flags) : (f & ~flags);
    // An unchanged value skips setWindowFlags, which would hide the window.
    if (f == client_->windowFlags()) return;
    // setWindowFlags hides a visible window, so it is shown again.
    const bool shown = client_->isVisible();
    client_->setWindowFlags(f);
    if (shown) pRedraw();
}

void clsStyle::pRedraw() {
    // Qt applies new flags when the window is shown again.
    if (client_ && !client_->isVisible()) client_->show();
}

bool clsStyle::ControlBox() const {
    return hasFlags(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}
void clsStyle::setControlBox(bool on) {
    setFlags(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, on);
}
bool clsStyle::MaxButton() const {
    return hasFlags(Qt::WindowMaximizeButtonHint);
}
void clsStyle::setMaxButton(bool on) {
    setFlags(Qt::WindowMaximizeButtonHint, on);
}
bool clsStyle::MinButton() const {
    return hasFlags(Qt::WindowMinimizeButtonHint);
}
void clsStyle::setMinButton(bool on) {
    setFlags(Qt::WindowMinimizeButtonHint, on);
}
bool clsStyle::Titlebar() const {
    return client_ && (client_->windowFlags() & Qt::WindowTitleHint);
}
void clsStyle::setTitlebar(bool on) {
    setFlags(Qt::WindowTitleHint, on);
}
bool clsStyle::ToolWindow() const {
    // True only when the window type is exactly Tool.
    return client_ && (client_->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}
void clsStyle::setToolWindow(bool on) {
    if (!client_) return;
    const Qt::WindowFlags hints = client_->windowFlags() & ~Qt::WindowType_Mask;
    // Turning it off gives Dialog, not the type the window had before.
    const Qt::WindowFlags f = hints | (on ? Qt::Tool : Qt::Dialog);
    if (f == client_->windowFlags()) return;
    const bool shown = client_->isVisible();
    client_->setWindowFlags(f);
    if (shown) pRedraw();
}
bool clsStyle::TopMost() const {
    return hasFlags(Qt::WindowStaysOnTopHint);
}
void clsStyle::setTopMost(bool on) {
    setFlags(Qt::WindowStaysOnTopHint, on);
}
bool clsStyle::WhatsThisButton() const {
    return hasFlags(Qt::WindowContextHelpButtonHint);
}
void clsStyle::setWhatsThisButton(bool on) {
    setFlags(Qt::WindowContextHelpButtonHint, on);
}

bool clsStyle::Sizable() const {
    return client_ && !client_->property(kFixedSizeProperty).toBool();
}
void clsStyle::setSizable(bool on) {
    if (!client_) return;
    // The property holds true for a fixed size.
    client_->setProperty(kFixedSizeProperty, !on);
    if (on) {
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Fixed at the client's current size.
        client_->setFixedSize(client_->size());
    }
}

void clsStyle::resizeClient(const QSize& size) {
    if (!client_) return;
    // When not sizable the new size becomes the fixed size, so the limits move with it.
    if (Sizable())
        client_->resize(size);
    else
        client_->setFixedSize(size);
}

bool clsStyle::eventFilter(QObject* watched, QEvent* event) {
    // With autoDrag_ set, a left press starts a system move and is consumed; other events pass
    // through.
    if (watched == client_ && autoDrag_ && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && client_->windowHandle()) {
            client_->windowHandle()->startSystemMove();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
