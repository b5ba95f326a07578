#pragma once
// The quick bar by keyboard. Its keys take the focus from the keyboard only
// (a click leaves it in the document); F6 moves the keyboard from the
// document to the quick bar that shows, floating or docked, and back; the
// arrows move among the keys of the bar; Space, Return and Enter press the
// key; Escape gives the keyboard back to the document (the floating bar's
// window closes with it).

class QWidget;

namespace vorn {

// Makes every button of `bar` (a docked strip or the floating window) a key
// that answers the keys above.
void makeQuickBarKeys(QWidget& bar);

// F6 in the main window: from a docked strip back to the document, from
// anywhere else to the quick bar that shows.
void quickBarF6();

// The keyboard to the first key of the quick bar that shows; false when
// none shows.
bool focusQuickBar();

// True when the keyboard is on a key of a docked strip or of the floating
// quick bar.
bool quickBarHasFocus();

} // namespace vorn
