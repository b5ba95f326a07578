// Menus opened by their letters, and the menu bar by Alt alone, while an
// accessibility client listens for the program's events, as a screen reader
// does. Qt's bridge then holds every key back until the client's registry
// answers, so the Alt of a menu's letter arrives after the menu opened, and
// the Alt pressed alone arrives a second time, late: the menu stays open, the
// bar stays lit, and the letters typed into them never reach the document.
//
// MenuReaderTest runs MenuReaderChild in another copy of this program with
// the bridge on (runWhileAReaderListens); the other tests keep running
// without it.
#include "desktop_support.h"

#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

using namespace vorn::test::desktop;

namespace {

// Set in the copy that runs the menus on the private buses.
constexpr char kChildVariable[] = "VORN_MENU_READER_CHILD";
// A document of about 1 MB, in its box.
constexpr int kDocumentLines = 22'000;
// Menus opened by their letters in the child, each of the two a time.
constexpr int kRounds = 8;
// Alt alone, then a letter, in each edition.
constexpr int kAltRounds = 20;

// A document of about 1 MB.
QByteArray longDocument() {
    QByteArray document;
    for (int line = 0; line < kDocumentLines; ++line)
        document +=
            "\"Line " + QByteArray::number(line) + " of a long document for the reader\"\r\n";
    return document;
}

class MenuReaderChild : public DesktopTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kChildVariable))
            GTEST_SKIP() << "runs inside MenuReaderTest, on its private accessibility bus";
        DesktopTest::SetUp();
    }
    void TearDown() override {
        if (qEnvironmentVariableIsEmpty(kChildVariable)) return;
        stopListening();
        DesktopTest::TearDown();
    }

    // Listens as a reader, then presses Home until the bridge holds a key
    // back (it hears of the listener on its own time); false (a failure is
    // added) when it never does.
    template <class Held> static bool keysHeldBack(Held& held) {
        if (!listenAsAReader()) return false;
        if (waitFor([&] {
                if (held.presses > 0) return true;
                pressKey(Qt::Key_Home);
                return waitFor([&] { return held.presses > 0; }, 200);
            }))
            return true;
        ADD_FAILURE() << "no key was held back: the bridge does not hear the listener";
        return false;
    }
};

// Counts the keys that the bridge held back and handed on: they come to a
// window again, no longer spontaneous (the X server's come spontaneous).
class HeldKeys : public QObject {
public:
    HeldKeys() { qApp->installEventFilter(this); }
    int presses = 0;
    int altReleases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType() && !event->spontaneous()) {
            if (event->type() == QEvent::KeyPress) ++presses;
            if (event->type() == QEvent::KeyRelease &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                ++altReleases;
        }
        return false;
    }
};

// Alt+V, then A for Preview all, whose submenu opens, typed at once as a
// user who knows the menus types it; Alt+T, then O, which highlights the
// optimisation submenu and leaves it shut, typed once the Alt the bridge held
// back has come. The menu is still open then, it takes the letter, and the
// document is as it was. An Alt pressed in the open menu closes it.
TEST_F(MenuReaderChild, MenusOpenedByTheirLettersStayOpenAndKeepTheirLetters) {
    QWidget* box = openDocument(1, longDocument());
    ASSERT_TRUE(box);
    const QByteArray before = textOf(box);
    ASSERT_GE(before.size(), 1'000'000);
    EditTextFrm& w = *EditTextFrm::loaded();
    HeldKeys held;
    ASSERT_TRUE(keysHeldBack(held));

    struct Round {
        Qt::Key menuLetter;
        QMenu* menu;
        const char* letter;
        bool atOnce;
        std::function<bool()> letterActed;
    };
    const Round rounds[] = {
        {Qt::Key_V, w.MnuVer, "a", true, [&] { return w.MnuVerPrévisualizartudo->isVisible(); }},
        {Qt::Key_T, w.MnuFerramentas, "o", false,
         [&] {
             return w.MnuFerramentas->activeAction() ==
                        w.MnuFerramentasOptimizarimagens->menuAction() &&
                    !w.MnuFerramentasOptimizarimagens->isVisible();
         }},
    };
    int tries = 0, shut = 0, unacted = 0, typedIn = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const Round& r : rounds) {
            ++tries;
            const int altReleases = held.altReleases;
            pressKey(r.menuLetter, Qt::AltModifier);
            if (r.atOnce) typeLetters(QString::fromLatin1(r.letter));
            // Handed on in turn: the Alt press has come once its release has.
            EXPECT_TRUE(waitFor([&] { return held.altReleases > altReleases; }))
                << "the Alt key did not come: " << keyboardReport();
            const bool open = r.menu->isVisible();
            if (!r.atOnce) typeLetters(QString::fromLatin1(r.letter));
            if (!open)
                ++shut;
            else if (!waitFor(r.letterActed))
                ++unacted;
            // A letter the menu did not take goes to the document, if anywhere.
            if (!open) waitFor([&] { return textOf(box).size() != before.size(); }, 1000);
            closePopups();
            if (textOf(box).size() != before.size()) {
                ++typedIn;
                static_cast<vorn::platform::TextBox*>(box)->setText(before);
            }
        }
    }
    // Alt pressed in an open menu still closes it, however late it comes.
    const int altReleases = held.altReleases;
    pressKey(Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return held.altReleases > altReleases; }));
    EXPECT_TRUE(w.MnuVer->isVisible());
    pressKey(Qt::Key_Alt);
    EXPECT_TRUE(waitFor([&] { return !w.MnuVer->isVisible(); })) << "Alt left the menu open";

    EXPECT_EQ(shut, 0) << "menus that closed again: " << shut << " of " << tries;
    EXPECT_EQ(unacted, 0) << "letters the open menu did not take: " << unacted << " of " << tries;
    EXPECT_EQ(typedIn, 0) << "letters that went into the document: " << typedIn << " of " << tries;
    EXPECT_TRUE(textOf(box) == before);
}

class AltAloneReaderChild : public MenuReaderChild, public testing::WithParamInterface<int> {};

// Alt pressed and released alone puts the keyboard on the menu bar, its
// first title lit, once the bridge has handed both keys on (the press again,
// late); E then opens the Edit menu. The document is as it was.
TEST_P(AltAloneReaderChild, AltAloneLightsTheMenuBarAndTheNextLetterOpensItsMenu) {
    const int edition = GetParam();
    QWidget* box = openDocument(edition);
    ASSERT_TRUE(box);
    if (auto* text = qobject_cast<vorn::platform::TextBox*>(box))
        text->setText(longDocument());
    else
        static_cast<vorn::platform::RichTextBox*>(box)->setText(longDocument());
    const QByteArray before = textOf(box);
    ASSERT_GE(before.size(), 1'000'000);
    QMenu* edit =
        edition == 1 ? EditTextFrm::loaded()->MnuEditar : EditGraphFrm::loaded()->MnuEditar;
    HeldKeys held;
    ASSERT_TRUE(keysHeldBack(held));

    int unlit = 0, shut = 0, typedIn = 0;
    for (int round = 0; round < kAltRounds; ++round) {
        const int altReleases = held.altReleases;
        pressKey(Qt::Key_Alt);
        EXPECT_TRUE(waitFor([&] { return held.altReleases > altReleases; }))
            << "the Alt key did not come: " << keyboardReport();
        auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        const bool lit = bar && bar->activeAction();
        if (!lit) ++unlit;
        typeLetters(QStringLiteral("e"));
        // An unlit bar lets the letter through to the document.
        if (lit)
            waitFor([&] { return edit->isVisible(); });
        else
            waitFor([&] { return edit->isVisible() || textOf(box).size() != before.size(); });
        if (!edit->isVisible()) ++shut;
        closePopups();
        // Back in the document, the menu bar put out.
        box->setFocus();
        EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
        if (textOf(box).size() != before.size()) {
            ++typedIn;
            if (auto* text = qobject_cast<vorn::platform::TextBox*>(box))
                text->setText(before);
            else
                static_cast<vorn::platform::RichTextBox*>(box)->setText(before);
        }
    }
    EXPECT_EQ(unlit, 0) << "Alt alone left the menu bar unlit " << unlit << " of " << kAltRounds;
    EXPECT_EQ(shut, 0) << "E opened no menu " << shut << " of " << kAltRounds;
    EXPECT_EQ(typedIn, 0) << "E went into the document " << typedIn << " of " << kAltRounds;
    EXPECT_TRUE(textOf(box) == before);
}

INSTANTIATE_TEST_SUITE_P(Editions, AltAloneReaderChild, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "Textual" : "Graphical";
                         });

TEST(MenuReaderTest, MenusAndTheMenuBarKeepTheirKeysWhileAReaderListens) {
    if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child runs its own";
    runWhileAReaderListens(kChildVariable,
                           QStringLiteral("MenuReaderChild.*:*AltAloneReaderChild.*"), 3);
}

} // namespace
