#pragma once
// The Window menu, the same rows in the main window's own menu bar and in
// each document window's: arranging, minimising, restoring and closing the
// loaded windows. The commands are the main window's (MainWindowHost).

#include "platform/menu_builder.h"

#include <vector>

namespace vorn::platform {

// The menu and its items, members of every window whose menu bar has it.
struct WindowMenuMembers {
    QMenu* MnuJanela = nullptr;
    QAction* MnuJanelaDispornavertical = nullptr;
    QAction* MnuJanelaDispornahorizontal = nullptr;
    QAction* MnuJaneladisporemcascata = nullptr;
    QAction* MnuJanelaMinimizartodas = nullptr;
    QAction* MnuJanelaRestaurartodas = nullptr;
    QAction* MnuJanelaFechartodas = nullptr;
};

// Appends the Window menu's rows. With documents (a document window's bar),
// the menu lists the open document windows below its items; without (the
// main window's own bar), there is nothing to arrange and the items are
// disabled.
void appendWindowMenuRows(std::vector<MenuRow>& rows, WindowMenuMembers& menu, bool withDocuments);

} // namespace vorn::platform
