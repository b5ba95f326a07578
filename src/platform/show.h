#pragma once
// The show procedures: every tool window and dialog is opened through one,
// named Mostrar and the window's name. Each creates the window's single
// instance when it is not loaded (its Form_Load runs to its end before the
// window becomes visible), shows it modeless with the main window as owner,
// and gives it the focus. A window that is already shown stays where it is.
//
// Adding one for a window class W (a SingleForm):
//   inline void MostrarW() { vorn::Mostrar<W>(); }
// and, for the quick bar, which never takes the focus:
//   inline void MostrarCaracterToolbar() { vorn::Mostrar<CaracterToolbarFrm>(vorn::NoFocus); }

class QWidget;

namespace vorn {

enum ShowFocus { GiveFocus, NoFocus };

// Shows a loaded window modeless, owned by the main window, and gives it the
// focus when asked.
void showOwnedByMainWindow(QWidget& window, ShowFocus focus);

template <class T> void Mostrar(ShowFocus focus = GiveFocus) {
    T& window = T::instance();
    // A load that closed its own window (a cancelled file choice) leaves
    // nothing to show.
    if (!T::isLoaded()) return;
    showOwnedByMainWindow(window, focus);
}

} // namespace vorn
