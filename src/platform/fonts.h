#pragma once
// The calculator faces. The build makes them from DejaVu Sans Mono into a
// "fonts" folder beside the program; start-up adds them to the application
// unless the system has a VORN family of its own, which then wins. Adding
// them costs more than the main window's whole first paint, so a start-up
// that shows no calculator text adds them once it is on screen.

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

// Qt reads the system's font configuration before the first text it draws,
// and that reading is most of the first paint's font work. Started before
// the application object, it runs beside the application's own start;
// finished before anything is drawn. Where the system has no such
// configuration both do nothing.
void startReadingFontConfiguration();
void finishReadingFontConfiguration();

// Keeps `folder` for ensureCalculatorFonts() instead of adding its faces now.
void deferCalculatorFonts(const QString& folder);
// Adds the deferred faces, once; nothing when none wait. The document
// windows call it before they build: every other window with calculator
// text opens from one of them.
void ensureCalculatorFonts();

} // namespace vorn::platform
