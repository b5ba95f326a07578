#include "preview/progress_hooks.h"

#include "common/handover.h"
#include "platform/seams.h"
#include "preview/WaitFrm.h"

#include <memory>

namespace vorn::preview {

CompileHooks waitWindowHooks(const QColor& background, const QColor& ink) {
    CompileHooks hooks;
    hooks.shouldStop = [] {
        vorn::platform::doEvents();
        return gPreviewCancel == 1;
    };
    hooks.cellBackground = background.rgb();
    hooks.cellInk = ink.rgb();
    // The phase line is worked out only where its percentage next changes: a
    // refresh at every position the compiler reports would cost many times
    // the compile itself.
    auto nextAt = std::make_shared<qint64>(0);
    hooks.phaseStarted = [nextAt](int phase, qint64 length) {
        *nextAt = 0;
        if (WaitFrm* w = WaitFrm::loaded()) {
            if (phase > 1) WaitFrm::setCaption(w->Label2, QString("Fase %1/4").arg(phase));
            WaitFrm::setBarRange(w->ProgressBar1, 1, length);
        }
    };
    hooks.lineBreakingFinished = [](qint64 length) {
        if (WaitFrm* w = WaitFrm::loaded()) WaitFrm::setBar(w->ProgressBar1, 1, length, length);
    };
    hooks.progress = [nextAt](int phase, qint64 position, qint64 length) {
        if (position < *nextAt) return;
        *nextAt = WaitFrm::firstValueAtPercent(WaitFrm::percentOf(position, length) + 1, length);
        if (WaitFrm* w = WaitFrm::loaded()) {
            WaitFrm::setBar(w->ProgressBar1, 1, length, position);
            WaitFrm::setCaption(w->Label2, phaseProgressText(phase, position, length));
        }
    };
    // The compiler reports the pictures' drawing in steps of the whole job.
    hooks.cellProgress = [](qint64 value, qint64 maximum) {
        if (WaitFrm* w = WaitFrm::loaded()) WaitFrm::setBar(w->ProgressBar2, 1, maximum, value);
    };
    return hooks;
}

} // namespace vorn::preview
