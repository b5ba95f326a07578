#include "export/EditTextGuardarHPFrm.h"

#include "common/settings_record.h"
#include "core/export/hp_string.h"
#include "edition/text_edition.h"
#include "platform/common_dialog.h"
#include "platform/file_failure.h"
#include "platform/main_window_host.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QLabel>
#include <QPushButton>

using namespace vorn::platform;

EditTextGuardarHPFrm::EditTextGuardarHPFrm()
    : SingleForm(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                              Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("HP file integrity test"));
    setFixedSize(twipsToPixels(6645), twipsToPixels(4770));

    Label2 = new QLabel(QStringLiteral(" Integrity test"), this);
    // The boxes and their captions keep the buttons' margin from the edges.
    Label2->move(twipsToPixels(120), twipsToPixels(120));
    Label2->adjustSize();
    Text2 = new TextBox(this, true);
    Text2->setGeometry(twipsRect(120, 360, 6375, 1695));
    Text2->setLocked(true);
    Label1 = new QLabel(QStringLiteral("Corrected document:"), this);
    Label1->move(twipsToPixels(120), twipsToPixels(2220));
    Label1->adjustSize();
    Text1 = new TextBox(this, true);
    Text1->setGeometry(twipsRect(120, 2520, 6375, 1455));
    // Each box goes by its caption, to a screen reader and to the caption's
    // own tie.
    Label2->setBuddy(Text2);
    Label1->setBuddy(Text1);
    Text2->setAccessibleName(QStringLiteral("Integrity test"));
    Text1->setAccessibleName(QStringLiteral("Corrected document"));
    Command3 = new QPushButton(QStringLiteral("Correct main document"), this);
    Command3->setGeometry(twipsRect(120, 4200, 2415, 375));
    Command1 = new QPushButton(QStringLiteral("Save"), this);
    Command1->setGeometry(twipsRect(2640, 4200, 1215, 375));
    Command4 = new QPushButton(QStringLiteral("OK"), this);
    Command4->setGeometry(twipsRect(3960, 4200, 1215, 375));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setGeometry(twipsRect(5280, 4200, 1215, 375));
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Tab moves between the controls: a TAB typed into the corrected
    // document would go into the saved file.
    for (TextBox* box : {Text2, Text1})
        box->setTabChangesFocus(true);
    setTabOrder(Command1, Text2);
    setTabOrder(Text2, Text1);
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setFocusProxy(Command1);

    connect(Command1, &QPushButton::clicked, this, &EditTextGuardarHPFrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &EditTextGuardarHPFrm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &EditTextGuardarHPFrm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &EditTextGuardarHPFrm::Command4_Click);
    closeOnEscape();
}

void EditTextGuardarHPFrm::Form_Load() {
    // As the holding dialog, its boxes and file dialogs open over it and give
    // the keyboard back to it as they close.
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
}

void EditTextGuardarHPFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
    hide();
}

void EditTextGuardarHPFrm::Command1_Click() {
    CommonDialog& dialog = DialogFrm::instance().Dialog5;
    // The file name is kept: the dialog offers the last name chosen, also
    // one that a rule refused.
    for (;;) {
        // No must-exist flag: new names are welcome.
        dialog.setUp({.title = QStringLiteral("Save"),
                      .filter = QStringLiteral("HP48 String (*.*)|*.*|"),
                      .filterIndex = 2,
                      .folder = gDfDirFHP,
                      .flags = cdlOFNOverwritePrompt});
        if (!dialog.ShowSave()) return;

        const vorn::Hp48NameCheck check = vorn::checkHp48Name(dialog.FileTitle);
        if (check.verdict == vorn::Hp48NameVerdict::Valid) break;
        if (check.verdict == vorn::Hp48NameVerdict::ReservedVariable) {
            if (msgBox(check.message, vbYesNo | vbExclamation, kProgramTitle) == vbYes) break;
            continue;
        }
        msgBox(check.message, vbOKOnly | vbExclamation, kProgramTitle);
    }

    QString error;
    if (!vorn::writeHpStringFile(dialog.FileName, Text1->Text(), &error)) {
        reportFileFailure(FileAccess::Write, dialog.FileName, error);
        return;
    }
    gDfDirFHP = folderPrefixOf(dialog.FileName);
    unload();
}

void EditTextGuardarHPFrm::Command2_Click() {
    unload();
}

void EditTextGuardarHPFrm::Command3_Click() {
    const int answer = msgBox(QStringLiteral("Do you wish to substitute the main document by the "
                                             "correction?\r\nThis operation is not reversible!"),
                              vbYesNoCancel | vbQuestion, kProgramTitle);
    if (answer != vbYes) return;
    if (TextBox* box = vorn::textEditionBoxInUse()) box->setText(Text1->Text());
}

void EditTextGuardarHPFrm::Command4_Click() {
    unload();
}
