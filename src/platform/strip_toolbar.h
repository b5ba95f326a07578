#pragma once
// A toolbar that draws its panel in narrow strips. The styles draw the
// panel's edges as lines of translucent colour, which Qt's raster engine
// blends one pixel to a span; a batch of about a hundred spans or more (a
// line across a maximized window) is handed to a pool of threads and waited
// for. The first such batch starts the threads, which held up the start
// dialog's first paint longer than all the rest of the toolbar. Strips keep
// every batch short; the pixels are the same.
//
// A workaround of Qt (6.4). It relies on, and a Qt upgrade should check: the
// raster engine handing a batch of a hundred spans or more to its thread
// pool; where it no longer does, the strips are needless.

#include <QToolBar>

namespace vorn::platform {

class StripToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vorn::platform
