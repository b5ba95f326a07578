// A common dialog opened from a tool window and cancelled gives the keyboard
// straight back to the control it came from: after the dialog closes, the
// first and only control to get the focus, as Qt and as a screen reader hear
// of it, is the symbol window's list; never the document box or the main
// window on the way, however the window manager and the program take turns.
// A dialog that asks for its file before it shows (the insert-image ones of
// both editions) gets the keyboard as the file dialog is cancelled, with no
// stop on the way.
#include "desktop_support.h"

#include "charset/SymbolFrm.h"
#include "common/settings_record.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

using namespace vorn::test::desktop;

namespace {

// Every control that gets the keyboard while the record runs, as Qt tells
// its widgets (focusChanged). Qt tells a screen reader at the same step
// (the accessibility Focus event that QWidget::setFocus sends), but only
// while a reader's bridge is on, which the test's display has none of: what
// the widgets hear is what a reader would.
class FocusRecord {
public:
    FocusRecord() {
        connection_ =
            QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
                if (now && recording_) record(*now);
            });
    }
    ~FocusRecord() { QObject::disconnect(connection_); }
    FocusRecord(const FocusRecord&) = delete;
    FocusRecord& operator=(const FocusRecord&) = delete;

    // Records from now on, leaving out the controls in `dialog`.
    void start(const QWidget* dialog) {
        focused_.clear();
        dialog_ = dialog;
        recording_ = true;
    }
    void stop() { recording_ = false; }
    // The controls that got the keyboard, in turn.
    const std::vector<std::string>& focused() const { return focused_; }

private:
public:
    static std::string describe(const QWidget& w) {
        std::string what = w.metaObject()->className();
        if (!w.accessibleName().isEmpty()) what += " \"" + w.accessibleName().toStdString() + '"';
        return what + " in \"" + w.window()->windowTitle().toStdString() + '"';
    }

private:
    void record(const QWidget& w) {
        // Compared only: the dialog is gone once it has closed.
        if (w.window() != dialog_) focused_.push_back(describe(w));
    }

    std::vector<std::string> focused_;
    const QWidget* dialog_ = nullptr;
    bool recording_ = false;
    QMetaObject::Connection connection_;
};

class ToolDialogKeyboardTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // A first day: no symbol file yet.
        gDefltSmb = path("Default.vns");
    }
    void TearDown() override {
        if (SymbolFrm* w = SymbolFrm::loaded()) w->unloadNow();
        if (auto* w = EditTextInsertImageFrm::loaded()) w->unload();
        if (auto* w = EditTextInsertGrobFrm::loaded()) w->unload();
        if (auto* w = EditTextInsertPelzoFrm::loaded()) w->unload();
        if (auto* w = EditGraphInsertImageFrm::loaded()) w->unload();
        if (auto* w = EditGraphInsertGrobFrm::loaded()) w->unload();
        if (auto* w = EditGraphInsertPelzoFrm::loaded()) w->unload();
        DesktopTest::TearDown();
    }
    void cancelEachInsertDialogsOpen();
};

// Tab until `target` has the keyboard; false when a round of the window's
// controls did not get there.
bool tabTo(const QWidget* target) {
    for (int i = 0; i < 30 && !keyboardIn(target); ++i) {
        const QWidget* before = QApplication::focusWidget();
        pressKey(Qt::Key_Tab);
        waitFor([before] { return QApplication::focusWidget() != before && keyboardSettled(); });
    }
    return keyboardIn(target);
}

// Often enough to catch a fault that came once in a dozen tries.
constexpr int kRounds = 12;
// The insert dialogs' fault came every time.
constexpr int kInsertRounds = 2;
// Set in the copy that runs the insert dialogs while a reader listens.
constexpr char kReaderChildVariable[] = "VORN_INSERT_DIALOG_READER_CHILD";

TEST_F(ToolDialogKeyboardTest, EscapeInTheSymbolWindowsOpenDialogGivesTheListTheKeyboard) {
    QWidget* box = openDocument(1, "ab");
    ASSERT_TRUE(box);
    // Insert > Symbol > Symbol list, by its letters.
    pressKey(Qt::Key_I, Qt::AltModifier);
    pressKey(Qt::Key_S);
    pressKey(Qt::Key_L);
    ASSERT_TRUE(waitFor([] { return SymbolFrm::loaded() != nullptr; }));
    SymbolFrm* w = SymbolFrm::loaded();
    ASSERT_TRUE(waitFor([w] { return keyboardIn(w->List1); })) << keyboardReport();
    ASSERT_EQ(w->List1->count(), 0);

    const std::vector<std::string> list = {"QListWidget \"Symbol list\" in \"" +
                                           w->windowTitle().toStdString() + '"'};
    FocusRecord record;
    int wrongFocus = 0, lost = 0;
    ui_.reset();
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(tabTo(w->Command12)) << keyboardReport();
        // Escape once the dialog has the X server's keyboard, as a user
        // presses it; the record runs from then.
        QTimer answer;
        bool escaped = false;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (escaped || !dialog || xFocusWindow() != dialog || !keyboardSettled()) return;
            escaped = true;
            record.start(dialog);
            pressKey(Qt::Key_Escape);
        });
        answer.start();
        pressKey(Qt::Key_Space);
        ASSERT_TRUE(waitFor([&] { return escaped && !QApplication::activeModalWidget(); }))
            << "the Open dialog did not come and go";
        answer.stop();
        const bool back = waitFor([w] { return keyboardIn(w->List1); });
        // What the window manager still owes comes in before the record is read.
        EXPECT_TRUE(windowManagerCaughtUp());
        lost += !(back && keyboardIn(w->List1));
        EXPECT_TRUE(keyboardIn(w->List1)) << keyboardReport();
        record.stop();
        wrongFocus += record.focused() != list;
        EXPECT_EQ(record.focused(), list) << "the focus went in this order";
        // A lost keyboard put back, so that every round is counted.
        if (!keyboardIn(w->List1)) {
            w->activateWindow();
            w->List1->setFocus();
            ASSERT_TRUE(waitFor([w] { return keyboardIn(w->List1); })) << keyboardReport();
        }
    }
    ui_ = std::make_unique<vorn::test::ScriptedUi>();
    EXPECT_EQ(wrongFocus + lost, 0)
        << "of " << kRounds << " rounds, the focus went elsewhere in " << wrongFocus
        << ", and the list did not keep the keyboard in " << lost;
    EXPECT_EQ(textOf(box), "ab");
}

// Insert > Image > BMP GIF JPG, HP GROB and VORN Image, by their letters,
// in both editions; Escape in the Open dialog each asks with before it
// shows. The dialog then shows with the keyboard, and the controls that got
// it on the way, as a screen reader hears of them, are the dialog's only:
// never the document box the command came from.
void ToolDialogKeyboardTest::cancelEachInsertDialogsOpen() {
    struct InsertDialog {
        int edition;
        Qt::Key letter;
        std::function<QWidget*()> loaded;
    };
    const InsertDialog dialogs[] = {
        {1, Qt::Key_B, [] { return EditTextInsertImageFrm::loaded(); }},
        {1, Qt::Key_H, [] { return EditTextInsertGrobFrm::loaded(); }},
        {1, Qt::Key_V, [] { return EditTextInsertPelzoFrm::loaded(); }},
        {2, Qt::Key_B, [] { return EditGraphInsertImageFrm::loaded(); }},
        {2, Qt::Key_H, [] { return EditGraphInsertGrobFrm::loaded(); }},
        {2, Qt::Key_V, [] { return EditGraphInsertPelzoFrm::loaded(); }},
    };
    FocusRecord record;
    QWidget* box = nullptr;
    QByteArray text;
    int edition = 0;
    for (const InsertDialog& d : dialogs) {
        if (d.edition != edition) {
            edition = d.edition;
            closeDocument();
            box = openDocument(d.edition, "ab");
            ASSERT_TRUE(box);
            text = textOf(box);
        }
        ui_.reset();
        for (int round = 1; round <= kInsertRounds; ++round) {
            SCOPED_TRACE("edition " + std::to_string(d.edition) + ", the dialog of letter " +
                         std::string(1, char('a' + (d.letter - Qt::Key_A))) + ", round " +
                         std::to_string(round));
            QTimer answer;
            bool escaped = false;
            answer.setInterval(20);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (escaped || !open || xFocusWindow() != open || !keyboardSettled()) return;
                escaped = true;
                record.start(open);
                pressKey(Qt::Key_Escape);
            });
            answer.start();
            pressKey(Qt::Key_I, Qt::AltModifier);
            pressKey(Qt::Key_I);
            pressKey(d.letter);
            ASSERT_TRUE(waitFor([&] { return escaped && !QApplication::activeModalWidget(); }))
                << "the Open dialog did not come and go";
            answer.stop();
            QWidget* dialog = d.loaded();
            ASSERT_TRUE(dialog) << "the cancelled Open dialog closed the insert dialog";
            const auto inDialog = [dialog] {
                const QWidget* focus = QApplication::focusWidget();
                return focus && focus->window() == dialog && keyboardIn(focus);
            };
            EXPECT_TRUE(waitFor(inDialog)) << keyboardReport();
            // What the window manager still owes comes in before the record is read.
            EXPECT_TRUE(windowManagerCaughtUp());
            record.stop();
            ASSERT_TRUE(inDialog()) << keyboardReport();
            const std::vector<std::string> only = {
                FocusRecord::describe(*QApplication::focusWidget())};
            EXPECT_EQ(record.focused(), only) << "the focus went in this order";
            static_cast<vorn::platform::Form*>(dialog)->unload();
            ASSERT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
        }
        ui_ = std::make_unique<vorn::test::ScriptedUi>();
        EXPECT_EQ(textOf(box), text);
    }
}

TEST_F(ToolDialogKeyboardTest, EscapeInAnInsertDialogsOpenDialogGivesTheDialogTheKeyboard) {
    cancelEachInsertDialogsOpen();
}

// The same while a client listens as a screen reader does: Qt's bridge then
// holds the keys back, and the window manager's word on the keyboard comes
// in before the Open dialog's own event loop has ended.
class InsertDialogReaderChild : public ToolDialogKeyboardTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kReaderChildVariable))
            GTEST_SKIP() << "runs inside InsertDialogReaderTest, on its private accessibility bus";
        ToolDialogKeyboardTest::SetUp();
    }
    void TearDown() override {
        if (qEnvironmentVariableIsEmpty(kReaderChildVariable)) return;
        stopListening();
        ToolDialogKeyboardTest::TearDown();
    }
};

TEST_F(InsertDialogReaderChild, EscapeInAnInsertDialogsOpenDialogGivesTheDialogTheKeyboard) {
    ASSERT_TRUE(listenAsAReader());
    cancelEachInsertDialogsOpen();
}

TEST(InsertDialogReaderTest, EscapeInAnInsertDialogsOpenDialogWhileAReaderListens) {
    if (!qEnvironmentVariableIsEmpty(kReaderChildVariable))
        GTEST_SKIP() << "the child runs its own";
    runWhileAReaderListens(kReaderChildVariable, QStringLiteral("InsertDialogReaderChild.*"), 1);
}

} // namespace
