// Menus opened by their letters, and the menu bar by Alt alone, while an
// accessibility client listens for the program's events, as a screen reader
// does. Qt's bridge then holds every key back until the client's registry
// answers, so the Alt of a menu's letter arrives after the menu opened, and
// the Alt pressed alone arrives a second time, late: the menu stays open, the
// bar stays lit, and the letters typed into them never reach the document.
//
// The bridge works only in a program started on a session bus that has an
// accessibility bus. So MenuReaderTest starts a private pair (dbus-daemon
// and at-spi-bus-launcher) and runs MenuReaderChild in another copy of this
// program on them; the other tests keep running without the bridge.
#include "desktop_support.h"

#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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
        QDBusConnection::disconnectFromBus(QStringLiteral("vorn-reader"));
        DesktopTest::TearDown();
    }

    // Registers with the accessibility registry for what a screen reader
    // listens to, on a connection of its own as a reader's is; false (a
    // failure is added) when the bus or the registry is not there.
    static bool listenAsAReader() {
        QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask);
        if (!address.isValid()) {
            ADD_FAILURE() << "no accessibility bus: " << address.error().message().toStdString();
            return false;
        }
        QDBusConnection reader =
            QDBusConnection::connectToBus(address.value(), QStringLiteral("vorn-reader"));
        for (const char* event :
             {"object:state-changed", "object:property-change", "object:text-changed",
              "object:value-changed", "focus:", "window:"}) {
            QDBusMessage registration = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry"),
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            registration << QString::fromLatin1(event);
            const QDBusMessage answer = reader.call(registration);
            if (answer.type() == QDBusMessage::ErrorMessage) {
                ADD_FAILURE() << "the registry refused " << event << ": "
                              << answer.errorMessage().toStdString();
                return false;
            }
        }
        return true;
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

QString tool(const QString& name, const QStringList& folders = {}) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty() && !folders.isEmpty())
        found = QStandardPaths::findExecutable(name, folders);
    return found;
}

// Reads the first line a process writes, within a bound.
QString firstLine(QProcess& process) {
    for (int waited = 0; waited < kWaitMs && !process.canReadLine(); waited += 50)
        if (!process.waitForReadyRead(50) && process.state() == QProcess::NotRunning) break;
    return QString::fromLatin1(process.readLine()).trimmed();
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
    }
}

TEST(MenuReaderTest, MenusAndTheMenuBarKeepTheirKeysWhileAReaderListens) {
    if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child runs its own";
    const QString daemon = tool(QStringLiteral("dbus-daemon"));
    const QString launcher =
        tool(QStringLiteral("at-spi-bus-launcher"),
             {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core")});
    ASSERT_FALSE(daemon.isEmpty()) << "no dbus-daemon (scripts/test installs dbus-daemon)";
    ASSERT_FALSE(launcher.isEmpty())
        << "no at-spi-bus-launcher (scripts/test installs at-spi2-core)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));

    QProcess bus;
    bus.setProcessEnvironment(env);
    bus.setProcessChannelMode(QProcess::SeparateChannels);
    bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    const QString address = firstLine(bus);
    ASSERT_FALSE(address.isEmpty())
        << "dbus-daemon did not start: " << bus.readAllStandardError().toStdString();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);

    QProcess accessibility;
    accessibility.setProcessEnvironment(env);
    accessibility.setProcessChannelMode(QProcess::MergedChannels);
    accessibility.start(launcher, {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(accessibility.waitForStarted(kWaitMs));
    QDBusConnection session =
        QDBusConnection::connectToBus(address, QStringLiteral("vorn-session"));
    const bool busUp = waitFor([&] {
        return session.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
    });
    QDBusConnection::disconnectFromBus(QStringLiteral("vorn-session"));

    if (busUp) {
        QProcess child;
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MenuReaderChild.*:*AltAloneReaderChild.*")});
        const bool finished = child.waitForFinished(90'000);
        if (!finished) stop(child);
        const std::string output = child.readAll().toStdString();
        EXPECT_TRUE(finished) << "the child ran too long:\n" << output;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 3 tests"), std::string::npos) << output;
    } else {
        ADD_FAILURE() << "the accessibility bus did not start: "
                      << accessibility.readAll().toStdString();
    }
    stop(accessibility);
    stop(bus);
}

} // namespace
