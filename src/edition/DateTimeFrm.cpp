#include "edition/DateTimeFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/byte_text.h"
#include "core/text/date_time_renderings.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

DateTimeFrm::DateTimeFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Date and time"));
    setFixedSize(twipsToPixels(4215), twipsToPixels(4200));
    Label1 = new QLabel(QStringLiteral("Available formats:"), this);
    Label1->setGeometry(twipsRect(120, 120, 3000, 255));
    List1 = new QListWidget(this);
    List1->setGeometry(twipsRect(120, 420, 3975, 3135));
    Label1->setBuddy(List1);
    List1->setAccessibleName(QStringLiteral("Available formats"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twipsRect(1560, 3690, 1215, 375));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setGeometry(twipsRect(2880, 3690, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    closeOnEscape(Command2);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
}

void DateTimeFrm::Form_Load() {
    // The clock is read once: the times shown do not move while the dialog is open.
    List1->addItems(vorn::dateTimeRenderings(vorn::platform::now(), QLocale()));
    // The first entry is chosen, not only drawn current, so that OK and
    // Return insert it at once.
    List1->setCurrentRow(0);
    vorn::holdMainWindow();
    vorn::centreOnMainWindow(*this);
}

void DateTimeFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
    hide();
}

void DateTimeFrm::Command1_Click() {
    // Without a chosen entry there is nothing to insert, and the selection
    // in the document is left alone.
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen || !chosen->isSelected()) return;
    vorn::releaseMainWindow();
    const QByteArray text = vorn::unicodeToBytes(chosen->text());
    if (gEditionType == 1) {
        if (vorn::platform::TextBox* box = vorn::textEditionBox(1)) box->setSelText(text);
        if (vorn::platform::TextBox* box = vorn::textEditionBox(2)) box->setSelText(text);
    } else if (gEditionType == 2) {
        if (vorn::platform::RichTextBox* box = vorn::graphicEditionBoxInUse()) {
            box->setSelText(text);
            box->setFocus();
        }
    }
    unload();
}

void DateTimeFrm::Command2_Click() {
    unload();
}
