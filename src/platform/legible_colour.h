#pragma once
// A colour the desktop gives, made to read on the colour it stands on: the
// program draws some things on grounds of its own (the preview's white
// paper, the calculator's display, a tinted list), where a desktop's light
// text would vanish.

#include <QColor>

namespace vorn::platform {

// The least contrast of text on its ground, and of a mark, glyph or picture
// pixel on its ground.
constexpr double kTextContrast = 4.5;
constexpr double kGlyphContrast = 3.0;

// `colour` where it stands at least `least`:1 from `ground`; else black or
// white, whichever stands further from it.
QColor legibleOn(const QColor& colour, const QColor& ground, double least = kTextContrast);

// `colour` where it stands at least `least`:1 from `ground`; else the same
// hue, darkened on a light ground (lightened on a dark one) until it does:
// for a colour that says something by its hue, such as an error's red.
QColor shadedOn(const QColor& colour, const QColor& ground, double least = kTextContrast);

} // namespace vorn::platform
