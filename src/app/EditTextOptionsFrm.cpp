/*
 * An options dialog whose Main tab ties nine text boxes to nine global folder settings through one
 * row table. The constructor lays out the rows. Form_Load holds the main window and copies each
 * setting into its box. OK copies every box back, then either unloads or, with the reset box
 * ticked, asks whether to end the program. Form_Unload releases the main window that Form_Load
 * held.
 */
#include "app/EditTextOptionsFrm.h"

#include "app/DialogFrm.h"
#include "app/MDIFrm.h"
#include "app/settings.h"
#include "app/shell_services.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

// One row of the Main tab: its caption and the global string that its text box shows and that OK
// writes back.
struct Row {
    const char* label;
    QString* setting;
};

// The nine rows in their order: Text1..Text9.
std::array<Row, 9> rows() {
    // Index i is Text[i] and CommandModify[i], and kSymbolRow indexes into this order, so a
    // reordering moves what each button edits.
    return {{{"Documents", &gDefltDir},
             {"Symbol files", &gDefltSmb},
             {"Format conversion", &gDfDirCnv},
             {"PDF files", &gDfDirPdf},
             {"HP files", &gDfDirFHP},
             {"VORN images", &gDfDirIVn},
             {"Grob images", &gDfDirIGr},
             {"PC images", &gDfDirIPC},
             {"Previews", &gDfDirPrN}}};
}

// The symbol row picks an existing file with an open dialog; every other row picks a folder.
constexpr int kSymbolRow = 1;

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
    Label13->setGeometry(twipsRect(1920, 1080, 3000, 255));

    const auto r = rows();
    for (int i = 0; i < 9; ++i) {
        // Rows step 345 twips from 1380: row 8 starts at 1380 + 8 * 345 = 4140 twips and ends at
        // 4440. Each caption sits 30 twips lower so it lines up with its box.
        const int top = 1380 + i * 345;
        auto* name = new QLabel(QString::fromLatin1(r[i].label), main);
        name->setGeometry(twipsRect(240, top + 30, 1620, 255));
        Text[i] = new QLineEdit(main);
        Text[i]->setGeometry(twipsRect(1920, top, 3600, 300));
        CommandModify[i] = new QPushButton(QStringLiteral("&Modify..."), main);
        CommandModify[i]->setGeometry(twipsRect(5640, top, 1095, 300));
        // Each button captures its own index i by value, so one loop wires all nine rows to their
        // own boxes.
        connect(CommandModify[i], &QPushButton::clicked, this, [this, i] {
            if (i == kSymbolRow)
                Command4_Click();
            else
                CommandModify_Click(i);
        });
    }

    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setGeometry(twipsRect(4440, 4920, 1215, 375));
    Command2->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setGeometry(twipsRect(5880, 4920, 1215, 375));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void EditTextOptionsFrm::Form_Load() {
    // The main window stays held while the dialog is loaded; each unload path reaches Form_Unload,
    // which releases it.
    vorn::holdMainWindow();
    vorn::centreOnMainWindow(*this);
    const auto r = rows();
    for (int i = 0; i < 9; ++i)
        Text[i]->setText(*r[i].setting);
}

void EditTextOptionsFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
}

void EditTextOptionsFrm::CommandModify_Click(int row) {
    const QString folder = BrowseForFolder();
    // An empty result leaves the box as it was.
    if (!folder.isEmpty()) Text[row]->setText(folder);
}

void EditTextOptionsFrm::Command4_Click() {
    DialogFrm::Dialog& d = DialogFrm::instance().Dialog12;
    d.DialogTitle = QStringLiteral("Change localization");
    d.Filter = QStringLiteral("Symbol file (*.vns)|*.vns|");
    d.FilterIndex = 2;
    d.Flags = vorn::platform::cdlOFNFileMustExist;
    // The open dialog starts from whatever the symbol box now holds, even if it was edited and not
    // saved.
    d.InitDir = Text[kSymbolRow]->text();
    d.CancelError = true;
    // The box changes only when ShowOpen reports a chosen file.
    if (d.ShowOpen()) Text[kSymbolRow]->setText(d.FileName);
}

void EditTextOptionsFrm::Command2_Click() {
    const auto r = rows();
    // The settings are written before the question below, so answering Cancel still keeps the
    // edited paths while the dialog stays open.
    for (int i = 0; i < 9; ++i)
        *r[i].setting = Text[i]->text();
    if (!Check1->isChecked()) {
        unload();
        return;
    }
    const int answer = vorn::platform::msgBox(
        QStringLiteral("Some changes will only take effect after you restart the program.\r\n"
                       "Abandon VORN?"),
        vorn::platform::vbYesNoCancel, QStringLiteral("VORN"));
    if (answer == vorn::platform::vbYes) {
        ResetDefaultSettings();
        // The main window's close asks for each document and writes the
        // settings; a document that refuses keeps the program and this dialog.
        vorn::releaseMainWindow();
        MDIFrm::instance().close();
        // If a document refused and the frame is still loaded, the main window is held again. This
        // keeps it paired with the release in Form_Unload.
        if (MDIFrm::isLoaded()) vorn::holdMainWindow();
    } else if (answer == vorn::platform::vbNo) {
        // No resets the settings but keeps the program running. Any other answer does nothing
        // further.
        ResetDefaultSettings();
        unload();
    }
}

void EditTextOptionsFrm::Command1_Click() {
    // The boxes' edits are dropped, because only OK writes them to the settings.
    unload();
}
