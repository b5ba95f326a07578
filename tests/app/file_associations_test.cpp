/*
 * Tests registering file types with the desktop. Each test points the temporary, data and
 * configuration folders at its own temporary directory, then records every program the shell seam
 * would start, together with the last-named file's contents read while it still exists. By default
 * each run succeeds without starting anything. A test sets answer_ to make runs fail, or calls
 * useRealDesktopTools to start the real tools. Checks compare the recorded runs, the registry
 * store file and the ticks of the FileAssFrm dialog.
 */
#include "app_fixture.h"
#include "common/settings.h"
#include "edition/FileAssFrm.h"
#include "platform/desktop_entry.h"
#include "platform/file_associations.h"
#include "platform/registry.h"
#include "platform/seams.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

using vorn::platform::ProgramResult;
using vorn::platform::registryDefault;
using vorn::platform::ShellAction;
using vorn::platform::ShellRecorder;
using vorn::platform::UiAnswer;
using vorn::platform::vbOK;

namespace {

// One recorded program start, kept in runs_ in the order the code under test asked for it.
struct ProgramRun {
    QString program;
    QStringList arguments;
    QByteArray file; // the file named last in the arguments, read while it existed
};

class FileAssociationTest : public vorn::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(tmp_.isValid());
        // The old values are saved first so TearDown can put them back. Meanwhile MIME data,
        // desktop entries and temporary files land under tmp_ and not in the user's folders.
        oldTmp_ = qgetenv("TMPDIR");
        oldData_ = qgetenv("XDG_DATA_HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        setFileTypeConstants();
        shell_->setProgramAnswer([this](const QString& program, const QStringList& args) {
            ProgramRun run{program, args, {}};
            // value(size - 1) is value(-1) when no arguments were given, which yields an empty
            // name. The open then fails and run.file stays empty.
            QFile f(args.value(args.size() - 1));
            if (f.open(QIODevice::ReadOnly)) run.file = f.readAll();
            runs_.push_back(run);
            // With no answer_ set, every run reports success with empty output and error.
            return answer_ ? answer_(program, args) : ProgramResult{true, {}, {}};
        });
    }
    void TearDown() override {
        // The environment is restored before the base fixture tears down, undoing the overrides
        // made in SetUp.
        qputenv("TMPDIR", oldTmp_);
        qputenv("XDG_DATA_HOME", oldData_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        AppTest::TearDown();
    }
    // The desktop tools run for real, on the test's own data and
    // configuration folders.
    bool useRealDesktopTools() {
        // If any of the three tools is missing, this returns false and leaves answer_ untouched,
        // so the caller skips instead of running against the recorder.
        for (const char* tool : {"xdg-mime", "xdg-desktop-menu", "update-mime-database"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
        answer_ = [](const QString& program, const QStringList& args) {
            QProcess p;
            p.start(program, args);
            ProgramResult r;
            // A run counts as ok only if it finished within 30 s, exited normally and returned
            // code 0. Standard error is kept only when it did not.
            r.ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
                   p.exitCode() == 0;
            r.output = p.readAllStandardOutput();
            if (!r.ok) r.error = QString::fromLocal8Bit(p.readAllStandardError());
            return r;
        };
        return true;
    }
    // For each "xdg-mime default <entry> <type>" run, in order, this takes the part of the MIME
    // type after its last '-'. For example, "application/x-vorn-vnt" gives "vnt".
    QStringList registeredExtensions() const {
        QStringList out;
        for (const ProgramRun& r : runs_)
            if (r.program == "xdg-mime" && r.arguments.value(0) == "default")
                out << r.arguments.value(2).section('-', -1);
        return out;
    }

    QTemporaryDir tmp_;
    QByteArray oldTmp_, oldData_, oldConfig_;
    std::vector<ProgramRun> runs_;
    ShellRecorder::ProgramAnswer answer_;
};

TEST_F(FileAssociationTest, RegistrationWritesTheFourKeysAndTheDesktopEntries) {
    // The quotes and the space in the folder name exercise the quoting of both the registry
    // command and the desktop Exec line.
    const QString exe = path("my \"progs\"/vorn");
    QString error;
    ASSERT_TRUE(RegisterFileAssociation("vnt", exe, "VORN Text Format", "/icons/t.ico", &error))
        << error.toStdString();
    EXPECT_EQ(registryDefault("VORN Text Format"), "VORN Text Format");
    EXPECT_EQ(registryDefault(".vnt"), "VORN Text Format");
    EXPECT_EQ(registryDefault("VORN Text Format\\shell\\open\\command"), "\"" + exe + "\" %1");
    EXPECT_EQ(registryDefault("VORN Text Format\\DefaultIcon"), "/icons/t.ico");

    // Three runs in this order: install the MIME type from an XML file, install the desktop entry,
    // then make that entry the type's default.
    ASSERT_EQ(runs_.size(), 3u);
    EXPECT_EQ(runs_[0].program, "xdg-mime");
    EXPECT_EQ(runs_[0].arguments.mid(0, 3), QStringList({"install", "--mode", "user"}));
    EXPECT_TRUE(runs_[0].file.contains("<mime-type type=\"application/x-vorn-vnt\">"));
    EXPECT_TRUE(runs_[0].file.contains("<glob pattern=\"*.vnt\"/>"));
    EXPECT_EQ(runs_[1].program, "xdg-desktop-menu");
    EXPECT_EQ(runs_[1].arguments.mid(0, 4),
              QStringList({"install", "--mode", "user", "--novendor"}));
    // The program path stays one word whatever it holds.
    EXPECT_TRUE(
        runs_[1].file.contains("Exec=\"" + path("my \\\\\"progs\\\\\"/vorn").toUtf8() + "\" %f\n"))
        << runs_[1].file.toStdString();
    EXPECT_TRUE(runs_[1].file.contains("MimeType=application/x-vorn-vnt;\n"));
    // The desktop file is named "vorn-" plus the extension, matching the MIME type's suffix.
    EXPECT_EQ(runs_[2].arguments,
              QStringList({"default", "vorn-vnt.desktop", "application/x-vorn-vnt"}));
    // The store is a plain file of sorted key lines.
    EXPECT_EQ(vorn::test::readFile(vorn::platform::registryFilePath()),
              QByteArray(".vnt=VORN Text Format\r\n"
                         "VORN Text Format=VORN Text Format\r\n"
                         "VORN Text Format\\DefaultIcon=/icons/t.ico\r\n"
                         "VORN Text Format\\shell\\open\\command=\"") +
                  exe.toUtf8() + "\" %1\r\n");
}

// The Exec value as written and as read back: the quoting's backslashes are
// doubled again as in every string value, or readers refuse the entry.
TEST(DesktopEntryExec, QuotesThenEscapesAndReadsBackBothWays) {
    // Each path is paired with its Exec form. The program is quoted, then quote, backslash, dollar
    // and backtick get a backslash that is doubled again, and % is doubled. In the quote case,
    // /a"b becomes "/a\\"b". A tab passes unchanged.
    const struct {
        const char* path;
        const char* written;
    } cases[] = {
        {"/opt/vorn/vorn", R"("/opt/vorn/vorn")"}, {"/my progs/vorn", R"("/my progs/vorn")"},
        {R"(/a"b/vorn)", R"("/a\\"b/vorn")"},      {"/a$b`c/vorn", R"("/a\\$b\\`c/vorn")"},
        {R"(/a\b/vorn)", R"("/a\\\\b/vorn")"},     {"/100%/vorn", R"("/100%%/vorn")"},
        {"/a\tb/vorn", R"("/a\tb/vorn")"},
    };
    for (const auto& c : cases) {
        const QString quoted = desktopExecQuoted(QString::fromUtf8(c.path));
        EXPECT_EQ(quoted, QString::fromUtf8(c.written)) << c.path;
        EXPECT_EQ(desktopExecProgram("[Desktop Entry]\nExec=" + quoted.toUtf8() + " %f\n"),
                  QString::fromUtf8(c.path))
            << c.path;
    }
    // An unquoted program is read up to the space before %f. Text with no Exec line gives an empty
    // name.
    EXPECT_EQ(desktopExecProgram("Name=x\nExec=/usr/bin/other %f\n"), "/usr/bin/other");
    EXPECT_EQ(desktopExecProgram("Name=x\n"), "");
}

TEST_F(FileAssociationTest, ExtensionsThatAreNotPlainAndDesktopFailuresAreRefused) {
    // Refused cases: empty, a leading dot, a space, a slash, a quote and a non-ASCII letter. Each
    // must also return a message.
    for (const QString ext : {"", ".txt", "t t", "a/b", "x\"y", "é"}) {
        QString error;
        EXPECT_FALSE(RegisterFileAssociation(ext, "/p/vorn", "T", "i", &error))
            << ext.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // Refusal happens before any program starts or the store file is written.
    EXPECT_TRUE(runs_.empty());
    EXPECT_FALSE(QFile::exists(vorn::platform::registryFilePath()));

    // When a desktop program fails, its error text is handed back unchanged.
    answer_ = [](const QString&, const QStringList&) {
        return ProgramResult{false, {}, "xdg-mime could not be started."};
    };
    QString error;
    EXPECT_FALSE(RegisterFileAssociation("vng", "/p/vorn", "T", "i", &error));
    EXPECT_EQ(error, "xdg-mime could not be started.");
}

TEST_F(FileAssociationTest, TheAssociationTestUsesAFreshTemporaryFileAndRemovesIt) {
    // Because tmp0.vnt already exists, the next free name is tmp1.vnt, and the existing file must
    // keep its contents.
    vorn::test::writeFile(tmp_.path() + "/tmp0.vnt", "mine");
    QString folder, name;
    ASSERT_TRUE(MakeTempFileName("vnt", folder, name));
    EXPECT_EQ(folder, tmp_.path() + "/");
    EXPECT_EQ(name, "tmp1.vnt");
    QFile::remove(folder + name);

    // The lookup creates its own temporary file, and it must be gone afterwards while tmp0.vnt is
    // left alone.
    EXPECT_EQ(GetAssociatedExecutable("vnt"), ""); // nothing registered
    EXPECT_FALSE(QFile::exists(tmp_.path() + "/tmp1.vnt"));
    EXPECT_EQ(vorn::test::readFile(tmp_.path() + "/tmp0.vnt"), "mine");
}

TEST_F(FileAssociationTest, DialogTicksTheTypesThatARealRegistrationOpensWithThisProgram) {
    if (!useRealDesktopTools()) GTEST_SKIP() << "xdg-utils or shared-mime-info missing";
    QString error;
    ASSERT_TRUE(
        RegisterFileAssociation("vnt", gAssocExePath, gAssocTextType, gAssocTextIcon, &error))
        << error.toStdString();
    // The MIME database of the process looks for a changed database every
    // few seconds: wait until it sees this one.
    QDeadlineTimer deadline(10000);
    // This polls every 100 ms for at most 10 s. If the deadline passes, the check below Check1
    // fails rather than hanging.
    while (GetAssociatedExecutable("vnt") != gAssocExePath && !deadline.hasExpired())
        QThread::msleep(100);
    EXPECT_EQ(GetAssociatedExecutable("abc"), ""); // nothing opens it

    FileAssFrm& d = FileAssFrm::instance();
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_FALSE(d.Check2->isChecked()); // not registered
    EXPECT_FALSE(d.Check3->isChecked());
    // While the dialog is open the main window is disabled. Command3 unloads the dialog and
    // enables the main window again.
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    d.Command3_Click();
    EXPECT_FALSE(FileAssFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

// The process reads the desktop's MIME database again only every few
// seconds: the dialog reopened at once still shows what OK just registered.
TEST_F(FileAssociationTest, DialogReopenedAtOnceTicksWhatOkJustRegistered) {
    if (!useRealDesktopTools()) GTEST_SKIP() << "xdg-utils or shared-mime-info missing";
    FileAssFrm& d = FileAssFrm::instance();
    ASSERT_FALSE(d.Check2->isChecked());
    // OK registers only the ticked type and unloads the dialog. The reopened dialog must tick it
    // even though the process may still hold the older database.
    d.Check1->setChecked(false);
    d.Check2->setChecked(true);
    d.Command2_Click();
    ASSERT_FALSE(FileAssFrm::isLoaded());

    FileAssFrm& again = FileAssFrm::instance();
    EXPECT_TRUE(again.Check2->isChecked());
    EXPECT_FALSE(again.Check1->isChecked());
    again.Command3_Click();
}

TEST_F(FileAssociationTest, AssociateRegistersTheOtherExtensionAndOkDoesNot) {
    FileAssFrm& d = FileAssFrm::instance();
    d.Text1->setText("txtx");
    EXPECT_EQ(d.Text1->text(), ""); // a fourth character empties the box
    d.Check1->setChecked(false);
    d.Check2->setChecked(false);
    d.Check3->setChecked(true);
    d.Text1->setText("txt");
    runs_.clear();
    // Associate registers only the other extension, under "VORN Associated File" with the text
    // icon, and leaves the dialog open.
    d.Command1_Click();
    EXPECT_EQ(registeredExtensions(), QStringList({"txt"}));
    EXPECT_EQ(registryDefault(".txt"), "VORN Associated File");
    EXPECT_EQ(registryDefault("VORN Associated File\\DefaultIcon"), gAssocTextIcon);
    ASSERT_TRUE(FileAssFrm::isLoaded()); // Associate keeps the dialog

    runs_.clear();
    d.Check2->setChecked(true);
    // OK registers the ticked types only. The other extension is not registered again even though
    // Check3 is still ticked.
    d.Command2_Click();
    EXPECT_EQ(registeredExtensions(), QStringList({"vng"}));
    EXPECT_FALSE(FileAssFrm::isLoaded());
}

TEST_F(FileAssociationTest, UntickedOkChangesNothingAndABadOtherExtensionIsRefused) {
    FileAssFrm& d = FileAssFrm::instance();
    d.Check1->setChecked(false);
    d.Check2->setChecked(false);
    d.Check3->setChecked(true);
    d.Text1->setText(".tx");
    runs_.clear();
    // The leading dot makes Associate show a message containing "letters and digits". Nothing
    // runs, and no store file is written.
    ui_->expect(UiAnswer::msgBox(vbOK, "letters and digits"));
    d.Command1_Click();
    EXPECT_TRUE(runs_.empty());
    // With no type ticked, OK starts no program.
    d.Command2_Click();
    EXPECT_TRUE(runs_.empty());
    EXPECT_FALSE(QFile::exists(vorn::platform::registryFilePath()));
}

TEST_F(FileAssociationTest, FirstRunRegistersBothTypesThenClearsTheFlag) {
    // LoadSettings replaces the flag with the value from the settings file, so it is set again
    // before saving.
    gFrstTime = 1;
    LoadSettings();
    gFrstTime = 1;
    // Main reads the settings file: make it ask for the registration.
    SaveSettings();
    Main();
    closeStartDialog();
    // The text type is registered before the graphic type.
    EXPECT_EQ(registeredExtensions(), QStringList({"vnt", "vng"}));
    EXPECT_EQ(registryDefault(".vng"), "VORN Graphic Format");
    EXPECT_EQ(gFrstTime, 0);
}

TEST_F(FileAssociationTest, AFailedFirstRunRegistrationIsSaid) {
    gFrstTime = 1;
    SaveSettings();
    // Every run fails here. The error is shown in a message box and the flag is still cleared, so
    // the next start does not ask again.
    answer_ = [](const QString&, const QStringList&) {
        return ProgramResult{false, {}, "xdg-mime failed (exit code 3)."};
    };
    ui_->expect(UiAnswer::msgBox(vbOK, "xdg-mime failed (exit code 3)."));
    Main();
    closeStartDialog();
    EXPECT_EQ(gFrstTime, 0);
}

} // namespace
