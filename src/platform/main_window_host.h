#pragma once
// What every window may ask of the main window, without depending on it: the
// owner of tool windows and dialogs, its own Enabled (held while a dialog
// that acts modal is shown), the focus going back to it, the commands every
// menu bar shares with it (Window, About), its toolbars and the quick bar's
// docked strips. The main window implements MainWindowHost and registers
// itself when it is built; a factory it registers at start-up builds it on
// first use.

class QMenu;
class QToolBar;
class QWidget;

namespace vorn::platform {

// The commands of the Window menu (platform/window_menu.h).
enum class WindowCommand {
    TileVertically,
    TileHorizontally,
    Cascade,
    MinimizeAll,
    RestoreAll,
    CloseAll
};

class MainWindowHost {
public:
    // The window that owns every tool window and dialog.
    virtual QWidget& ownerWidget() = 0;
    // The frame's own Enabled: false keeps its menus, toolbars and documents
    // from input while the windows it owns stay usable.
    virtual bool Enabled() const = 0;
    virtual void setEnabledFrame(bool enabled) = 0;
    // Activates the frame and gives the focus back to its active document.
    virtual void SetFocus() = 0;
    // The Window menu of every menu bar: its commands, and the list of open
    // document windows rebuilt at the end of `menu`.
    virtual void runWindowCommand(WindowCommand command) = 0;
    virtual void listDocumentWindows(QMenu* menu) = 0;
    // Help > About VORN, the same dialog from every menu bar.
    virtual void showAbout() = 0;
    // A document window of an edition opens or closes: the edition's two
    // toolbars show or hide with it.
    virtual void enterEdition(QToolBar* standard, QToolBar* format) = 0;
    virtual void leaveEdition(QToolBar* standard, QToolBar* format) = 0;
    // Toolbar n (1 to 5), built on first use.
    virtual QToolBar* toolbar(int n) = 0;
    // The quick bar's strip docked at the top (3) or at the right (4) of the
    // main window, built on first use; nullptr for any other place.
    virtual QWidget* quickBarStrip(int place) = 0;

protected:
    ~MainWindowHost() = default;
};

// The main window's constructor registers it; its destructor unregisters it
// (nullptr).
void setMainWindowHost(MainWindowHost* host);
// Builds the main window on first use: set once by the main window's code.
void setMainWindowFactory(MainWindowHost& (*factory)());
// The main window, built when it is not yet (through the factory).
MainWindowHost& mainWindowHost();
// The main window when it is built, or nullptr.
MainWindowHost* loadedMainWindowHost();

} // namespace vorn::platform

namespace vorn {
// A dialog shown modeless that acts modal: the main window's Enabled = False.
// The dialog (when given) is owned by the main window, so it stays above it,
// and message boxes shown meanwhile belong to it.
void holdMainWindow(QWidget* dialog = nullptr);
// Its closing: the main window's Enabled = True, and the frame gets the focus.
void releaseMainWindow();
// Places a window that is not shown yet centred over the main window, kept
// on the screen.
void centreOnMainWindow(QWidget& window);
} // namespace vorn
