#include "platform/window_frame.h"

#include "platform/screen_place.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vorn::platform {

namespace {

FrameReader& frameReader() {
    static FrameReader reader;
    return reader;
}

FrameWatchTimes& watchTimes() {
    static FrameWatchTimes times;
    return times;
}

bool created(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return native && native->handle();
}

// The frame around the window, once the window manager has put it there.
std::optional<QMargins> knownFrame(const QWidget& window) {
    if (!created(window)) return std::nullopt;
    if (frameReader()) return frameReader()(window);
    const QMargins m = window.windowHandle()->frameMargins();
    if (m.isNull()) return std::nullopt;
    // Read while the window manager is still reparenting the window, Qt may
    // take a frame that is not there yet for one that reaches inwards.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return std::nullopt;
    return m;
}

void keepOnScreenNow(QWidget& window);
void keepOnScreenIfShown(QWidget& window);

// What was asked of a window whose frame is not known yet, and the watch
// for the frame. A window kept on screen is brought back onto it at each
// show and again once its frame is known. A window manager slow to frame
// the window (a busy machine) or drawing no frame gets the place and size
// meanwhile as if there were none; a frame that comes after all gets them
// again, so that the frame, not the inner area, ends up there. Looking for
// a late frame slows down and stops; the events Qt sends when the window
// system moves, sizes, shows or activates the window look again.
class FramePending : public QObject {
public:
    explicit FramePending(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("vorn-frame-pending"));
        window.installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, &FramePending::tick);
    }

    static FramePending* of(const QWidget& window) {
        return window.findChild<FramePending*>(QStringLiteral("vorn-frame-pending"),
                                               Qt::FindDirectChildrenOnly);
    }
    static FramePending& make(QWidget& window) {
        FramePending* p = of(window);
        return p ? *p : *new FramePending(window);
    }

    std::optional<QPoint> at;
    std::optional<QSize> outer;
    bool keepOnScreen = false;

    void wait() {
        waited_ = 0;
        if (late_) {
            lateLooksLeft_ = watchTimes().lateLooks;
            timer_.setInterval(std::max(1, watchTimes().firstLateLookMs));
        } else {
            timer_.setInterval(std::max(1, watchTimes().lookMs));
        }
        if (window_.isVisible() && (!late_ || lateLooksLeft_ > 0)) timer_.start();
    }

    bool settling() const { return window_.isVisible() && (timer_.isActive() || applying_); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
        case QEvent::Show:
            // Qt settles the place of a window moved before it existed only
            // after this event: the window is looked at once that is done.
            if (keepOnScreen)
                QMetaObject::invokeMethod(
                    this, [this] { keepOnScreenIfShown(window_); }, Qt::QueuedConnection);
            if (at || outer || keepOnScreen || late_) wait();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ActivationChange:
            // Qt reads the frame again when the window system reports a
            // change of place or size, as the window manager does on framing.
            if (late_)
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (late_ && window_.isVisible()) look();
                    },
                    Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

    // Placed as if frameless while the frame is late: the place or size is
    // applied now and again once the frame comes.
    bool late() const { return late_; }
    void placeLate(QPoint where) {
        lateAt_ = where;
        if (window_.frameGeometry().topLeft() != where) window_.move(where);
    }
    void sizeLate(QSize whole) {
        lateOuter_ = whole;
        window_.setFixedSize(std::max(1, whole.width()), std::max(1, whole.height()));
    }
    // A place or a size asked once the frame is known is the window's: none
    // held, for a late frame or not, is applied over it when the watch next
    // looks.
    void forgetPlace() {
        at.reset();
        lateAt_.reset();
    }
    void forgetSize() {
        outer.reset();
        lateOuter_.reset();
    }

private:
    void tick() {
        if (!window_.isVisible()) {
            timer_.stop(); // until the next show
            return;
        }
        if (look()) return;
        if (late_) {
            if (--lateLooksLeft_ <= 0)
                timer_.stop(); // the events above look from now on
            else
                timer_.setInterval(std::min(timer_.interval(), 1 << 20) * 2);
            return;
        }
        waited_ += watchTimes().lookMs;
        if (waited_ < watchTimes().waitMs) return;
        // Placed and sized as if frameless for now; kept to be applied
        // again to the frame if it comes.
        late_ = true;
        // Where the program put the window: the window manager may map it
        // elsewhere once it catches up.
        lateAt_ = at ? *at : window_.frameGeometry().topLeft();
        if (outer) lateOuter_ = outer;
        apply(QMargins());
        wait();
    }

    // Applies what was asked once the frame is known; false while it is not.
    bool look() {
        const std::optional<QMargins> frame = knownFrame(window_);
        if (!frame) return false;
        timer_.stop();
        if (late_) {
            late_ = false;
            if (!at) at = lateAt_;
            if (!outer) outer = lateOuter_;
            lateAt_.reset();
            lateOuter_.reset();
        }
        apply(*frame);
        return true;
    }

    void apply(const QMargins& m) {
        const QPointer<FramePending> alive(this);
        applying_ = true;
        if (outer) {
            window_.setFixedSize(std::max(1, outer->width() - m.left() - m.right()),
                                 std::max(1, outer->height() - m.top() - m.bottom()));
        }
        if (at && window_.frameGeometry().topLeft() != *at) window_.move(*at);
        at.reset();
        outer.reset();
        if (keepOnScreen) keepOnScreenNow(window_);
        if (alive) applying_ = false;
    }

    QWidget& window_;
    QTimer timer_;
    int waited_ = 0;
    bool applying_ = false;
    // Placed as if frameless; the place and size asked for, to apply again
    // once the frame is known.
    bool late_ = false;
    int lateLooksLeft_ = 0;
    std::optional<QPoint> lateAt_;
    std::optional<QSize> lateOuter_;
};

// Shown, but not framed yet: Qt would take the window's place and size as its
// inner area's.
bool awaitingFrame(const QWidget& window) {
    return created(window) && window.isVisible() && !knownFrame(window);
}

bool keptOnScreen(const QWidget& window) {
    const FramePending* p = FramePending::of(window);
    return p && p->keepOnScreen;
}

void placeFrame(QWidget& window, QPoint at) {
    if (created(window) && !knownFrame(window)) {
        FramePending& p = FramePending::make(window);
        if (p.late()) {
            p.placeLate(at);
            return;
        }
        // The frame's corner, whatever the window manager adds around it.
        window.windowHandle()->setFramePosition(at);
        p.at = at;
        p.wait();
        return;
    }
    // Before the window exists Qt takes the place as the frame's; afterwards
    // it knows the frame.
    if (FramePending* p = FramePending::of(window)) p->forgetPlace();
    window.move(at);
}

// The frame of the window's owner stands in for the window's own until the
// window manager has framed it.
QMargins guessedFrame(const QWidget& window) {
    if (const std::optional<QMargins> own = knownFrame(window)) return *own;
    if (const QWidget* owner = window.parentWidget())
        if (const std::optional<QMargins> theirs = knownFrame(*owner->window())) return *theirs;
    return {};
}

void keepOnScreenNow(QWidget& window) {
    const QRect frame = estimatedFrame(window);
    const QRect area = availableAreaFor(frame);
    if (area.isEmpty()) return;
    const QRect kept = keptWithin(frame, area);
    if (kept.topLeft() != frame.topLeft()) placeFrame(window, kept.topLeft());
}

// After the program has placed or sized a window on show.
void keepOnScreenIfShown(QWidget& window) {
    if (keptOnScreen(window) && window.isVisible()) keepOnScreenNow(window);
}

} // namespace

QPoint framePosition(const QWidget& window) {
    if (const FramePending* p = FramePending::of(window); p && p->at) return *p->at;
    return window.frameGeometry().topLeft();
}

QSize frameSize(const QWidget& window) {
    if (const FramePending* p = FramePending::of(window); p && p->outer) return *p->outer;
    return window.frameGeometry().size();
}

QRect estimatedFrame(const QWidget& window) {
    const FramePending* p = FramePending::of(window);
    QSize size = window.frameGeometry().size();
    if (p && p->outer) {
        size = *p->outer;
    } else if (!knownFrame(window)) {
        size = window.size().grownBy(guessedFrame(window));
    }
    return QRect(framePosition(window), size);
}

void placeWindowFrame(QWidget& window, QPoint at) {
    placeFrame(window, at);
    keepOnScreenIfShown(window);
}

void setWindowFrameSize(QWidget& window, QSize outer) {
    const std::optional<QMargins> frame = knownFrame(window);
    if (!frame) {
        // Held until the frame is known; a window not on screen yet takes
        // its best guess now, so that it maps at about the right size.
        FramePending& p = FramePending::make(window);
        if (p.late()) {
            p.sizeLate(outer);
            keepOnScreenIfShown(window);
            return;
        }
        p.outer = outer;
        if (!awaitingFrame(window)) {
            const QMargins m = guessedFrame(window);
            window.setFixedSize(std::max(1, outer.width() - m.left() - m.right()),
                                std::max(1, outer.height() - m.top() - m.bottom()));
        }
        p.wait();
        keepOnScreenIfShown(window);
        return;
    }
    if (FramePending* p = FramePending::of(window)) p->forgetSize();
    window.setFixedSize(std::max(1, outer.width() - frame->left() - frame->right()),
                        std::max(1, outer.height() - frame->top() - frame->bottom()));
    keepOnScreenIfShown(window);
}

void keepWhollyOnScreen(QWidget& window) {
    FramePending::make(window).keepOnScreen = true;
    keepOnScreenIfShown(window);
}

void moveClearOf(QWidget& window, const QRect& clear) {
    const QRect frame = estimatedFrame(window);
    const QRect area = availableAreaFor(frame);
    if (area.isEmpty()) return;
    const QRect moved = movedClearOf(frame, clear, area);
    if (moved.topLeft() != frame.topLeft()) placeFrame(window, moved.topLeft());
}

bool frameSettling(const QWidget& window) {
    const FramePending* p = FramePending::of(window);
    return p && p->settling();
}

void setFrameReader(FrameReader reader) {
    frameReader() = std::move(reader);
}

void setFrameWatchTimes(const FrameWatchTimes& times) {
    watchTimes() = times;
}

} // namespace vorn::platform
