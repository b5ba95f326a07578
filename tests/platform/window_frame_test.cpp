// A window placed and sized as a whole before the window manager has framed
// it, with the frame that the window manager gives it read through a stand-in
// that the test controls: in time, late, and after the watch has stopped;
// and a place asked once a late frame is known stays.
#include "platform/window_frame.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vorn::platform;

namespace {

const QMargins kFrame(4, 24, 4, 4);
const QPoint kAt(100, 80);
const QSize kOuter(300, 200);

class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFrameReader([this](const QWidget&) -> std::optional<QMargins> {
            if (framed_) return kFrame;
            return std::nullopt;
        });
        window_.setWindowFlags(Qt::Tool);
        window_.resize(50, 50);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    void TearDown() override {
        setFrameReader({});
        setFrameWatchTimes({});
    }
    // The place and size asked for while the window has no frame.
    void ask() {
        placeWindowFrame(window_, kAt);
        setWindowFrameSize(window_, kOuter);
        EXPECT_EQ(framePosition(window_), kAt);
        EXPECT_EQ(frameSize(window_), kOuter);
        EXPECT_TRUE(frameSettling(window_));
    }
    bool framedAsAsked() const {
        return window_.size() == kOuter.shrunkBy(kFrame) &&
               window_.frameGeometry().topLeft() == kAt && !frameSettling(window_);
    }
    // Placed as if it had no frame, and no longer looked at.
    bool placedFrameless() const {
        return window_.size() == kOuter && window_.frameGeometry().topLeft() == kAt;
    }

    bool framed_ = false;
    QWidget window_;
};

TEST_F(WindowFrameTest, AFrameThatComesInTimeGetsThePlaceAndSizeAsked) {
    setFrameWatchTimes({.waitMs = 600000});
    ask();
    QTest::qWait(20);
    EXPECT_TRUE(frameSettling(window_));
    framed_ = true;
    EXPECT_TRUE(QTest::qWaitFor([this] { return framedAsAsked(); }, 5000))
        << window_.width() << "x" << window_.height();
}

// A window manager too slow for the wait: the window is placed as if it had
// no frame, and the frame gets the place and size once it comes, while the
// watch still looks for it or, after the watch has stopped, at the next
// move, resize or activation that the window system reports.
TEST_F(WindowFrameTest, ALateFrameGetsThePlaceAndSizeAskedWhenItComes) {
    const struct {
        const char* what;
        int lateLooks;
        bool byEvent;
    } cases[] = {
        {"while still looked for", 1000, false},
        {"after the looks stopped, at a move", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        framed_ = false;
        setFrameWatchTimes(
            {.waitMs = 60, .lookMs = 10, .firstLateLookMs = 10, .lateLooks = c.lateLooks});
        ask();
        ASSERT_TRUE(QTest::qWaitFor([this] { return placedFrameless(); }, 5000))
            << window_.width() << "x" << window_.height();
        if (c.byEvent) {
            // The watch ends by itself; nothing looks any more.
            ASSERT_TRUE(QTest::qWaitFor([this] { return !frameSettling(window_); }, 5000));
            framed_ = true;
            QTest::qWait(100);
            EXPECT_TRUE(placedFrameless());
            QMoveEvent moved(window_.pos(), window_.pos());
            QCoreApplication::sendEvent(&window_, &moved);
        } else {
            EXPECT_TRUE(frameSettling(window_));
            framed_ = true;
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return framedAsAsked(); }, 5000))
            << window_.width() << "x" << window_.height();
        // Framed: a move is no longer the watch's.
        window_.move(kAt + QPoint(30, 30));
        EXPECT_FALSE(frameSettling(window_));
        EXPECT_EQ(framePosition(window_), kAt + QPoint(30, 30));
    }
}

// Once a late frame is known, the place and size the program asks for are
// the window's: the watch's next look, which the move itself brings, does
// not put back those it held for the frame.
TEST_F(WindowFrameTest, APlaceAndSizeAskedOnceALateFrameIsKnownStay) {
    setFrameWatchTimes({.waitMs = 60, .lookMs = 10, .firstLateLookMs = 10, .lateLooks = 2});
    ask();
    ASSERT_TRUE(QTest::qWaitFor([this] { return placedFrameless(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frameSettling(window_); }, 5000));
    framed_ = true;
    const QPoint at = kAt + QPoint(50, 40);
    const QSize outer = kOuter + QSize(20, 10);
    placeWindowFrame(window_, at);
    setWindowFrameSize(window_, outer);
    QTest::qWait(100);
    EXPECT_EQ(window_.frameGeometry().topLeft(), at);
    EXPECT_EQ(window_.size(), outer.shrunkBy(kFrame));
}

} // namespace
