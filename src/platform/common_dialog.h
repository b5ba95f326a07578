#pragma once
// A common dialog holder in the shape the windows use: set the properties,
// call a Show method, read the properties back. Cancel is its own result
// (the Show method returns false and the properties stay as they were).
//
// ShowPrinter, told to offer no page range, hides it in Qt's own print
// dialog (Linux), found by the object names of the dialog's children in
// Qt 6.4 ("printRange", "pagesLineEdit", ...): a Qt upgrade should check that
// they still name those children.
//
// Qt 6.4's file dialog side bar (the child named "sidebar") skips the list's
// own focus handling, which makes the first item current as the keyboard
// enters a list: no place shows the keyboard there until an arrow key.
// markSideBarPlace does it instead; a Qt upgrade should check the name and
// whether the side bar now does it itself.
//
// ShowFont names the font dialog's lists and the fields above them after
// the captions heading them (Qt 6.4 ties the captions to them as buddies,
// which its item views do not read, and lays each caption, field and list
// out in one column of the dialog's grid): a Qt upgrade should check whether
// they now read their captions and whether the grid still holds them so.
// ShowPrinter names the print dialog's "..." button, found by that caption,
// after the output file it browses for.
//
// ShowSave with the overwrite prompt asks its own question (replaceQuestion)
// instead of Qt's: Qt 6.4's file dialog asks only where QFileInfo::exists(),
// which follows links, so it never asks about a link that leads nowhere and
// asks to replace a device it cannot replace. A Qt upgrade should check
// whether its own question still takes the name so.
//
// A file dialog stands over the window the keyboard came from, as a message
// box does (KeyboardBack::boxParent): as it closes, the window manager gives
// the keyboard to its parent, and from over the main window it reached the
// document box before it came back to a tool window the dialog came from.

#include "platform/paths.h" // folderOf, fileTitleOf: callers take them from here too
#include "platform/ui_script.h"

#include <QColor>
#include <QString>
#include <memory>

class QFileDialog;
class QFontDialog;
class QPrinter;

namespace vorn::platform {

// Flags bits, each dialog reading its own. The colour and font bits are
// kept for the callers' shape; Qt's dialogs always behave as they ask.
enum DialogFlags : int {
    // Colour dialog
    cdlCCRGBInit = 1,    // open on Color
    cdlCCFullOpen = 2,   // custom colours shown
    cdlCCAnyColor = 256, // every colour, not only the solid ones
    // Font dialog
    cdlCFScreenFonts = 1,
    cdlCFPrinterFonts = 2,
    cdlCFBoth = cdlCFScreenFonts | cdlCFPrinterFonts,
    // Print dialog
    cdlPDSelection = 1,  // print range preset to the selection
    cdlPDNoPageNums = 8, // no page range offered
    cdlPDReturnDC = 256,
    // File dialogs
    cdlOFNOverwritePrompt = 2,
    cdlOFNHideReadOnly = 4,
    cdlOFNFileMustExist = 4096,
};

// What a file dialog is given before it is shown, set in one call. Every
// field has an initialiser, so a caller names only those it sets
// ({.title = ..., .clearName = true}) without a missing-initialiser warning.
struct FileDialogSetUp {
    QString title{};
    QString filter{};
    int filterIndex = 1;
    QString folder{};
    int flags = 0;
    bool clearName = false; // the name field starts empty
};

// The question a save dialog asks before `path` is taken: where the name
// is a file or a link (one that leads nowhere too, which a save would make
// its target). Empty for a free name, and for what a save refuses anyway (a
// folder, a device, a pipe): the save says what it is.
QString replaceQuestion(const QString& path);

class CommonDialog {
public:
    CommonDialog();
    ~CommonDialog();
    CommonDialog(const CommonDialog&) = delete;
    CommonDialog& operator=(const CommonDialog&) = delete;

    QString FileName;  // full path chosen (or preset)
    QString FileTitle; // file name without its folder
    QString InitDir;
    QString Filter;      // "Text (*.txt)|*.txt|All files|*.*"
    int FilterIndex = 1; // 1-based
    QString DialogTitle;
    int Flags = 0;
    bool CancelError = false; // kept for shape; cancel is always the false result

    QColor Color = Qt::black;
    FontChoice Font;
    // The print dialog's page orientation: 1 portrait, 2 landscape. The
    // dialog opens with it and OK leaves the one chosen (what the printer
    // then holds).
    int Orientation = 1;

    // Title, filter and its index, folder and flags of a file dialog; a
    // cancel is reported (CancelError). The name stays unless clearName.
    void setUp(const FileDialogSetUp& setUp);
    // The colour, font and print dialogs take only their flags.
    void setUpFlags(int flags);

    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowFont();
    bool ShowPrinter();

    // The printer that ShowPrinter configured (created on first use).
    QPrinter& printer();

    // Qt filter strings built from Filter, one per description/pattern pair.
    static QStringList qtFilters(const QString& vbFilter);
    // Gives a file dialog those filters, shown by their descriptions, with
    // the index-th (1-based) selected.
    static void setUpFilters(QFileDialog& dialog, const QString& vbFilter, int index);
    // The 1-based index of the filter chosen in such a dialog (0: none).
    static int chosenFilter(const QFileDialog& dialog, const QString& vbFilter);
    // Shows the details view at a size that fits its name, size, type and
    // date columns, kept on the screen.
    static void sizeToColumns(QFileDialog& dialog);
    // Gives the dialog's side bar of places a current place as the keyboard
    // enters it, so that the focus ring shows there at once.
    static void markSideBarPlace(QFileDialog& dialog);
    // Sizes the font dialog to the user's font, as the file dialogs are, so
    // that its lists show several rows; kept on the screen.
    static void sizeToFont(QFontDialog& dialog);

private:
    bool showFile(bool save);
    void takePath(const QString& path);
    std::unique_ptr<QPrinter> printer_;
};

} // namespace vorn::platform
