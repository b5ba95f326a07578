#pragma once
// The calculator faces. The build makes them from DejaVu Sans Mono into a
// "fonts" folder beside the program; start-up adds them to the application
// unless the system has a VORN family of its own, which then wins.

#include <QString>
#include <QStringList>

namespace vorn::platform {

// The nine faces' family names, the base face first. Each one's file is
// `<family>.ttf`.
const QStringList& calculatorFamilies();

// Adds the faces in `folder` to the application when the system has no
// "VORN" family. Returns the families added; a face that cannot be loaded is
// skipped (with a warning), so its text falls back to another font.
QStringList addCalculatorFonts(const QString& folder);

} // namespace vorn::platform
