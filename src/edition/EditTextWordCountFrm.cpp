/*
 * The word-count dialog takes the whole text of the active edition's box in use once, when it
 * loads, passes it to countWords and writes the four results into right-aligned value labels next
 * to their captions. The counts never refresh while the dialog stays open. The main window is held
 * while the dialog is loaded, and Close and Form_Unload each release it.
 */
#include "edition/EditTextWordCountFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/text/word_count.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

// The whole text of the open edition's box in use; empty without one.
QByteArray documentText() {
    // gEditionType 1 reads the text edition's plain box, and 2 reads the graphic edition's rich
    // box. Any other value, or a missing box, gives an empty text, which countWords counts like
    // any other document.
    if (gEditionType == 1) {
        if (vorn::platform::TextBox* box = vorn::textEditionBoxInUse()) return box->Text();
    } else if (gEditionType == 2) {
        if (vorn::platform::RichTextBox* box = vorn::graphicEditionBoxInUse()) return box->Text();
    }
    return {};
}

} // namespace

EditTextWordCountFrm::EditTextWordCountFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Word count"));
    setFixedSize(twipsToPixels(4320), twipsToPixels(2910));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twipsRect(120, 60, 4080, 2160));
    Label1 = new QLabel(QStringLiteral("Statistics:"), Frame1);
    Label1->setGeometry(twipsRect(120, 240, 3000, 255));
    const char* captions[] = {"Words", "Characters (excl. spaces)", "Characters (incl. spaces)",
                              "Paragraphs"};
    // The arrays hold the members' addresses so the loop can create them. Caption i pairs with
    // value i on the same row, and the rows are 360 twips apart.
    QLabel** names[] = {&Label3, &Label4, &Label5, &Label6};
    QLabel** values[] = {&Label8, &Label9, &Label10, &Label11};
    for (int i = 0; i < 4; ++i) {
        const int top = 660 + i * 360;
        *names[i] = new QLabel(QString::fromLatin1(captions[i]), Frame1);
        (*names[i])->setGeometry(twipsRect(240, top, 2520, 255));
        *values[i] = new QLabel(Frame1);
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*values[i])->setGeometry(twipsRect(2760, top, 1080, 255));
    }
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setGeometry(twipsRect(2985, 2370, 1215, 375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    closeOnEscape(Command1);
}

void EditTextWordCountFrm::Form_Load() {
    vorn::holdMainWindow();
    vorn::centreOnMainWindow(*this);
    const vorn::WordCount c = vorn::countWords(documentText());
    Label8->setText(QString::number(c.words));
    Label9->setText(QString::number(c.charactersWithoutSpaces));
    Label10->setText(QString::number(c.charactersWithSpaces));
    Label11->setText(QString::number(c.paragraphs));
}

void EditTextWordCountFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
}

void EditTextWordCountFrm::Command1_Click() {
    vorn::releaseMainWindow();
    unload();
}
