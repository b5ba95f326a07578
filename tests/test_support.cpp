/*
 * Provides the shared test helpers: a private runtime directory for Qt, a scripted UI that turns
 * any unanswered dialog request into a gtest failure, and a fixture that points the program and
 * registry folders at a per-test temporary directory. SetUp makes the shell recorder before the
 * scripted UI. TearDown drops them in the opposite order, then clears the folder seams and the end
 * hook.
 */
#include "test_support.h"

#include "common/handover.h"
#include "common/settings.h"
#include "platform/registry.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace vorn::test {

void ensureRuntimeDir() {
    // An existing runtime directory is left alone; only an unset or empty variable gets the shared
    // temporary one.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString dir = QDir::tempPath() + "/vorn-test-runtime";
    QDir().mkpath(dir);
    // Owner-only permissions, because Qt checks the runtime directory's mode and warns about
    // looser ones.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
}

ScriptedUi::ScriptedUi() {
    // ADD_FAILURE is non-fatal, so a script mismatch marks the test failed without aborting it.
    platform::UiScript::start([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
}

ScriptedUi::~ScriptedUi() {
    platform::UiScript::stop();
}

// Returns itself so that answers can be chained in the order their requests will come.
ScriptedUi& ScriptedUi::expect(platform::UiAnswer answer) {
    platform::UiScript::push(std::move(answer));
    return *this;
}

QStringList ScriptedUi::texts() const {
    QStringList out;
    for (const auto& r : platform::UiScript::requests())
        out << r.text;
    return out;
}

void UiTest::resetDocumentState() {
    ResetDefaultSettings();
    gSavedText.clear();
    gSuppressSavePrompt = 0;
    DialogFrm::instance().Dialog1.FileName.clear();
}

// The temporary directory serves as both the program folder and the registry folder, and the end
// hook is replaced by one that does nothing.
void UiTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    platform::setProgramFolder(dir_.path());
    platform::setEndHook([] {});
    platform::setRegistryFolder(dir_.path());
    shell_ = std::make_unique<platform::ShellRecorder>();
    ui_ = std::make_unique<ScriptedUi>();
}

void UiTest::TearDown() {
    // Stopping the scripted UI first lets unused answers be reported while the rest of the test
    // state still stands; the seams are then cleared so the next test starts unconfigured.
    ui_.reset();
    shell_.reset();
    platform::setRegistryFolder(QString());
    platform::setProgramFolder(QString());
    platform::setEndHook(nullptr);
}

void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Activating the window and processing events lets focus settle before focusWidget is read;
    // without this the key could go to a stale target.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    QWidget* target = window.focusWidget();
    QTest::keyClick(target ? target : &window, key, modifiers);
}

void expectPressableChoice(QAccessibleInterface* choice) {
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->role(), QAccessible::RadioButton);
    EXPECT_TRUE(choice->state().checkable);
    EXPECT_TRUE(choice->state().focusable);
    ASSERT_TRUE(choice->actionInterface());
    EXPECT_TRUE(choice->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

} // namespace vorn::test
