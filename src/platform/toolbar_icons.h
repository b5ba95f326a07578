#pragma once
// The program's own pictures, SVG files in a resource (platform/icons/,
// written by scripts/make_icons.py): the toolbar buttons (by key, each with a
// variant for dark palettes in icons/dark/), the layout buttons of the
// docked quick-bar strips and the window icon.

#include <QIcon>
#include <QPalette>
#include <QString>

namespace vorn {

// The 16 x 16 picture of a toolbar button, chosen by its key; a key without
// a picture of its own shows the blank page. It follows the application's
// palette as it is drawn: on a dark one, the variant whose letters and lines
// are light.
QIcon toolbarIcon(const QString& key);
// Whether `palette` takes the dark variants: the pictures' dark ink stands
// less than 3:1 from its window or button colour.
bool takesDarkIcons(const QPalette& palette);
// The file name of a key's picture, without ".svg": lower case, accents
// dropped, blanks as "-" ("Pré-visualizar HP48" is "pre-visualizar-hp48").
QString toolbarIconName(const QString& key);

// The picture of a quick-bar layout button: floating vertical, floating
// horizontal, docked right or docked top.
enum class QuickBarLayout { FloatVertical, FloatHorizontal, DockRight, DockTop };
QIcon quickBarLayoutIcon(QuickBarLayout layout);

// The main window's icon.
QIcon programIcon();

} // namespace vorn
