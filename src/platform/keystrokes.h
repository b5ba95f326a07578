#pragma once
// The edit commands that work by keystroke: cut, copy, paste and undo are
// sent to the editor as real Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+Z key events,
// so the editor's own handling (its clipboard formats, its undo) does the
// work. Tests install a recorder that keeps the keystrokes instead.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace vorn::platform {

enum class Keystroke { Cut, Copy, Paste, Undo };

// Posts the key press and release to `target`, or to the widget that has the
// keyboard focus when none is given, and returns at once: the editor handles
// them when events are next processed. Without a widget nothing is sent.
void sendKeystroke(Keystroke key, QWidget* target = nullptr);

// While one exists, sendKeystroke records instead of sending.
class KeystrokeRecorder {
public:
    struct Sent {
        Keystroke key;
        QPointer<QWidget> target; // the widget it would have gone to
    };
    KeystrokeRecorder();
    ~KeystrokeRecorder();
    KeystrokeRecorder(const KeystrokeRecorder&) = delete;
    KeystrokeRecorder& operator=(const KeystrokeRecorder&) = delete;

    const std::vector<Sent>& sent() const { return sent_; }

private:
    friend void sendKeystroke(Keystroke, QWidget*);
    std::vector<Sent> sent_;
};

} // namespace vorn::platform
