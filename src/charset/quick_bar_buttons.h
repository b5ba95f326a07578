#pragma once
// The buttons that the docked strips and the floating quick bar share: a
// character button in the calculator face and a layout button. Neither
// takes the focus from a click, so the document keeps it while they are
// clicked; the keyboard reaches them (quick_bar_keys.h).

#include "platform/toolbar_icons.h"

#include <QPoint>
#include <QRect>

class QPushButton;
class QWidget;

namespace vorn {

// How far inside a key the keyboard's mark lies (quick_bar_keys.h).
constexpr int kQuickBarMarkInset = 2;

// A 375 x 375 twips character button at (left, top) twips.
QPushButton* quickBarCharButton(QWidget* parent, int left, int top);
QPushButton* quickBarLayoutButton(QWidget* parent, const QRect& r, QuickBarLayout layout);

// A character button shows the character of a document byte: its caption,
// its tooltip (the keys that type it) and the name a screen reader says.
void labelQuickBarCharButton(QPushButton& button, unsigned char code);
// The byte a character button shows, -1 for any other button.
int quickBarButtonCode(const QWidget& button);

// Where the vertical panels (the floating bar's and the right strip's) put
// the button of list position k, in twips from the panel's corner: the list
// runs down four columns of 18.
QPoint quickBarVerticalCell(int k);

} // namespace vorn
