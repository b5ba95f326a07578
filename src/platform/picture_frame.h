#pragma once
// The frame that marks the chosen picture of a pair: four bars inside the
// picture, the same distance from each edge, meeting at the corners.

#include <QColor>
#include <array>

class QFrame;
class QWidget;

namespace vorn::platform {

// The bars top, left, bottom, right, as children of `picture`; sized to the
// picture as it is now.
std::array<QFrame*, 4> framePicture(QWidget* picture, const QColor& colour);

} // namespace vorn::platform
