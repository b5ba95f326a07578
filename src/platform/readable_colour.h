#pragma once
// The colour rules, in one place. Text keeps 4.5:1 from its ground, and a
// mark (a ring, an edge, a drawn glyph or a picture's pixel) 3:1 from what
// lies around it. A colour taken from the desktop's palette may meet a ground
// the palette never saw (a fixed white page, a colour the user chose), and on
// a dark desktop come out white on white: such a colour gives way where it
// does not stand out. A colour the user chose is never passed through here:
// it is shown as chosen.

#include <QColor>
#include <QList>

namespace vorn::platform {

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast text keeps from its ground, and a mark from what lies
// around it.
constexpr double kTextContrast = 4.5;
constexpr double kMarkContrast = 3.0;

// How far `colour` stands from the nearest of `grounds` (21 where there are
// none).
double leastContrast(const QColor& colour, const QList<QColor>& grounds);

// `colour` where it stands out at least `minRatio` from `ground`; otherwise
// black or white, whichever stands out more (never less than 4.58:1), as ink
// on paper. Alpha is dropped.
QColor readableOn(const QColor& colour, const QColor& ground, double minRatio = kTextContrast);

// The colour nearest to `colour` in its own hue that stands at least
// `minRatio` from each of `grounds`: `colour` itself where it does, else it
// mixed in twentieths of the way towards black (on a light first ground) or
// white (on a dark one), then the other way, and the first mix that stands.
// Where none does, the mix that stands furthest from the nearest ground.
// For a colour that says something by its hue (an error's red, the
// highlight's blue of a ring, the calculator's green). Alpha is dropped.
QColor shadeStanding(const QColor& colour, const QList<QColor>& grounds, double minRatio);

// `colour` where it stands at least `minRatio` from `ground`; else the same
// hue, darkened on a light ground (lightened on a dark one) until it does.
QColor shadedOn(const QColor& colour, const QColor& ground, double minRatio = kTextContrast);

// True while the application shows the style's own palette, as it does with
// no desktop theme over it: the colours the program pins show as pinned
// there, whatever their contrast.
bool showsStylesOwnPalette();

// A colour the program pins for what stands on `ground` (an error's red): as
// pinned under the style's own palette; under any other, shaded (shadedOn)
// where it would not read on `ground`.
QColor pinnedInk(const QColor& pinned, const QColor& ground);

// A ground the program pins under `ink` (the calculator display's green): as
// pinned under the style's own palette; under any other, shaded just enough,
// its hue kept, for `ink` to stand 4.5:1 on it.
QColor pinnedGround(const QColor& pinned, const QColor& ink);

} // namespace vorn::platform
