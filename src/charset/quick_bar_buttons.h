#pragma once
// The buttons that the docked strips and the floating quick bar share: a
// character button in the calculator face and a layout button, neither of
// which takes the focus, so the document keeps it while they are clicked.

#include "platform/toolbar_icons.h"

#include <QPoint>
#include <QRect>

class QPushButton;
class QWidget;

namespace vorn {

// A 375 x 375 twips character button at (left, top) twips.
QPushButton* quickBarCharButton(QWidget* parent, int left, int top);
QPushButton* quickBarLayoutButton(QWidget* parent, const QRect& r, QuickBarLayout layout);

// Where the vertical panels (the floating bar's and the right strip's) put
// the button of list position k, in twips from the panel's corner: the list
// runs down four columns of 18.
QPoint quickBarVerticalCell(int k);

} // namespace vorn
