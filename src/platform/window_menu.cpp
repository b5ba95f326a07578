#include "platform/window_menu.h"

#include "platform/main_window_host.h"

namespace vorn::platform {

void appendWindowMenuRows(std::vector<MenuRow>& rows, const WindowMenuPlaces& places,
                          bool withDocuments) {
    auto run = [](WindowCommand command) {
        return [command] { mainWindowHost().runWindowCommand(command); };
    };
    auto item = [&](const char* caption, MenuSlot slot, WindowCommand command) {
        MenuRow row{1, caption, slot, run(command)};
        row.enabled = withDocuments;
        return row;
    };
    MenuRow menu{0, "&Window", places.menu};
    if (withDocuments) menu.aboutToShow = [](QMenu* m) { mainWindowHost().listDocumentWindows(m); };
    rows.push_back(std::move(menu));
    rows.push_back(item("Tile Vertically", places.tileVertically, WindowCommand::TileVertically));
    rows.push_back(
        item("Tile &Horizontally", places.tileHorizontally, WindowCommand::TileHorizontally));
    rows.push_back(item("&Cascade", places.cascade, WindowCommand::Cascade));
    rows.push_back({1, "-"});
    rows.push_back(item("&Minimize All", places.minimizeAll, WindowCommand::MinimizeAll));
    rows.push_back(item("&Restore All ", places.restoreAll, WindowCommand::RestoreAll));
    rows.push_back(item("Close &All", places.closeAll, WindowCommand::CloseAll));
}

} // namespace vorn::platform
