/*
 * Builds the progress window shown while a text preview compiles: two plain-text captions, two
 * bars that start empty on 0..100, and a Cancel button whose only effect is to set gPreviewCancel
 * to 1. The compile hooks drive the window through static helpers that take the widget to change.
 * setCaption refits a label to its text. setBar and setBarRange pass 64-bit values to the platform
 * bar helper. percentOf and firstValueAtPercent map positions onto the core's progress steps, so
 * that a refresh need only happen when the shown percentage changes.
 */
#include "preview/WaitFrm.h"

#include "common/handover.h"
#include "core/base/progress_steps.h"
#include "platform/progress_bar.h"
#include "platform/twips.h"
#include "preview/preview_host.h"

#include <algorithm>

using vorn::platform::px;

WaitFrm::WaitFrm()
    : SingleForm(vorn::preview::ownerWindow(),
                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("WaitFrm");
    setFixedSize(px(4695), px(2220));

    // Plain text keeps captions that hold compiled text from being read as rich text.
    Label1 = new QLabel("Mensagem1", this);
    Label1->setTextFormat(Qt::PlainText);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    Label1->setFont(bold);
    Label1->move(px(1920), px(120));
    // The label keeps its position and only its size follows the text, so longer captions grow to
    // the right.
    Label1->adjustSize();

    Label2 = new QLabel("Mensagem2", this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->move(px(1920), px(360));
    Label2->adjustSize();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(px(120), px(720), px(4455), px(375));
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setGeometry(px(120), px(1200), px(4455), px(375));
    for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) {
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
    }

    Command1 = new QPushButton("Cancel", this);
    Command1->setGeometry(px(1800), px(1680), px(1095), px(375));
    connect(Command1, &QPushButton::clicked, this, &WaitFrm::Command1_Click);
    closeOnEscape(Command1);
}

void WaitFrm::Command1_Click() {
    // The window stays open after a click. The launchers reset the flag to 0 once the preview load
    // returns.
    gPreviewCancel = 1;
}

void WaitFrm::setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void WaitFrm::setBar(QProgressBar* bar, qint64 minimum, qint64 maximum, qint64 value) {
    vorn::platform::setProgressBar(*bar, minimum, maximum, value);
}

void WaitFrm::setBarRange(QProgressBar* bar, qint64 minimum, qint64 maximum) {
    setBar(bar, minimum, maximum, bar->value());
}

qint64 WaitFrm::percentOf(qint64 value, qint64 maximum) {
    return vorn::progressStep(0, maximum, value);
}

qint64 WaitFrm::firstValueAtPercent(qint64 percent, qint64 maximum) {
    // The clamp keeps a huge qint64 from overflowing the int cast. The 101 lets a phase already at
    // 100 ask for the next step: percentOf gives 100, and the caller asks for 101.
    return vorn::firstValueAtStep(0, maximum, int(std::clamp<qint64>(percent, 0, 101)));
}
