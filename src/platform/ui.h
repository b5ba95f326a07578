#pragma once
// Message boxes, input boxes and the folder picker. Every window goes through
// these, so tests answer them from a script (ui_script.h).

#include <QString>
#include <optional>

class QWidget;

namespace vorn::platform {

// Buttons and icons, combined with |, and the button results.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

inline const QString kProgramTitle = QStringLiteral("VORN");

// Shows a modal message box; an empty title is the program's title.
// Returns the button pressed (Escape or closing gives Cancel, No or OK).
int msgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// The width a window needs for the window manager to show the whole title in
// its title bar, beside the bar's icon and buttons.
int titleBarWidth(const QString& title);

// Shows an input box; returns nullopt on Cancel.
std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());

// Lets the user pick a folder; returns nullopt on Cancel.
std::optional<QString> browseForFolder(const QString& title,
                                       const QString& startFolder = QString());

// The window that dialogs are shown over: the dialog holding the main
// window while one is shown, else the main window once it exists.
void setDialogParent(QWidget* parent);
QWidget* dialogParent();

// The dialog that holds the main window (disabled under it), or nullptr.
void setHoldingDialog(QWidget* dialog);

} // namespace vorn::platform
