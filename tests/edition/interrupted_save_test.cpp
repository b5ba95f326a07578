// A save killed while it rewrote a document in place: the next open of that
// document says so and offers the whole copy kept from before that save.
#include "core/base/save_file.h"
#include "editions_fixture.h"
#include "killed_save.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"
#include "test_bytes.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn::platform;

namespace {

struct Files {
    const char* name;
    QByteArray old;
    QList<QByteArray> fresh; // written in two pieces
};

const Files kFiles[] = {
    {"doc.vnt", "old text\r\n", {"new text, ", "longer than the old\r\n"}},
    {"doc.vng", "{\\rtf1 old text\\par}", {"{\\rtf1 new ", "text\\par}"}},
};

class InterruptedSaveTest : public vorn::test::EditionsTest,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EditionsTest::SetUp();
        // Copies that cannot lie beside their document go here, not to the
        // user's own data folder.
        savedData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
    }
    void TearDown() override {
        if (savedData_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData_);
        EditionsTest::TearDown();
    }
    const Files& files() const { return kFiles[GetParam()]; }
    CommonDialog& documentDialog() { return DialogFrm::instance().Dialog1; }

    // The document's bytes in the window after opening `file` with no copy
    // to offer.
    QByteArray opened(EditionWindow& w, const QString& file) {
        ui_->expect(UiAnswer::openFile(file));
        w.FicheiroAbrir();
        return w.documentBytes();
    }
    // A save of the new text that another name of the file makes a rewrite
    // in place, killed once its first piece is written.
    void killASaveHalfWay(const QString& document) {
        ASSERT_TRUE(vorn::test::killedSaveAt("piece written", document, files().fresh));
        ASSERT_EQ(vorn::test::readFile(document), files().fresh[0]);
    }
    // The old text at `document`, with a second name `linked` so that a save
    // rewrites it in place, and a save of the new text killed half way: the
    // kept copy that save left.
    QString keptCopyOfAKilledSave(const QString& document, const QString& linked) {
        vorn::test::writeFile(document, files().old);
        EXPECT_EQ(
            ::link(QFile::encodeName(document).constData(), QFile::encodeName(linked).constData()),
            0);
        killASaveHalfWay(document);
        return vorn::interruptedSaveCopy(document);
    }
    static QString question(const QString& fileName, const QString& copy) {
        return QStringLiteral("The last save of \"%1\" was interrupted.\r\nA whole copy of the "
                              "document from before that save is in \"%2\".\r\n\r\nOpen that copy?")
            .arg(fileName, copy);
    }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir data_;
    QByteArray savedData_;
};

} // namespace

TEST_P(InterruptedSaveTest, TheNextOpenOffersTheWholeCopyUntilTheDocumentIsSaved) {
    EditionWindow& w = vorn::test::kEditions[GetParam()].open();
    const QString document = path(files().name);
    vorn::test::writeFile(path("old"), files().old);
    const QByteArray old = opened(w, path("old"));
    vorn::test::writeFile(path("half"), files().fresh[0]);
    const QByteArray half = opened(w, path("half"));
    ASSERT_NE(old, half);

    vorn::test::writeFile(document, files().old);
    ASSERT_EQ(::link(QFile::encodeName(document).constData(),
                     QFile::encodeName(path("other name")).constData()),
              0);
    // A declined copy may be the only whole text of a clone of the disk's
    // file, mounted in its place: it goes only where the user took it and
    // saved, or asked that it be deleted.
    struct Case {
        const char* name;
        QList<int> answers;   // to the offer, then to the deletion
        const char* openedAs; // the file's name that is opened
        bool copyStays;
    };
    for (const Case& c :
         {Case{"No, kept: the file as it is; the save leaves the copy",
               {vbNo, vbNo},
               files().name,
               true},
          Case{"No, then deleted: the file as it is", {vbNo, vbYes}, files().name, false},
          Case{"Yes: the copy, under the document's name", {vbYes}, files().name, false},
          Case{"Yes, by the file's other name: the copy", {vbYes}, "other name", false}}) {
        SCOPED_TRACE(c.name);
        killASaveHalfWay(document);
        const QString copy = vorn::interruptedSaveCopy(document);
        ASSERT_TRUE(copy.startsWith(dir_.path() + "/.vorn-")) << copy.toStdString();
        const QString opened = path(c.openedAs);
        const bool theCopy = c.answers[0] == vbYes;
        ui_->expect(UiAnswer::openFile(opened))
            .expect(UiAnswer::msgBox(c.answers[0], question(c.openedAs, copy)));
        if (!theCopy)
            ui_->expect(
                UiAnswer::msgBox(c.answers[1], vorn::deleteKeptCopyQuestion(c.openedAs, copy)));
        w.FicheiroAbrir();
        EXPECT_EQ(w.documentBytes(), theCopy ? old : half);
        EXPECT_EQ(documentDialog().FileName, opened);
        EXPECT_EQ(w.Caption(), c.openedAs);
        // The copy is a change until it is saved; the file as it is, none.
        EXPECT_EQ(gSavedText.isEmpty(), theCopy);
        // Still offered until a save of the document succeeds, unless deleted.
        EXPECT_EQ(vorn::interruptedSaveCopy(document),
                  c.answers.value(1) == vbYes ? QString() : copy);
        w.FicheiroGuardar();
        EXPECT_EQ(vorn::interruptedSaveCopy(document), c.copyStays ? copy : QString());
        if (c.copyStays) {
            EXPECT_EQ(vorn::test::readFile(copy), files().old);
            ASSERT_TRUE(QFile::remove(copy));
        }
        EXPECT_EQ(entries(), QStringList({files().name, "half", "old", "other name"}));
        EXPECT_EQ(vorn::test::readFile(path("other name")), vorn::test::readFile(document));
        vorn::test::writeFile(document, files().old);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, InterruptedSaveTest, ::testing::Values(0, 1),
                         [](const auto& info) { return vorn::test::kEditions[info.param].name; });

// File > Open offers a copy only to the life of the file it was kept of: a
// new file that took the inode of one deleted is asked nothing, and its save
// leaves the copy. Where the copies' folder cannot be listed, it says so
// rather than open as if there were none, and a save then keeps the copy.
TEST_P(InterruptedSaveTest, OpenAsksNoOtherFileAndSaysWhenItCannotLook) {
    EditionWindow& w = vorn::test::kEditions[GetParam()].open();
    const QString a = path(QStringLiteral("a") + files().name);
    const QString linked = path("linked");
    const QString copy = keptCopyOfAKilledSave(a, linked);
    ASSERT_FALSE(copy.isEmpty());

    // The listing fails: opened by the other name, the copy cannot be found.
    vorn::saveTestHooks().listingError = EIO;
    const auto restore = qScopeGuard([] { vorn::saveTestHooks() = {}; });
    const vorn::KeptCopyCheck check = vorn::checkKeptCopies(linked);
    ASSERT_FALSE(check.failure.isEmpty());
    ui_->expect(UiAnswer::openFile(linked))
        .expect(UiAnswer::msgBox(vbOK, vorn::keptCopyNotice("linked", check)));
    w.FicheiroAbrir();
    EXPECT_EQ(documentDialog().FileName, linked);
    w.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(copy), files().old);
    vorn::saveTestHooks().listingError = 0;

    // A new file takes the inode.
    const auto inodeOf = [](const QString& file) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        return st.st_ino;
    };
    const ino_t inode = inodeOf(a);
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QFile::remove(linked));
    QString letter;
    for (int i = 0; i < 200 && letter.isEmpty(); ++i) {
        const QString next = path(QStringLiteral("letter%1").arg(i) + files().name);
        vorn::test::writeFile(next, files().fresh[0]);
        if (inodeOf(next) == inode) letter = next;
    }
    if (letter.isEmpty()) GTEST_SKIP() << "the file system gave the inode to no new file";
    opened(w, letter);
    EXPECT_EQ(documentDialog().FileName, letter);
    w.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(copy), files().old);
}

// The copy taken belongs to the window whose document it was offered for:
// an open in the other edition leaves it, and this document's save takes it
// away, so that its next open asks nothing.
TEST_P(InterruptedSaveTest, AnOpenInTheOtherEditionLeavesTheAnsweredCopyToItsDocument) {
    EditionWindow& w = vorn::test::kEditions[GetParam()].open();
    const QString a = path(files().name);
    const QString copy = keptCopyOfAKilledSave(a, path("linked"));
    ASSERT_FALSE(copy.isEmpty());
    ui_->expect(UiAnswer::openFile(a))
        .expect(UiAnswer::msgBox(vbYes, question(files().name, copy)));
    w.FicheiroAbrir();

    const int otherEdition = 1 - GetParam();
    const QString b = path(QStringLiteral("b") + kFiles[otherEdition].name);
    vorn::test::writeFile(b, kFiles[otherEdition].old);
    opened(vorn::test::kEditions[otherEdition].open(), b);

    w.FicheiroGuardar();
    EXPECT_TRUE(vorn::interruptedSaveCopy(a).isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
    opened(w, a);
    EXPECT_EQ(documentDialog().FileName, a);
}

// The same as an ordinary user. Root runs this test again as "nobody" in a
// new process of this program: a fork of this one, whose Qt threads may hold
// locks, cannot go on driving windows.
TEST_P(InterruptedSaveTest, AnOrdinaryUsersOpenOffersNoCopyToALaterFileOfTheInode) {
    if (::geteuid() == 0) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter =
            std::string("--gtest_filter=") + test->test_suite_name() + '.' + test->name();
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                ::setresuid(kNobody, kNobody, kNobody) == 0)
                ::execl("/proc/self/exe", "edition_tests", filter.c_str(), nullptr);
            ::_exit(100);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the run as nobody failed (its messages are above), status " << status;
        return;
    }
    EditionWindow& w = vorn::test::kEditions[GetParam()].open();
    const QString a = path(QStringLiteral("a") + files().name);
    const QString copy = keptCopyOfAKilledSave(a, path("linked"));
    ASSERT_FALSE(copy.isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(a).constData(), &st), 0);
    const ino_t inode = st.st_ino;
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QFile::remove(path("linked")));
    QString letter;
    for (int i = 0; i < 200 && letter.isEmpty(); ++i) {
        const QString next = path(QStringLiteral("letter%1").arg(i) + files().name);
        vorn::test::writeFile(next, files().fresh[0]);
        ASSERT_EQ(::stat(QFile::encodeName(next).constData(), &st), 0);
        if (st.st_ino == inode) letter = next;
    }
    if (letter.isEmpty()) GTEST_SKIP() << "the file system gave the inode to no new file";
    opened(w, letter);
    EXPECT_EQ(documentDialog().FileName, letter);
    w.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(copy), files().old);
}
