#pragma once
// The Window menu, the same rows in the main window's own menu bar and in
// each document window's: arranging, minimising, restoring and closing the
// loaded windows. The commands are the main window's (MainWindowHost).

#include "platform/menu_builder.h"

#include <vector>

namespace vorn::platform {

// The members that keep the menu and its items.
struct WindowMenuPlaces {
    MenuSlot menu, tileVertically, tileHorizontally, cascade, minimizeAll, restoreAll, closeAll;
};

// Appends the Window menu's rows. With documents (a document window's bar),
// the menu lists the open document windows below its items; without (the
// main window's own bar), there is nothing to arrange and the items are
// disabled.
void appendWindowMenuRows(std::vector<MenuRow>& rows, const WindowMenuPlaces& places,
                          bool withDocuments);

// The same, for a window whose members keep the menu's names.
template <class Window>
void appendWindowMenuRows(std::vector<MenuRow>& rows, Window& w, bool withDocuments) {
    appendWindowMenuRows(rows,
                         {.menu = w.MnuJanela,
                          .tileVertically = w.MnuJanelaDispornavertical,
                          .tileHorizontally = w.MnuJanelaDispornahorizontal,
                          .cascade = w.MnuJaneladisporemcascata,
                          .minimizeAll = w.MnuJanelaMinimizartodas,
                          .restoreAll = w.MnuJanelaRestaurartodas,
                          .closeAll = w.MnuJanelaFechartodas},
                         withDocuments);
}

} // namespace vorn::platform
