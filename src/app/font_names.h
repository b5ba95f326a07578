#pragma once
// The font names a user picks from: each installed family once, by its
// plain name.

#include <QStringList>

namespace vorn {

// Families as the font database lists them, alphabetical whatever the case,
// each once: a family that several foundries supply comes as "Name [Foundry]",
// one entry per foundry, and is listed as "Name".
QStringList plainFontFamilies(const QStringList& families);

} // namespace vorn
