#pragma once
// Small services that windows of every part of the program call: help, the
// program folder, the folder picker and a few window services.

#include <QString>

class QComboBox;
class QListWidget;
class QMenu;
class QPoint;
class QWidget;

// Opens the help file beside the program with the desktop's viewer. Says
// nothing when there is no help file or the viewer fails.
void ShowHelp();

// The program folder with exactly one trailing separator.
QString AppFolder();

// The folder picker titled "Select folder:"; the empty text when cancelled.
QString BrowseForFolder();

// Keeps a window above all others, or no longer, without moving or sizing it;
// the window is activated.
void SetWindowTopmost(QWidget& form);
void SetWindowNotTopmost(QWidget& form);
void SetTopmostState(QWidget& form, bool topmost);

// Lets the combo box's drop-down list reach down to 5 pixels above the bottom
// of the form's client area.
void SetComboDropHeight(QWidget& form, QComboBox& combo);

// Removes every selected item of the list.
void RemoveSelectedListItems(QListWidget& list);

// Shows the pop-up menu of an edit box at a point of the screen: the mouse
// pointer after a right press, the caret after a key.
void ShowEditContextMenu(QWidget& form, QMenu& menu, const QPoint& at);
