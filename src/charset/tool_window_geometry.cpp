#include "charset/tool_window_geometry.h"

#include "platform/twips.h"

#include <QWidget>
#include <algorithm>

using vorn::platform::pixelsToTwips;
using vorn::platform::twipsToPixels;

namespace vorn {

int windowLeftTwips(const QWidget& window) {
    return pixelsToTwips(window.frameGeometry().x());
}
int windowTopTwips(const QWidget& window) {
    return pixelsToTwips(window.frameGeometry().y());
}
void setWindowLeftTwips(QWidget& window, int twips) {
    window.move(twipsToPixels(twips), window.frameGeometry().y());
}
void setWindowTopTwips(QWidget& window, int twips) {
    window.move(window.frameGeometry().x(), twipsToPixels(twips));
}
int windowWidthTwips(const QWidget& window) {
    return pixelsToTwips(window.frameGeometry().width());
}
int windowHeightTwips(const QWidget& window) {
    return pixelsToTwips(window.frameGeometry().height());
}

void setWindowOuterSizeTwips(QWidget& window, int widthTwips, int heightTwips) {
    const QSize extra = window.frameGeometry().size() - window.geometry().size();
    window.setFixedSize(std::max(1, twipsToPixels(widthTwips) - extra.width()),
                        std::max(1, twipsToPixels(heightTwips) - extra.height()));
}

} // namespace vorn
