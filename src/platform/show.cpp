#include "platform/show.h"

#include "platform/main_window_host.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vorn {

namespace {
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint pass ends, and is flushed, before the timer runs.
            QTimer::singleShot(0, this, [this] {
                const auto work = std::move(work_);
                deleteLater();
                work();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};
} // namespace

void afterFirstPaint(QWidget& window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}

void showOwnedByMainWindow(QWidget& window, ShowFocus focus) {
    QWidget& owner = platform::mainWindowHost().ownerWidget();
    if (window.parentWidget() != &owner) {
        // Owned windows stay above the frame and close with it. Reparenting
        // keeps a position that the window's load has set.
        const bool placed = window.testAttribute(Qt::WA_Moved);
        const QPoint at = window.pos();
        Qt::WindowFlags flags = window.windowFlags();
        if (!(flags & Qt::Window)) flags |= Qt::Dialog;
        window.setParent(&owner, flags);
        if (placed) window.move(at);
    }
    // The quick bar is shown without taking the focus from the document;
    // where the window system activates it anyway, the focus goes back. The
    // window manager raises the window it activates: the bar is raised after
    // it, so that it stays above its owner as the windows that take the
    // focus do.
    QPointer<QWidget> active = QApplication::activeWindow();
    window.setAttribute(Qt::WA_ShowWithoutActivating, focus == NoFocus);
    window.show();
    if (focus == GiveFocus) {
        window.raise();
        window.activateWindow();
        return;
    }
    if (active && active != &window) active->activateWindow();
    window.raise();
}

} // namespace vorn
