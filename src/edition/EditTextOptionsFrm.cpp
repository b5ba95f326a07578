/*
 * The options dialog builds one tab page of nine rows from the rows() table, each with a caption,
 * a folder box and a Modify button, and each table entry points at the global setting that row
 * edits. Form_Load copies every setting into its box, and only OK writes the boxes back, so Cancel
 * leaves the settings as they were. The symbol-file row browses for a file through the shared open
 * dialog, while the others browse for a folder. The dialog holds the main window from load to
 * unload.
 */
#include "edition/EditTextOptionsFrm.h"

#include "common/settings.h"
#include "platform/dialog_keys.h"
#include "platform/main_window_host.h"
#include "platform/shared_dialogs.h"
#include "platform/shell_services.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

// One folder setting: its caption, the global string that Form_Load reads and OK writes, and the
// Modify button's accessible name.
struct Row {
    const char* label;
    QString* setting;
    // What its Modify... button changes, for a screen reader.
    const char* modifies;
};

// The nine rows in their order: Text1..Text9.
std::array<Row, 9> rows() {
    // Each call builds a fresh array, but the pointers always reach the same globals. Index i here
    // must match Text[i] and CommandModify[i], so changing the order moves which box edits which
    // setting.
    return {{{"Documents", &gDefltDir, "Modify Documents folder"},
             {"Symbol files", &gDefltSmb, "Modify Symbol file"},
             {"Format conversion", &gDfDirCnv, "Modify Format conversion folder"},
             {"PDF files", &gDfDirPdf, "Modify PDF files folder"},
             {"HP files", &gDfDirFHP, "Modify HP files folder"},
             {"VORN images", &gDfDirIVn, "Modify VORN images folder"},
             {"Grob images", &gDfDirIGr, "Modify Grob images folder"},
             {"PC images", &gDfDirIPC, "Modify PC images folder"},
             {"Previews", &gDfDirPrN, "Modify Previews folder"}}};
}

// The index of "Symbol files" in rows(): its button opens a file dialog instead of a folder
// browser, and Command4_Click reads and writes this box.
constexpr int kSymbolRow = 1;
// Where the folder boxes start: after the longest row name in our font.
constexpr int kTextLeft = 2040;

} // namespace

EditTextOptionsFrm::EditTextOptionsFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(twipsToPixels(7215), twipsToPixels(5520));

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(twipsRect(120, 120, 6975, 4680));
    auto* main = new QWidget;
    SSTab1->addTab(main, QStringLiteral("Main"));

    Label1 = new QLabel(QStringLiteral("Main Options"), main);
    Label1->setGeometry(twipsRect(120, 60, 3000, 255));
    Check1 = new QCheckBox(QStringLiteral("Re-establish standard configuration"), main);
    Check1->setGeometry(twipsRect(240, 360, 4500, 285));
    Label11 = new QLabel(QStringLiteral("File localization"), main);
    Label11->setGeometry(twipsRect(120, 780, 3000, 255));
    Label12 = new QLabel(QStringLiteral("File &type:"), main);
    Label12->setGeometry(twipsRect(240, 1080, 1600, 255));
    Label13 = new QLabel(QStringLiteral("Localization:"), main);
    Label13->setGeometry(twipsRect(kTextLeft, 1080, 3000, 255));

    const auto r = rows();
    for (int i = 0; i < 9; ++i) {
        // Rows are 345 twips apart from 1380, so row 8 (Previews) starts at 1380 + 8 × 345 = 4140
        // twips.
        const int top = 1380 + i * 345;
        auto* name = new QLabel(QString::fromLatin1(r[i].label), main);
        name->setGeometry(twipsRect(240, top + 30, 1620, 255));
        Text[i] = new QLineEdit(main);
        // The box runs from kTextLeft to 5520 twips, 3480 wide, which leaves room for the button
        // that starts at 5640.
        Text[i]->setGeometry(twipsRect(kTextLeft, top, 5520 - kTextLeft, 300));
        CommandModify[i] = new QPushButton(QStringLiteral("&Modify..."), main);
        CommandModify[i]->setGeometry(twipsRect(5640, top, 1095, 300));
        // Every row's box and button look alike: their names tell them apart.
        Text[i]->setAccessibleName(name->text());
        CommandModify[i]->setAccessibleName(QString::fromLatin1(r[i].modifies));
        // i is captured by value, so each button keeps its own row. Only row 1 goes to the file
        // dialog.
        connect(CommandModify[i], &QPushButton::clicked, this, [this, i] {
            if (i == kSymbolRow)
                Command4_Click();
            else
                CommandModify_Click(i);
        });
    }

    // The column head's access key reaches the first folder box.
    Label12->setBuddy(Text[0]);

    // The tab grows until its page shows the last row whole, and the
    // dialog with it.
    const int frame = SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab1);
    // The page needs the tab bar, a frame on each side, the last box's bottom and a 120-twip
    // margin. QRect::bottom() is the last pixel inside the box, so the +1 gives the first pixel
    // below it.
    const int needed = SSTab1->tabBar()->sizeHint().height() + 2 * frame +
                       Text[8]->geometry().bottom() + 1 + twipsToPixels(120);
    // Clamped at zero: the dialog grows when the font needs it and never shrinks below its twips
    // size.
    const int grow = std::max(0, needed - SSTab1->height());
    SSTab1->resize(SSTab1->width(), SSTab1->height() + grow);
    setFixedSize(width(), height() + grow);

    Command2 = new QPushButton(QStringLiteral("OK"), this);
    // OK and Cancel move down by the same amount, so they stay below the grown tab.
    Command2->setGeometry(twipsRect(4440, 4920, 1215, 375).translated(0, grow));
    Command2->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setGeometry(twipsRect(5880, 4920, 1215, 375).translated(0, grow));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    closeOnEscape(Command1);
}

// Runs each time the dialog loads, so the boxes always open on the current settings, not on edits
// that were cancelled earlier.
void EditTextOptionsFrm::Form_Load() {
    // As the holding dialog, its boxes and file dialogs open over it and give
    // the keyboard back to it as they close.
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
    const auto r = rows();
    for (int i = 0; i < 9; ++i)
        Text[i]->setText(*r[i].setting);
}

// Every unload releases the main window, whether it comes from OK, Cancel or the window's own
// close.
void EditTextOptionsFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
}

void EditTextOptionsFrm::CommandModify_Click(int row) {
    // A cancelled browse returns an empty string and leaves the box as it was.
    const QString folder = BrowseForFolder();
    if (!folder.isEmpty()) Text[row]->setText(folder);
}

void EditTextOptionsFrm::Command4_Click() {
    // Opens in the folder the symbol box currently names, and sets the box only when a file is
    // actually chosen.
    DialogFrm::Dialog& d = DialogFrm::instance().Dialog12;
    d.setUp({.title = QStringLiteral("Change localization"),
             .filter = QStringLiteral("Symbol file (*.vns)|*.vns|"),
             .filterIndex = 2,
             .folder = Text[kSymbolRow]->text(),
             .flags = vorn::platform::cdlOFNFileMustExist});
    if (d.ShowOpen()) Text[kSymbolRow]->setText(d.FileName);
}

void EditTextOptionsFrm::Command2_Click() {
    // The boxes reach the settings before the question. If the user answers Cancel, the folders
    // stay stored and the dialog stays open.
    const auto r = rows();
    for (int i = 0; i < 9; ++i)
        *r[i].setting = Text[i]->text();
    if (!Check1->isChecked()) {
        unload();
        return;
    }
    // Yes resets the defaults and closes the main window, No resets them and closes only this
    // dialog, and Cancel does neither.
    const int answer = vorn::platform::msgBox(
        QStringLiteral("Some changes will only take effect after you restart the program.\r\n"
                       "Abandon VORN?"),
        vorn::platform::vbYesNoCancel, QStringLiteral("VORN"));
    if (answer == vorn::platform::vbYes) {
        ResetDefaultSettings();
        // The main window's close asks for each document and writes the
        // settings; a document that refuses keeps the program and this dialog.
        vorn::releaseMainWindow();
        vorn::platform::mainWindowHost().ownerWidget().close();
        // If the main window is still loaded because a document refused to close, the dialog takes
        // hold of it again and stays modal.
        if (vorn::platform::loadedMainWindowHost()) vorn::holdMainWindow(this);
    } else if (answer == vorn::platform::vbNo) {
        ResetDefaultSettings();
        unload();
    }
}

void EditTextOptionsFrm::Command1_Click() {
    unload();
}

// Focus moves only if the dialog is loaded after the show.
void MostrarEditTextOptionsFrm() {
    vorn::Mostrar<EditTextOptionsFrm>();
    if (EditTextOptionsFrm* w = EditTextOptionsFrm::loaded())
        vorn::platform::focusFirstControl(*w->SSTab1);
}
