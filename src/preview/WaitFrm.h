#pragma once
// The progress window of the text previews: a title line, a phase line, the
// phase's progress, the progress of the picture being drawn, and Cancel,
// which only raises gPreviewCancel: the running compiler stops at its next
// check and takes this window off the screen itself.

#include "platform/form.h"
#include "platform/show.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

class WaitFrm : public vorn::platform::SingleForm<WaitFrm> {
    Q_OBJECT
public:
    WaitFrm();

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QPushButton* Command1;

    void Command1_Click();

    // Sets a label's text and fits its width to it (the labels size
    // themselves to their text).
    static void setCaption(QLabel* label, const QString& text);
    // Bar values are 64-bit; the bar shows them scaled into int when needed,
    // and takes a new value only when the step it shows changes.
    static void setBar(QProgressBar* bar, qint64 minimum, qint64 maximum, qint64 value);
    // A new range; the value stays where it was, within the range.
    static void setBarRange(QProgressBar* bar, qint64 minimum, qint64 maximum);
    // The whole percentage of value in 0..maximum, as the phase line shows
    // it, and the least value whose percentOf is at least `percent` (INT64_MAX
    // when none is), so that a progress refresh can wait for it instead of
    // dividing at every step: the core's progress steps over 0..maximum.
    static qint64 percentOf(qint64 value, qint64 maximum);
    static qint64 firstValueAtPercent(qint64 percent, qint64 maximum);
};

// Its show procedure on the main window.
inline void MostrarWaitFrm() {
    vorn::Mostrar<WaitFrm>();
}
