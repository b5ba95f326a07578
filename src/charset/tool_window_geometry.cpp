/*
 * Converts the frame geometry of the tool windows between pixels and twips. Positions use the
 * place conversions, and sizes use the size conversions. Each setter changes one coordinate and
 * keeps the other as the frame reads now.
 */
#include "charset/tool_window_geometry.h"

#include "platform/twips.h"
#include "platform/window_frame.h"

#include <QWidget>

using vorn::platform::framePosition;
using vorn::platform::frameSize;
using vorn::platform::pixelsToTwips;
using vorn::platform::placePixelsToTwips;
using vorn::platform::placeTwipsToPixels;
using vorn::platform::twipsToPixels;

namespace vorn {

// Places keep their twips at every font size; sizes grow with the font.
int windowLeftTwips(const QWidget& window) {
    return placePixelsToTwips(framePosition(window).x());
}
int windowTopTwips(const QWidget& window) {
    return placePixelsToTwips(framePosition(window).y());
}
void setWindowLeftTwips(QWidget& window, int twips) {
    // The top is kept as it reads now, so setLeft followed by setTop applies both.
    platform::placeWindowFrame(window,
                               QPoint(placeTwipsToPixels(twips), framePosition(window).y()));
}
void setWindowTopTwips(QWidget& window, int twips) {
    platform::placeWindowFrame(window,
                               QPoint(framePosition(window).x(), placeTwipsToPixels(twips)));
}
int windowWidthTwips(const QWidget& window) {
    return pixelsToTwips(frameSize(window).width());
}
int windowHeightTwips(const QWidget& window) {
    return pixelsToTwips(frameSize(window).height());
}

// Both dimensions are set in one call, and the platform takes the caption and borders from the
// outer size.
void setWindowOuterSizeTwips(QWidget& window, int widthTwips, int heightTwips) {
    platform::setWindowFrameSize(window,
                                 QSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips)));
}

} // namespace vorn
