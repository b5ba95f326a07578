#pragma once
// The graphical edition window as dialogs, tool windows and toolbars see
// it, without its whole header: the window through its base, and its edit
// box in use. Each is nullptr while the window is not loaded.

class EditionWindow;
namespace vorn::platform {
class RichTextBox;
} // namespace vorn::platform

namespace vorn {

EditionWindow* loadedGraphicEdition();
// Text1 or Text2 by gTxtWWrap; nullptr for any other value.
platform::RichTextBox* graphicEditionBoxInUse();
// Loads the window when needed, places it in the main window and shows it.
void showGraphicEdition();

} // namespace vorn
