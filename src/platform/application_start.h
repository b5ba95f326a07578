#pragma once
// What the application gets once it exists, before any window: the same in
// the program and in every test program, so that the tests run the program's
// own set-up.

class QString;

namespace vorn::platform {

// Keeps Qt's active window with the window that has the keyboard
// (active_window.h), closes a menu only by an Alt pressed in it, however
// late the key arrives (held_keys.h), marks the control with the keyboard
// in every window (focus_style.h) and adds the calculator faces found in `fontFolder`
// (fonts.h). Call it once, right after the QApplication is made.
void setUpApplication(const QString& fontFolder);

} // namespace vorn::platform
