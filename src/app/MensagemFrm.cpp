/*
 * Builds a fixed-size dialog with two edition choices, each a picture beside a radio option, and
 * an OK button. On OK it picks edition 2 when the graphical option is checked, else 1, and hands
 * it to openCommandLineDocumentAs. Form_Load holds the main window and centres on it, and the OK
 * path and Form_Unload both release it. A failed open keeps the dialog up and shows a report only
 * when a reason came back.
 */
#include "app/MensagemFrm.h"

#include "app/Main.h"
#include "common/handover.h"
#include "edition/edition_picture.h"
#include "platform/file_failure.h"
#include "platform/main_window_host.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

MensagemFrm::MensagemFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle("VORN");
    setFixedSize(twipsToPixels(3960), twipsToPixels(2640));

    Label1 = new QLabel("Open file in:", this);
    Label1->setGeometry(twipsRect(240, 180, 3480, 300));
    Image1 = new vorn::EditionPicture(vorn::Edition::Textual, this);
    Image1->setGeometry(twipsRect(240, 540, 735, 735));
    Option1 = new QRadioButton("Textual Edition", this);
    Option1->setGeometry(twipsRect(1140, 750, 2640, 300));
    Image2 = new vorn::EditionPicture(vorn::Edition::Graphical, this);
    Image2->setGeometry(twipsRect(240, 1320, 735, 735));
    Option2 = new QRadioButton("Graphical Edition", this);
    Option2->setGeometry(twipsRect(1140, 1530, 2640, 300));
    // The textual option starts checked, so OK with no other click opens the document in edition
    // 1.
    Option1->setChecked(true);

    Command1 = new QPushButton("OK", this);
    Command1->setGeometry(twipsRect(2505, 2100, 1215, 375));
    Command1->setDefault(true);

    // The pictures choose their option, as their labels do.
    connect(Image1, &vorn::EditionPicture::clicked, Option1, [this] { Option1->setChecked(true); });
    connect(Image2, &vorn::EditionPicture::clicked, Option2, [this] { Option2->setChecked(true); });
    connect(Command1, &QPushButton::clicked, this, &MensagemFrm::Command1_Click);
    closeOnEscape();
}

void MensagemFrm::Form_Load() {
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
}

void MensagemFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
}

void MensagemFrm::Command1_Click() {
    // Only the graphical option gives 2; with the textual one checked, or neither, the edition is
    // 1.
    const int edition = Option2->isChecked() ? 2 : 1;
    QString failure;
    // Any result other than Failed closes the dialog, OpenedEmpty and AskEdition included.
    if (openCommandLineDocumentAs(edition, &failure) == OpenResult::Failed) {
        // The dialog stays, so another edition can be tried.
        if (!failure.isEmpty())
            vorn::platform::reportFileFailure(vorn::platform::FileAccess::Read,
                                              gCommandLineDocument, failure);
        return;
    }
    // The main window is released before hide and unload close the dialog.
    vorn::releaseMainWindow();
    hide();
    unload();
}
