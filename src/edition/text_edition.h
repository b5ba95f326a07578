#pragma once
// The textual edition window as dialogs, tool windows and toolbars see it,
// without its whole header: the window through its base, and its edit
// boxes. Each is nullptr while the window is not loaded.

class EditionWindow;
namespace vorn::platform {
class TextBox;
} // namespace vorn::platform

namespace vorn {

EditionWindow* loadedTextEdition();
// Text1 (1, wrapping) or Text2 (2, not); nullptr for any other index.
platform::TextBox* textEditionBox(int index);
// The box in use by gTxtWWrap.
platform::TextBox* textEditionBoxInUse();
// Loads the window when needed, places it in the main window and shows it.
void showTextEdition();

} // namespace vorn
