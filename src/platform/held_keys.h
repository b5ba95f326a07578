#pragma once
// Keys that reach the program late. While an accessibility client listens
// for the program's events (a screen reader does), Qt's bridge holds every
// key press and release back until the client's registry answers whether a
// reader took it, and then hands it on. A menu's letter pressed with Alt is
// a shortcut, which acts at once: the menu opens before the Alt press that
// came first arrives, and a menu takes an Alt press for the key that closes
// it. The menu shut again, and the letters meant for it went to the document.
//
// A workaround of Qt (6.4). It relies on, and a Qt upgrade should check:
// - the bridge holding back spontaneous KeyPress and KeyRelease events in an
//   application event filter and posting them later, no longer spontaneous,
//   to the window they came to, which hands them to the open menu;
// - each key pressed reaching the application's event filters at once as a
//   spontaneous ShortcutOverride event sent to where the key goes (the open
//   menu while one is open), which the bridge lets through;
// - QMenu closing on an Alt KeyPress.

namespace vorn::platform {

// From now on a menu closes on an Alt press only when Alt was pressed while
// it was open. Installed once at start-up.
void closeMenusOnlyByAltPressedInThem();

} // namespace vorn::platform
