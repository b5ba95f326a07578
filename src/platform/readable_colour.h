#pragma once
// Colours kept readable on what they stand on. A colour taken from the
// desktop's palette may meet a ground the palette never saw (a fixed white
// page, a colour the user chose), and on a dark desktop come out white on
// white: such a colour gives way where it does not stand out. A colour the
// user chose is never passed through here: it is shown as chosen.

#include <QColor>

namespace vorn::platform {

// The least contrast (platform::contrastRatio) text keeps from its ground,
// and a mark, a drawn glyph or a picture's pixel from what lies around it.
constexpr double kTextContrast = 4.5;
constexpr double kMarkContrast = 3.0;

// `colour` where it stands out at least `minRatio` from `ground`; otherwise
// black or white, whichever stands out more (never less than 4.58:1), as ink
// on paper. Alpha is dropped.
QColor readableOn(const QColor& colour, const QColor& ground, double minRatio = kTextContrast);

// `colour` where it stands at least `minRatio` from `ground`; else the same
// hue, darkened on a light ground (lightened on a dark one) until it does:
// for a colour that says something by its hue, such as an error's red.
QColor shadedOn(const QColor& colour, const QColor& ground, double minRatio = kTextContrast);

} // namespace vorn::platform
