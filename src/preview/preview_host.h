#pragma once
// What the preview windows need of the main and textual document windows:
// the main window's hold while a preview is open, the owner of the preview
// windows, and the focus going back to the document when a preview closes.

#include <QWidget>

namespace vorn::preview {

// The main window (owner of the progress and preview windows), or nullptr.
QWidget* ownerWindow();
// MDIFrm.Enabled = False / True (the main window's own Enabled, which leaves
// the windows it owns usable); message boxes meanwhile belong to the holder.
void holdMainWindow(QWidget* holder = nullptr);
void releaseMainWindow();
bool mainWindowHeld();
// Focus to the main window, then to the textual document window.
void focusMainThenTextWindow();

} // namespace vorn::preview
