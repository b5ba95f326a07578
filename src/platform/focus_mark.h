#pragma once
// Where the keyboard is, plain to see on controls that the style marks
// faintly or not at all (a picture that works as a control, a toolbar
// button, a small key): a ring in the highlight's hue, as plain as the
// character table's current cell, drawn over the control while it has the
// keyboard focus.

#include <QColor>
#include <QList>

class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace vorn::platform {

// The mark's colour on `palette`: the highlight colour, darkened on a light
// window (lightened on a dark one) until it stands out as text does
// (kTextContrast) from the window and button colours, so that it keeps a
// mark's 3:1 against the shades a style draws from them; the text colour
// where no shade of the highlight gets there.
QColor focusMarkColour(const QPalette& palette);

// The same against the colours the mark is actually drawn on and beside
// (`grounds`): the shade of the highlight nearest to it that stands 4.5:1
// from each (shadeStanding); where none does (black and white both among
// them), the shade or text colour that stands furthest from the nearest of
// them.
QColor focusMarkColour(const QPalette& palette, const QList<QColor>& grounds);

// The ring's width in pixels: 2 at the design font, growing with the user's.
int focusMarkWidth();

// Fills a ring `width` pixels wide just inside the edges of `r`.
void fillRing(QPainter& painter, const QRect& r, int width, const QColor& colour);

// Draws the mark over `widget` whenever it has the focus: a ring `inset`
// pixels inside its edges (clear of what the control draws there itself, or
// of a neighbour that overlaps its last pixel), with the pixel just outside
// the ring in the window colour, so that the ring never runs into a frame
// the style draws there. Where what lies under and beside the ring is not
// the widget's window and button colours (a white picture in a black frame),
// `grounds` names it, and the ring's colour stands out from those.
void showFocusMark(QWidget& widget, int inset = 0, const QList<QColor>& grounds = {});

// True when `widget` draws its own mark through the helpers above, which
// the style's mark then leaves alone.
bool hasOwnFocusMark(const QWidget& widget);

// The same for a toolbar button whose picture fills its height: the ring's
// sides inside the button, beside the picture, its top and bottom just
// outside it, in the margin the toolbar keeps around its buttons.
void showFocusMarkAboveAndBelow(QWidget& button);

} // namespace vorn::platform
