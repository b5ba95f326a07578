#include "app/FileAssFrm.h"
#include "app/file_associations.h"
#include "app/settings.h"
#include "app_fixture.h"
#include "platform/registry.h"
#include "platform/seams.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using vorn::platform::ProgramResult;
using vorn::platform::registryDefault;
using vorn::platform::ShellAction;
using vorn::platform::ShellRecorder;
using vorn::platform::UiAnswer;
using vorn::platform::vbOK;

namespace {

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
        oldTmp_ = qgetenv("TMPDIR");
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        setFileTypeConstants();
        shell_->setProgramAnswer([this](const QString& program, const QStringList& args) {
            ProgramRun run{program, args, {}};
            QFile f(args.value(args.size() - 1));
            if (f.open(QIODevice::ReadOnly)) run.file = f.readAll();
            runs_.push_back(run);
            return answer_ ? answer_(program, args) : ProgramResult{true, {}, {}};
        });
    }
    void TearDown() override {
        qputenv("TMPDIR", oldTmp_);
        qputenv("XDG_DATA_HOME", oldData_);
        AppTest::TearDown();
    }
    // The desktop answers that `ext` files open with a desktop entry that
    // starts `program`.
    void associate(const QString& ext, const QString& program) {
        QDir().mkpath(path("data/applications"));
        vorn::test::writeFile(path("data/applications/") + associationDesktopId(ext),
                              "[Desktop Entry]\nType=Application\nExec=\"" + program.toUtf8() +
                                  "\" %f\n");
        answers_[associationMimeType(ext)] = associationDesktopId(ext);
        answer_ = [this](const QString&, const QStringList& args) {
            ProgramResult r{true, {}, {}};
            if (args.value(1) == "filetype") {
                const QString file = args.value(2);
                r.output = associationMimeType(file.section('.', -1)).toUtf8() + "\n";
            } else if (args.value(1) == "default") {
                r.output = answers_.value(args.value(2)).toUtf8() + "\n";
            }
            return r;
        };
    }
    QStringList registeredExtensions() const {
        QStringList out;
        for (const ProgramRun& r : runs_)
            if (r.program == "xdg-mime" && r.arguments.value(0) == "default")
                out << r.arguments.value(2).section('-', -1);
        return out;
    }

    QTemporaryDir tmp_;
    QByteArray oldTmp_, oldData_;
    std::vector<ProgramRun> runs_;
    QMap<QString, QString> answers_;
    ShellRecorder::ProgramAnswer answer_;
};

TEST_F(FileAssociationTest, RegistrationWritesTheFourKeysAndTheDesktopEntries) {
    const QString exe = path("my \"progs\"/vorn");
    QString error;
    ASSERT_TRUE(RegisterFileAssociation("vnt", exe, "VORN Text Format", "/icons/t.ico", &error))
        << error.toStdString();
    EXPECT_EQ(registryDefault("VORN Text Format"), "VORN Text Format");
    EXPECT_EQ(registryDefault(".vnt"), "VORN Text Format");
    EXPECT_EQ(registryDefault("VORN Text Format\\shell\\open\\command"), "\"" + exe + "\" %1");
    EXPECT_EQ(registryDefault("VORN Text Format\\DefaultIcon"), "/icons/t.ico");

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
        runs_[1].file.contains("Exec=\"" + path("my \\\"progs\\\"/vorn").toUtf8() + "\" %f\n"))
        << runs_[1].file.toStdString();
    EXPECT_TRUE(runs_[1].file.contains("MimeType=application/x-vorn-vnt;\n"));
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

TEST_F(FileAssociationTest, ExtensionsThatAreNotPlainAndDesktopFailuresAreRefused) {
    for (const QString ext : {"", ".txt", "t t", "a/b", "x\"y", "é"}) {
        QString error;
        EXPECT_FALSE(RegisterFileAssociation(ext, "/p/vorn", "T", "i", &error))
            << ext.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(runs_.empty());
    EXPECT_FALSE(QFile::exists(vorn::platform::registryFilePath()));

    answer_ = [](const QString&, const QStringList&) {
        return ProgramResult{false, {}, "xdg-mime could not be started."};
    };
    QString error;
    EXPECT_FALSE(RegisterFileAssociation("vng", "/p/vorn", "T", "i", &error));
    EXPECT_EQ(error, "xdg-mime could not be started.");
}

TEST_F(FileAssociationTest, TheAssociationTestUsesAFreshTemporaryFileAndRemovesIt) {
    vorn::test::writeFile(tmp_.path() + "/tmp0.vnt", "mine");
    QString folder, name;
    ASSERT_TRUE(MakeTempFileName("vnt", folder, name));
    EXPECT_EQ(folder, tmp_.path() + "/");
    EXPECT_EQ(name, "tmp1.vnt");
    QFile::remove(folder + name);

    associate("vnt", "/opt/vorn/vorn");
    EXPECT_EQ(GetAssociatedExecutable("vnt"), "/opt/vorn/vorn");
    EXPECT_EQ(runs_.front().arguments.value(2), tmp_.path() + "/tmp1.vnt");
    EXPECT_FALSE(QFile::exists(tmp_.path() + "/tmp1.vnt"));
    EXPECT_EQ(vorn::test::readFile(tmp_.path() + "/tmp0.vnt"), "mine");
    EXPECT_EQ(GetAssociatedExecutable("abc"), ""); // nothing opens it
}

TEST_F(FileAssociationTest, DialogTicksTheTypesThatOpenWithThisProgram) {
    associate("vnt", gAssocExePath);
    associate("vng", "/usr/bin/other");
    FileAssFrm& d = FileAssFrm::instance();
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_FALSE(d.Check2->isChecked());
    EXPECT_FALSE(d.Check3->isChecked());
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    d.Command3_Click();
    EXPECT_FALSE(FileAssFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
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
    d.Command1_Click();
    EXPECT_EQ(registeredExtensions(), QStringList({"txt"}));
    EXPECT_EQ(registryDefault(".txt"), "VORN Associated File");
    EXPECT_EQ(registryDefault("VORN Associated File\\DefaultIcon"), gAssocTextIcon);
    ASSERT_TRUE(FileAssFrm::isLoaded()); // Associate keeps the dialog

    runs_.clear();
    d.Check2->setChecked(true);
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
    ui_->expect(UiAnswer::msgBox(vbOK, "letters and digits"));
    d.Command1_Click();
    EXPECT_TRUE(runs_.empty());
    d.Command2_Click();
    EXPECT_TRUE(runs_.empty());
    EXPECT_FALSE(QFile::exists(vorn::platform::registryFilePath()));
}

TEST_F(FileAssociationTest, FirstRunRegistersBothTypesThenClearsTheFlag) {
    gFrstTime = 1;
    LoadSettings();
    gFrstTime = 1;
    // Main reads the settings file: make it ask for the registration.
    SaveSettings();
    Main();
    closeStartDialog();
    EXPECT_EQ(registeredExtensions(), QStringList({"vnt", "vng"}));
    EXPECT_EQ(registryDefault(".vng"), "VORN Graphic Format");
    EXPECT_EQ(gFrstTime, 0);
}

TEST_F(FileAssociationTest, AFailedFirstRunRegistrationIsSaid) {
    gFrstTime = 1;
    SaveSettings();
    answer_ = [](const QString&, const QStringList&) {
        return ProgramResult{false, {}, "xdg-mime failed (exit code 3)."};
    };
    ui_->expect(UiAnswer::msgBox(vbOK, "xdg-mime failed (exit code 3)."));
    Main();
    closeStartDialog();
    EXPECT_EQ(gFrstTime, 0);
}

} // namespace
