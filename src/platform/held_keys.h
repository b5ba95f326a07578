#pragma once
// Keys that reach the program late. While an accessibility client listens
// for the program's events (a screen reader does), Qt's bridge holds every
// key press and release back until the client's registry answers whether a
// reader took it, and then hands it on. Two things went wrong with Alt:
// - A menu's letter pressed with Alt is a shortcut, which acts at once: the
//   menu opens before the Alt press that came first arrives, and a menu takes
//   an Alt press for the key that closes it. The menu shut again, and the
//   letters meant for it went to the document.
// - The menu bar learns of an Alt press from the word that announces the key
//   (its shortcut-override event), which comes at once and again when the
//   held-back press arrives, and it lights or puts out its titles at each
//   Alt release that follows one. Pressed alone, Alt lit the bar at its
//   release; when that release came before the registry's answer, the
//   press's second word armed the bar again and the held-back release put it
//   out, and the next letter went to the document.
// So an Alt press is announced once only, and a menu closes on an Alt press
// only when Alt was pressed while it was open.
//
// A workaround of Qt (6.4). It relies on, and a Qt upgrade should check:
// - the bridge holding back spontaneous KeyPress and KeyRelease events in an
//   application event filter and posting them later, no longer spontaneous,
//   to the window they came to, which hands them to the focus widget or to
//   the open menu;
// - each key pressed reaching the application's event filters at once as a
//   ShortcutOverride event, spontaneous at the window (QWidgetWindow) and at
//   where the key goes (the open menu while one is open), which the bridge
//   lets through; a key press that is not spontaneous sending one of its
//   own, not spontaneous, to the widget before the press reaches it; and a
//   ShortcutOverride passing on to the widget's parents (up to its window,
//   where the menu bar's filter is) unless it is accepted;
// - QMenuBar arming its Alt navigation on an Alt ShortcutOverride that
//   reaches its window (its event filter there) and toggling it on the next
//   Alt KeyRelease (an application event filter installed while armed, so it
//   sees the release before the bridge holds it back);
// - QMenu closing on an Alt KeyPress.

namespace vorn::platform {

// From now on an Alt press is announced once only, and a menu closes on an
// Alt press only when Alt was pressed while it was open. Installed once at
// start-up.
void closeMenusOnlyByAltPressedInThem();

} // namespace vorn::platform
