#pragma once
// The quick bar and the character table as the document windows see them:
// their load shows both as the settings say, their exit operations record
// what is showing and hide it, and View > Quick bar and View > Character
// table bring them back. The quick bar's form is gCharTool: 0 hidden,
// 1 floating vertical, 2 floating horizontal, 3 docked at the top of the
// main window, 4 docked at its right.

namespace vorn {

// A document window's load: the quick bar by gCharTool, then the character
// table when gChrTbExi is 1, at gChrTbPoX, gChrTbPoY.
void restoreQuickBarAndTable();

// A document window's exit operations: gCharTool from what shows (a showing
// floating window keeps 1 or 2), gChrTbExi and the table's position, then
// the floating window, both strips and the table hidden (still loaded).
void recordAndHideQuickBarAndTable();

// View > Quick bar: never hides the bar. The floating window moves to the
// right edge of the screen, 1000 twips from the top, then the bar shows as
// gCharTool says; from state 0 it docks at the top.
void VerBarradecaracteres();

// View > Character table: shows the table at its stored position.
void VerTabeladecaracteres();

// The character table, opened at its default place, moved the least to
// leave the quick bar uncovered, floating or docked, when both show: after
// the table opens or the floating bar changes its layout, and as the
// floating bar settles into its frame, never after.
void keepTableClearOfQuickBar();

// Escape in the character table or the quick bar, F6 back from the quick
// bar: the keyboard to the open document's box in use, unless a dialog holds
// the main window.
void giveKeyboardToDocument();

// A window position for the settings file: whole twips within 16 bits.
int settingsTwips(double twips);

} // namespace vorn
