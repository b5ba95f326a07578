#pragma once
// The lock that the text edition's insert dialogs hold while they are open:
// the main window's two text toolbars and the text window's nine top menus
// (its pop-up menu among them) take no commands. The unlock enables all of
// them, whatever they were before, and gives the main window the focus.

namespace vorn {

void lockTextEditor();
void unlockTextEditor();

} // namespace vorn
