/*
 * Turns an edit command into a posted Ctrl+letter key press and release on a widget or, while a
 * KeystrokeRecorder exists, appends the command and its target to that recorder instead. The
 * recorder registers itself in a file-wide pointer when built and clears that pointer when
 * destroyed, but only if it is still the one registered.
 */
#include "platform/keystrokes.h"

#include <QApplication>
#include <QKeyEvent>

namespace vorn::platform {

namespace {

KeystrokeRecorder* gRecorder = nullptr;

Qt::Key keyOf(Keystroke k) {
    switch (k) {
    case Keystroke::Cut:
        return Qt::Key_X;
    case Keystroke::Copy:
        return Qt::Key_C;
    case Keystroke::Paste:
        return Qt::Key_V;
    case Keystroke::Undo:
        return Qt::Key_Z;
    }
    return Qt::Key_unknown;
}

} // namespace

void sendKeystroke(Keystroke key, QWidget* target) {
    if (!target) target = QApplication::focusWidget();
    // Recording comes before the null check, so a call with no target and no focus widget is still
    // recorded, with a null target.
    if (gRecorder) {
        gRecorder->sent_.push_back({key, target});
        return;
    }
    if (!target) return;
    const Qt::Key k = keyOf(key);
    // The text a keyboard gives for Ctrl+letter: the letter's control code.
    const QString text(QChar(char16_t(k - Qt::Key_A + 1)));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, k, Qt::ControlModifier, text));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, k, Qt::ControlModifier, text));
}

KeystrokeRecorder::KeystrokeRecorder() {
    gRecorder = this;
}

KeystrokeRecorder::~KeystrokeRecorder() {
    // Clears only its own registration, so a recorder built after it stays in place.
    if (gRecorder == this) gRecorder = nullptr;
}

} // namespace vorn::platform
