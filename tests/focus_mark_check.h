#pragma once
// How plainly a control shows that it has the keyboard, read from its
// window's pixels: the window rendered with the keyboard on the control (by
// Tab, as a keyboard user moves it) and with the keyboard elsewhere. Each
// side of the control is read across its middle, from kAround pixels outside
// inwards: the mark there is the first run of pixels that the focus changed
// by at least 3:1, and it stands out from the pixel just outside it.

#include "platform/focus_mark.h"
#include "platform/readable_colour.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace vorn::test {

struct FocusMarkSide {
    int thickness = 0;  // pixels across, 0 where the focus changed none enough
    double change = 0;  // least contrast of the run against the same pixels unfocused
    double against = 0; // least contrast of the run against the pixel outside it
};

// How far around the control its window is read.
constexpr int kAround = 4;

// Where each side of a picture of `size` is read (top, left, bottom, right):
// across its middle, from the outer pixel inwards.
struct SideScan {
    QPoint start, step;
};
inline std::array<SideScan, 4> sideScans(const QSize& size) {
    const QPoint middle(size.width() / 2, size.height() / 2);
    return {{{{middle.x(), 0}, {0, 1}},
             {{0, middle.y()}, {1, 0}},
             {{middle.x(), size.height() - 1}, {0, -1}},
             {{size.width() - 1, middle.y()}, {-1, 0}}}};
}

// The control and kAround pixels around it, as its window paints them now.
inline QImage grabAround(QWidget& control) {
    QWidget& window = *control.window();
    // With the pointer away from it, as a keyboard user's is: a window that
    // opens under the pointer would otherwise show the control's hover frame.
    control.setAttribute(Qt::WA_UnderMouse, false);
    const QRect area(control.mapTo(&window, QPoint(-kAround, -kAround)),
                     control.size() + QSize(2 * kAround, 2 * kAround));
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The control and kAround pixels around it, as its window paints them with
// the keyboard on `focus`.
inline QImage renderAround(QWidget& control, QWidget& focus, Qt::FocusReason reason) {
    QWidget& window = *control.window();
    QApplication::setActiveWindow(&window);
    focus.setFocus(reason);
    QApplication::processEvents();
    return grabAround(control);
}

// The four sides of the mark (top, left, bottom, right) from the pictures
// with the keyboard on the control (`on`) and elsewhere (`off`).
inline std::array<FocusMarkSide, 4> readFocusMark(const QImage& on, const QImage& off) {
    std::array<FocusMarkSide, 4> sides{};
    if (on.size() != off.size() || on.isNull()) return sides;
    const std::array<SideScan, 4> scans = sideScans(on.size());
    for (int s = 0; s < 4; ++s) {
        const int length = scans[size_t(s)].step.x() ? on.width() / 2 : on.height() / 2;
        auto at = [&](const QImage& image, int i) {
            return QColor(image.pixel(scans[size_t(s)].start + scans[size_t(s)].step * i));
        };
        int first = 0;
        while (first < length &&
               platform::contrastRatio(at(on, first), at(off, first)) < platform::kMarkContrast)
            ++first;
        if (first == 0 || first == length) continue;
        FocusMarkSide& side = sides[size_t(s)];
        side.change = side.against = 21;
        for (int i = first; i < length; ++i) {
            const double change = platform::contrastRatio(at(on, i), at(off, i));
            if (change < platform::kMarkContrast) break;
            ++side.thickness;
            side.change = std::min(side.change, change);
            side.against =
                std::min(side.against, platform::contrastRatio(at(on, i), at(on, first - 1)));
        }
    }
    return sides;
}

// The four sides of the mark on `control` (top, left, bottom, right), with
// `elsewhere` holding the keyboard for the picture without it.
inline std::array<FocusMarkSide, 4> measureFocusMark(QWidget& control, QWidget& elsewhere) {
    const QImage off = renderAround(control, elsewhere, Qt::TabFocusReason);
    const QImage on = renderAround(control, control, Qt::TabFocusReason);
    return readFocusMark(on, off);
}

// Expects a mark at least two pixels across on every side, standing out 3:1
// from what it covers and from what lies outside it.
inline void expectPlainSides(const std::array<FocusMarkSide, 4>& sides, const std::string& what) {
    static const char* const names[] = {"top", "left", "bottom", "right"};
    for (size_t s = 0; s < 4; ++s) {
        EXPECT_GE(sides[s].thickness, 2) << what << ", " << names[s];
        EXPECT_GE(sides[s].change, platform::kMarkContrast) << what << ", " << names[s];
        EXPECT_GE(sides[s].against, platform::kMarkContrast) << what << ", " << names[s];
    }
}

// The same for the mark on `control`, reached by Tab.
inline void expectPlainFocusMark(QWidget& control, QWidget& elsewhere, const std::string& what) {
    expectPlainSides(measureFocusMark(control, elsewhere), what);
}

// The same for the mark on `control` as its window shows it at opening, with
// the keyboard where opening put it and no key pressed; then a click puts
// the keyboard on `elsewhere`, for the picture without it.
inline void expectPlainFocusMarkAtOpening(QWidget& control, QWidget& elsewhere,
                                          const std::string& what) {
    QApplication::setActiveWindow(control.window());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &control) << what;
    const QImage on = grabAround(control);
    const QImage off = renderAround(control, elsewhere, Qt::MouseFocusReason);
    expectPlainSides(readFocusMark(on, off), what);
}

} // namespace vorn::test
