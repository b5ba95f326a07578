/*
 * Builds the Window menu's rows: a level-0 row for the menu, then level-1 rows for its items and a
 * separator, each item running its WindowCommand through mainWindowHost() when chosen. Items are
 * enabled only with documents, where the menu also fills in the document windows each time it is
 * about to show.
 */
#include "platform/window_menu.h"

#include "platform/main_window_host.h"

namespace vorn::platform {

void appendWindowMenuRows(std::vector<MenuRow>& rows, WindowMenuMembers& m, bool withDocuments) {
    auto run = [](WindowCommand command) {
        // The command is captured by value, so each action still holds it after this function
        // returns.
        return [command] { mainWindowHost().runWindowCommand(command); };
    };
    auto item = [&](const char* caption, MenuSlot slot, WindowCommand command) {
        MenuRow row{1, caption, slot, run(command)};
        row.enabled = withDocuments;
        return row;
    };
    MenuRow menu{0, "&Window", m.MnuJanela};
    if (withDocuments)
        menu.aboutToShow = [](QMenu* shown) { mainWindowHost().listDocumentWindows(shown); };
    rows.push_back(std::move(menu));
    rows.push_back(
        item("Tile Vertically", m.MnuJanelaDispornavertical, WindowCommand::TileVertically));
    rows.push_back(
        item("Tile &Horizontally", m.MnuJanelaDispornahorizontal, WindowCommand::TileHorizontally));
    rows.push_back(item("&Cascade", m.MnuJaneladisporemcascata, WindowCommand::Cascade));
    rows.push_back({1, "-"});
    rows.push_back(item("&Minimize All", m.MnuJanelaMinimizartodas, WindowCommand::MinimizeAll));
    rows.push_back(item("&Restore All ", m.MnuJanelaRestaurartodas, WindowCommand::RestoreAll));
    rows.push_back(item("Close &All", m.MnuJanelaFechartodas, WindowCommand::CloseAll));
}

} // namespace vorn::platform
