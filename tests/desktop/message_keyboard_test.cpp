// A message of a tool window gives the keyboard back to the control it came
// from in that window, not to the main window the box stood over: after OK
// on a refusal a typed letter lands where the user was, never in the
// document.
#include "desktop_support.h"

#include "charset/SymbolFrm.h"
#include "common/settings_record.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vorn::test::desktop;

namespace {

// Answers the real (unscripted) modal dialogs of this program as they come,
// each once it has the X server's keyboard: `answer` gets the dialog.
class AnswerDialogs {
public:
    explicit AnswerDialogs(std::function<void(QWidget&)> answer) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            // One the answer did not close fails the test rather than hangs it.
            if (dialog && dialog == answered_ && since_.elapsed() > kWaitMs) dialog->close();
            if (!dialog || dialog == answered_ || xFocusWindow() != dialog || !keyboardSettled())
                return;
            answered_ = dialog;
            since_.start();
            ++count_;
            answer(*dialog);
        });
        timer_.start();
    }
    int count() const { return count_; }

private:
    QTimer timer_;
    QPointer<QWidget> answered_;
    QElapsedTimer since_;
    int count_ = 0;
};

class MessageKeyboardTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        gDefltSmb = path("Default.vns");
        vorn::test::writeFile(gDefltSmb, " 1 \r\nBox\r\n\x9e"
                                         "F9999F\r\n");
    }
    void TearDown() override {
        if (SymbolFrm* w = SymbolFrm::loaded()) w->unloadNow();
        DesktopTest::TearDown();
    }

    // The document and the symbol window, with the keyboard in its list.
    SymbolFrm* openSymbols() {
        box_ = openDocument(1, "hello");
        if (!box_) return nullptr;
        MostrarSymbolFrm(0);
        SymbolFrm* w = SymbolFrm::loaded();
        if (w && waitFor([w] { return keyboardIn(w->List1); })) return w;
        ADD_FAILURE() << "no keyboard in the symbol list: " << keyboardReport();
        return nullptr;
    }

    // Presses `key` with the real boxes and dialogs shown, each answered by
    // `answer`, until `expected` of them came and went.
    void pressAnswering(Qt::Key key, Qt::KeyboardModifiers modifiers, int expected,
                        const std::function<void(QWidget&)>& answer) {
        ui_.reset();
        {
            AnswerDialogs answers(answer);
            pressKey(key, modifiers);
            EXPECT_TRUE(waitFor([&] {
                return answers.count() == expected && !QApplication::activeModalWidget();
            })) << answers.count()
                << " dialogs answered";
        }
        ui_ = std::make_unique<vorn::test::ScriptedUi>();
    }

    QWidget* box_ = nullptr;
};

// New symbol, Title "x, Add: the title is refused; after OK a letter goes to
// Title.
TEST_F(MessageKeyboardTest, AfterTheSymbolWindowsRefusalALetterLandsInTitle) {
    SymbolFrm* w = openSymbols();
    ASSERT_TRUE(w);
    pressKey(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitFor([w] { return w->SSTab1->currentIndex() == 1; }));
    // The tab may have titled a new symbol already.
    w->Text2->clear();
    pressKey(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(waitFor([w] { return w->Text2->text() == "Symbol2"; }));
    w->Text2->setText(QStringLiteral("\"x"));
    w->Text2->setFocus();
    ASSERT_TRUE(waitFor([w] { return keyboardIn(w->Text2); })) << keyboardReport();

    pressAnswering(Qt::Key_A, Qt::AltModifier, 1, [](QWidget& box) {
        if (qobject_cast<QMessageBox*>(&box)) pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(w->List1->count(), 1);
    EXPECT_TRUE(waitFor([w] { return keyboardIn(w->Text2); })) << keyboardReport();
    typeLetters("q");
    EXPECT_TRUE(waitFor([w] { return w->Text2->text() == "\"xq"; }))
        << w->Text2->text().toStdString();
    EXPECT_EQ(textOf(box_), "hello");
}

// Open, a list that does not read back: after OK on the message the
// keyboard is in the symbol window again.
TEST_F(MessageKeyboardTest, AfterAListThatCannotBeReadTheKeyboardStaysInTheSymbolWindow) {
    const QString bad = path("Bad.vns");
    vorn::test::writeFile(bad, "not a symbol list");
    SymbolFrm* w = openSymbols();
    ASSERT_TRUE(w);
    w->Command12->setFocus();
    ASSERT_TRUE(waitFor([w] { return keyboardIn(w->Command12); })) << keyboardReport();

    pressAnswering(Qt::Key_Space, Qt::NoModifier, 2, [bad](QWidget& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            // The name typed, then Return.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(bad);
            pressKey(Qt::Key_Return);
        } else if (qobject_cast<QMessageBox*>(&dialog)) {
            pressKey(Qt::Key_Return);
        }
    });
    EXPECT_TRUE(waitFor([w] { return keyboardIn(w->List1); })) << keyboardReport();
    typeLetters("q");
    EXPECT_EQ(textOf(box_), "hello");
}

} // namespace
