#pragma once
// The keys every dialog answers: Return presses the focused button, else the
// window's default button; Escape leaves the window. Form routes its key
// presses here; edit boxes that take Return for a line break keep it, since
// they accept the key before it reaches the window.

class QAbstractButton;
class QKeyEvent;
class QTabWidget;
class QWidget;

namespace vorn::platform {

// Return or Enter alone (Enter of the keypad included).
bool isReturnKey(const QKeyEvent& event);

// The button that Return presses in `window`: the focused push or tool
// button, else its default push button while that shows and is enabled, else
// none. Buttons of other windows (owned dialogs are children too) never count.
QAbstractButton* returnButton(QWidget& window);

// Escape's road: `cancel` when it shows and is enabled, else the close box.
void leaveOnEscape(QWidget& window, QAbstractButton* cancel);

// Gives the focus to the first control of the current page that Tab reaches,
// rather than to the tab bar, and shows it there.
void focusFirstControl(QTabWidget& tabs);

} // namespace vorn::platform
