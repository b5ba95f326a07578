#pragma once
// The underlined letters of a menu's items, as desktop menus take them: a
// letter that one item has acts at once (runs the item, or opens its
// submenu); a letter that several items share moves the highlight to the
// next of them, round to the first again, and never opens a submenu: Return
// or Right does, once the user is there. A letter that only disabled items
// have does nothing.
//
// QMenu alone opens a submenu as soon as the highlight reaches it, so the
// next press goes to the submenu and the items after it that share the
// letter are out of its reach; an item it cannot highlight (disabled)
// holds the letter on itself; and a letter that only such an item has drops
// the highlight.
//
// A workaround of Qt (6.4). It relies on, and a Qt upgrade should check:
// - QMenu taking a key press with no modifier, Alt or Shift and one
//   character of text as an item's letter (QKeySequence::mnemonic of its
//   text), and passing a letter no item has on to the menu bar; the event
//   filter takes the letters that a shown, enabled item has, and drops
//   those that only items it cannot reach have;
// - Down and Up in a QMenu moving the highlight to the next or previous
//   enabled item without opening a submenu, and Return running the
//   highlighted item or opening its submenu with the first item highlighted;
// - QMenu telling the accessibility clients of each highlight by a Focus
//   event on the menu whose child is the item's index in actions(): the
//   Focus events of the items passed on the way are held back and the
//   item reached is told once.

class QMenu;

namespace vorn::platform {

// Gives `menu`, and the submenus it holds now or later, the letters above.
void takeLettersAsDesktopMenus(QMenu& menu);

} // namespace vorn::platform
