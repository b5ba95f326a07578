#include "platform/active_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vorn::platform {

QWidget* windowWithKeyboard() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == focus) return w;
    return nullptr;
}

namespace {

bool gLastStepWasClick = false;

class ActiveWindowKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            gLastStepWasClick = true;
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            gLastStepWasClick = false;
            break;
        default:
            break;
        }
        if (!watched->isWidgetType()) return false;
        auto* popup = static_cast<QWidget*>(watched);
        if (popup->windowType() != Qt::Popup) return false;
        if (event->type() == QEvent::Hide) {
            // After the events of the closing, when no menu is open any more.
            QTimer::singleShot(0, this, &ActiveWindowKeeper::agree);
        } else if (event->type() == QEvent::EnabledChange && popup->isVisible() &&
                   !popup->isEnabled()) {
            QMetaObject::invokeMethod(popup, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void agree() {
        if (QApplication::activePopupWidget()) return;
        QWidget* holder = windowWithKeyboard();
        if (!holder || holder == QApplication::activeWindow()) return;
        // What Qt does itself when the window system moves the keyboard
        // while no menu is open.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(holder);
        QT_WARNING_POP
    }
};

} // namespace

void keepActiveWindowWithKeyboard() {
    static QPointer<ActiveWindowKeeper> keeper;
    if (keeper) return;
    keeper = new ActiveWindowKeeper(qApp);
    qApp->installEventFilter(keeper);
}

bool lastStepWasClick() {
    return gLastStepWasClick;
}

} // namespace vorn::platform
