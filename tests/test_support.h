#pragma once
// Helpers shared by the test programs.

#include "platform/shell.h"
#include "platform/ui_script.h"
#include "test_bytes.h"

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace vorn::test {

// A private XDG_RUNTIME_DIR when the environment has none, before the
// QApplication is made (Qt warns without one).
void ensureRuntimeDir();

// Activates the scripted user interface for one test: every message box and
// dialog must be answered by a pushed answer, and every pushed answer must be
// used, or the test fails with the request's text.
class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi& expect(platform::UiAnswer answer);
    // Texts of the requests seen so far.
    QStringList texts() const;
};

// A fixture with a scripted UI, a temporary program folder and file-type
// store, and a shell recorder.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Default settings, and nothing of an earlier test's document left: no
    // saved text, no suppressed save question, no document name.
    static void resetDocumentState();
    QString path(const QString& name) const { return dir_.path() + "/" + name; }
    QTemporaryDir dir_;
    std::unique_ptr<ScriptedUi> ui_;
    // No test starts a desktop program: what would run is recorded here.
    std::unique_ptr<platform::ShellRecorder> shell_;
};

// The application font for one scope, as a user's desktop sets it. The
// windows lay themselves out at each font before the next step, rather than
// in the middle of whatever that step waits for.
class AppFont {
public:
    AppFont(const QString& family, double points) : saved_(QApplication::font()) {
        QFont f(family);
        f.setPointSizeF(points);
        QApplication::setFont(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    ~AppFont() {
        QApplication::setFont(saved_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont saved_;
};

// Presses a key in `window` as the keyboard does: the window becomes the
// active one and the key goes to its focused control (to the window itself
// when nothing in it has the focus), passing up to the window while unused.
void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Expects `choice` to read to a screen reader as a radio button it can focus
// and press.
void expectPressableChoice(QAccessibleInterface* choice);

} // namespace vorn::test
