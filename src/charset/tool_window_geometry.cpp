#include "charset/tool_window_geometry.h"

#include "platform/screen_place.h"
#include "platform/twips.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

using vorn::platform::pixelsToTwips;
using vorn::platform::placePixelsToTwips;
using vorn::platform::placeTwipsToPixels;
using vorn::platform::twipsToPixels;

namespace vorn {

namespace {

// How long a shown window waits for its frame before it is placed as if it
// had none, and how often to look before and after that.
constexpr int kFrameWaitMs = 3000;
constexpr int kFrameLookMs = 50;
constexpr int kLateFrameLookMs = 250;

// The frame around the window, once the window manager has put it there.
std::optional<QMargins> knownFrame(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    if (!native || !native->handle()) return std::nullopt;
    const QMargins m = native->frameMargins();
    if (m.isNull()) return std::nullopt;
    // Read while the window manager is still reparenting the window, Qt may
    // take a frame that is not there yet for one that reaches inwards.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return std::nullopt;
    return m;
}

bool created(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return native && native->handle();
}

void keepOnScreenNow(QWidget& window);
void keepOnScreenIfShown(QWidget& window);

// The window manager frames a shown window some time after it is mapped;
// until then Qt takes a place or a size as the inner area's. A place or an
// outer size asked for meanwhile is held here, read back as asked, and
// applied once the frame is known, so that a window left alone comes back
// exactly where and as it was. A window kept on screen is brought back onto
// it at each show and again once its frame is known. A window manager slow
// to frame the window (a busy machine) or drawing no frame gets the place
// and size meanwhile as if there were none; a frame that comes after all
// gets them again, so that the frame, not the inner area, ends up there.
class FramePending : public QObject {
public:
    explicit FramePending(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("vorn-frame-pending"));
        window.installEventFilter(this);
        timer_.setInterval(kFrameLookMs);
        connect(&timer_, &QTimer::timeout, this, &FramePending::look);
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
        timer_.setInterval(late_ ? kLateFrameLookMs : kFrameLookMs);
        if (window_.isVisible()) timer_.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::Show) {
            // Qt settles the place of a window moved before it existed only
            // after this event: the window is looked at once that is done.
            if (keepOnScreen)
                QMetaObject::invokeMethod(
                    this, [this] { keepOnScreenIfShown(window_); }, Qt::QueuedConnection);
            if (at || outer || keepOnScreen || late_) wait();
        } else if (late_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            // Qt reads the frame again when the window system reports a
            // change of place or size, as the window manager does on framing.
            QMetaObject::invokeMethod(this, &FramePending::look, Qt::QueuedConnection);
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

private:
    void look() {
        if (!window_.isVisible()) {
            timer_.stop(); // until the next show
            return;
        }
        const std::optional<QMargins> frame = knownFrame(window_);
        if (!frame) {
            if (late_) return;
            waited_ += kFrameLookMs;
            if (waited_ < kFrameWaitMs) return;
            // Placed and sized as if frameless for now; kept to be applied
            // again to the frame if it comes.
            late_ = true;
            // Where the program put the window: the window manager may map
            // it elsewhere once it catches up.
            lateAt_ = at ? *at : window_.frameGeometry().topLeft();
            if (outer) lateOuter_ = outer;
            apply(QMargins());
            timer_.setInterval(kLateFrameLookMs);
            return;
        }
        timer_.stop();
        if (late_) {
            late_ = false;
            if (!at) at = lateAt_;
            if (!outer) outer = lateOuter_;
            lateAt_.reset();
            lateOuter_.reset();
        }
        apply(*frame);
    }

    void apply(const QMargins& m) {
        if (outer) {
            window_.setFixedSize(std::max(1, outer->width() - m.left() - m.right()),
                                 std::max(1, outer->height() - m.top() - m.bottom()));
        }
        if (at && window_.frameGeometry().topLeft() != *at) window_.move(*at);
        at.reset();
        outer.reset();
        if (keepOnScreen) keepOnScreenNow(window_);
    }

    QWidget& window_;
    QTimer timer_;
    int waited_ = 0;
    // Placed as if frameless; the place and size asked for, to apply again
    // once the frame is known.
    bool late_ = false;
    std::optional<QPoint> lateAt_;
    std::optional<QSize> lateOuter_;
};

// Shown, but not framed yet: Qt would take the window's place and size as its
// inner area's.
bool awaitingFrame(const QWidget& window) {
    return created(window) && window.isVisible() && !knownFrame(window);
}

QPoint framePosition(const QWidget& window) {
    if (const FramePending* p = FramePending::of(window); p && p->at) return *p->at;
    return window.frameGeometry().topLeft();
}

QSize frameSize(const QWidget& window) {
    if (const FramePending* p = FramePending::of(window); p && p->outer) return *p->outer;
    return window.frameGeometry().size();
}

bool keptOnScreen(const QWidget& window) {
    const FramePending* p = FramePending::of(window);
    return p && p->keepOnScreen;
}

// The frame's corner at `at`, in pixels.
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
    if (FramePending* p = FramePending::of(window)) p->at.reset();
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

// The whole window as it stands or as it was asked for; before the window
// manager has framed it, its inner area with the frame it will likely get.
QRect estimatedFrame(const QWidget& window) {
    const FramePending* p = FramePending::of(window);
    QSize size = window.frameGeometry().size();
    if (p && p->outer) {
        size = *p->outer;
    } else if (!knownFrame(window)) {
        const QMargins m = guessedFrame(window);
        size = window.size().grownBy(m);
    }
    return QRect(framePosition(window), size);
}

void keepOnScreenNow(QWidget& window) {
    const QRect frame = estimatedFrame(window);
    const QRect area = platform::availableAreaFor(frame);
    if (area.isEmpty()) return;
    const QRect kept = platform::keptWithin(frame, area);
    if (kept.topLeft() != frame.topLeft()) placeFrame(window, kept.topLeft());
}

// After the program has placed or sized a window on show.
void keepOnScreenIfShown(QWidget& window) {
    if (keptOnScreen(window) && window.isVisible()) keepOnScreenNow(window);
}

} // namespace

// Places keep their twips at every font size; sizes grow with the font.
int windowLeftTwips(const QWidget& window) {
    return placePixelsToTwips(framePosition(window).x());
}
int windowTopTwips(const QWidget& window) {
    return placePixelsToTwips(framePosition(window).y());
}
void setWindowLeftTwips(QWidget& window, int twips) {
    placeFrame(window, QPoint(placeTwipsToPixels(twips), framePosition(window).y()));
    keepOnScreenIfShown(window);
}
void setWindowTopTwips(QWidget& window, int twips) {
    placeFrame(window, QPoint(framePosition(window).x(), placeTwipsToPixels(twips)));
    keepOnScreenIfShown(window);
}
int windowWidthTwips(const QWidget& window) {
    return pixelsToTwips(frameSize(window).width());
}
int windowHeightTwips(const QWidget& window) {
    return pixelsToTwips(frameSize(window).height());
}

void setWindowOuterSizeTwips(QWidget& window, int widthTwips, int heightTwips) {
    const QSize outer(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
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
    if (FramePending* p = FramePending::of(window)) p->outer.reset();
    window.setFixedSize(std::max(1, outer.width() - frame->left() - frame->right()),
                        std::max(1, outer.height() - frame->top() - frame->bottom()));
    keepOnScreenIfShown(window);
}

void keepWhollyOnScreen(QWidget& window) {
    FramePending::make(window).keepOnScreen = true;
    keepOnScreenIfShown(window);
}

void moveClearOf(QWidget& window, const QWidget& other) {
    const QRect frame = estimatedFrame(window);
    const QRect area = platform::availableAreaFor(frame);
    if (area.isEmpty()) return;
    const QRect moved = platform::movedClearOf(frame, estimatedFrame(other), area);
    if (moved.topLeft() != frame.topLeft()) placeFrame(window, moved.topLeft());
}

} // namespace vorn
