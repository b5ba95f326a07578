#include "app_fixture.h"

#include "app/SplashFrm.h"
#include "common/settings.h"
#include "core/base/file_name.h"
#include "core/base/limits.h"
#include "core/base/save_file.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "graphic/EditGraphFrm.h"
#include "killed_save.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn::test;
using vorn::platform::UiAnswer;
using vorn::platform::vbNo;
using vorn::platform::vbOK;
using vorn::platform::vbYes;

namespace {

// The text the textual window opened with, in the box in use. The other box
// holds none of it, and the start-up copy is let go once the box holds it.
QByteArray openedText() {
    if (!EditTextFrm::isLoaded()) return "<no textual window>";
    EditTextFrm& w = EditTextFrm::instance();
    EXPECT_TRUE((w.boxInUse() == w.Text1 ? w.Text2 : w.Text1)->Text().isEmpty());
    EXPECT_TRUE(gStartupFileText.isEmpty());
    return w.boxInUse()->Text();
}

class StartupTest : public AppTest {
protected:
    // A document in a folder of the temporary program folder.
    QString document(const QString& folder, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(path(folder));
        const QString p = path(folder + "/" + name);
        writeFile(p, bytes);
        return p;
    }
};

TEST_F(StartupTest, NoDocumentShowsTheMainWindowAndSetsTheFileTypes) {
    Main();
    ASSERT_TRUE(MDIFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().isVisible());
    EXPECT_FALSE(SplashFrm::isLoaded()); // closed once the main window is up
    EXPECT_TRUE(MDIFrm::instance().mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(DialogFrm::instance().Dialog1.FileName.isEmpty());
    EXPECT_EQ(gFrstTime, 0);

    const QString folder = vorn::platform::programFolder();
    EXPECT_EQ(gAssocTextExt, "vnt");
    EXPECT_EQ(gAssocGraphicExt, "vng");
    EXPECT_EQ(gAssocTextIcon, folder + "/VORNText.ico");
    EXPECT_EQ(gAssocGraphicIcon, folder + "/VORNGraphic.ico");
    EXPECT_EQ(gAssocTextType, "VORN Text Format");
    EXPECT_EQ(gAssocGraphicType, "VORN Graphic Format");
    EXPECT_EQ(gAssocExePath, folder + "/vorn");
}

// Start-up builds only what the first paint shows; the rest is built on first
// use, in its place and with the frame's Enabled of that moment.
TEST_F(StartupTest, HiddenToolbarsAndStripsAreBuiltOnFirstUse) {
    Main();
    MDIFrm& f = MDIFrm::instance();
    EXPECT_EQ(f.findChildren<QToolBar*>().size(), 1);
    EXPECT_TRUE(f.findChildren<QComboBox*>().isEmpty());
    for (QPushButton* b : f.findChildren<QPushButton*>()) // the start dialog's only
        EXPECT_NE(b->window(), &f) << b->text().toStdString();

    // The start dialog holds the frame: parts built now take no input.
    ASSERT_FALSE(f.Enabled());
    EXPECT_FALSE(f.Combo3->isEnabled());
    EXPECT_FALSE(f.toolbarButton(4, "Barra de caracteres")->isEnabled());
    EXPECT_FALSE(f.Picture4->isEnabled());
    EXPECT_FALSE(f.Command1[0]->isEnabled());
    closeStartDialog();
    EXPECT_TRUE(f.Enabled());
    EXPECT_TRUE(f.Combo1->isEnabled());
    EXPECT_TRUE(f.Combo3->isEnabled());
    EXPECT_TRUE(f.Command1[0]->isEnabled());

    // Built out of order (5, 4, then 3 and 2), the rows still run 1 to 5
    // from the top, and only Toolbar1 shows.
    for (QToolBar* tb : {f.Toolbar2, f.Toolbar3, f.Toolbar4, f.Toolbar5})
        tb->setVisible(true);
    QCoreApplication::sendPostedEvents();
    f.layout()->activate();
    QToolBar* rows[] = {f.Toolbar1, f.Toolbar2, f.Toolbar3, f.Toolbar4, f.Toolbar5};
    for (int n = 1; n < 5; ++n)
        EXPECT_LT(rows[n - 1]->y(), rows[n]->y()) << n;
    EXPECT_GT(f.Combo1->count(), 0);
    EXPECT_EQ(f.Combo3->count(), 16);
    EXPECT_TRUE(f.Combo3->currentText().isEmpty());
}

// What start-up has done by the time the main window first shows.
class FrameShowProbe : public QObject {
public:
    bool seen = false, enabled = true, dialogLoaded = false, splashLoaded = true;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Show && watched == MDIFrm::loaded()) {
            seen = true;
            enabled = MDIFrm::loaded()->Enabled();
            dialogLoaded = QuestionFrm::isLoaded();
            splashLoaded = SplashFrm::isLoaded();
        }
        return false;
    }
};

TEST_F(StartupTest, NoDocumentLoadsTheStartDialogThenClosesTheSplashThenShowsTheFrame) {
    FrameShowProbe probe;
    qApp->installEventFilter(&probe);
    Main();
    qApp->removeEventFilter(&probe);
    ASSERT_TRUE(probe.seen);
    EXPECT_TRUE(probe.dialogLoaded);
    EXPECT_FALSE(probe.enabled); // the dialog's load has disabled it already
    EXPECT_FALSE(probe.splashLoaded);
    ASSERT_TRUE(QuestionFrm::isLoaded());
    EXPECT_TRUE(QuestionFrm::instance().isVisible());
    EXPECT_EQ(QuestionFrm::instance().parentWidget(), &MDIFrm::instance());
    EXPECT_FALSE(MDIFrm::instance().Enabled());
}

TEST_F(StartupTest, QuotedPathWithBlanksOpens) {
    const QString p = document("my docs", "note book.vnt", "ab\r\ncd\r\n");
    setCommandLine("\"" + p + "\"");
    Main();
    EXPECT_EQ(openedText(), QByteArray("ab\r\ncd"));
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, p);
    EXPECT_EQ(gDefltDir, path("my docs") + "/");
    EXPECT_EQ(parseCommandLine(commandLine()).name, "note book.vnt");
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(EditTextFrm::instance().windowTitle(), "note book.vnt");
    EXPECT_EQ(gFrstTime, 0);
    EXPECT_TRUE(MDIFrm::instance().isVisible());
    EXPECT_FALSE(SplashFrm::isLoaded()); // never shown with a document named
}

TEST_F(StartupTest, GraphicalDocumentOpensInTheBoxInUseCaptionedByItsName) {
    const QString p = document("g docs", "pic.VNG", "{\\rtf1\\ansi hello\\par}");
    setCommandLine("\"" + p + "\"");
    Main();
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EditGraphFrm& w = EditGraphFrm::instance();
    EXPECT_EQ(w.windowTitle(), "pic.VNG");
    ASSERT_EQ(w.box(), w.Text1);
    EXPECT_EQ(w.Text1->Text(), QByteArray("hello"));
    EXPECT_EQ(w.Text2->Text(), QByteArray(" ")); // held once: the other box is blank
    w.EditarTranslinearpalavras();
    EXPECT_EQ(w.Text2->Text(), QByteArray("hello")); // until word wrap switches
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_EQ(gDefltDir, path("g docs") + "/");
    EXPECT_EQ(gFrstTime, 0);
}

// A document whose save was killed while it was rewritten in place (it has
// a second name): opening it from the command line offers the whole copy
// kept from before that save, as File > Open does.
TEST_F(StartupTest, ADocumentWhoseSaveWasInterruptedOffersItsWholeCopy) {
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", savedData); });
    struct Case {
        const char* name;
        QByteArray old, fresh;
        int answer;
        QByteArray opened;
        bool byOtherName = false; // the same file opened by its other name
    };
    for (const Case& c : {
             Case{"a.vnt", "old\r\n", "new text\r\n", vbYes, "old"},
             Case{"b.vnt", "old\r\n", "new text\r\n", vbNo, "new t"},
             Case{"c.vng", "{\\rtf1 old\\par}", "{\\rtf1 new text\\par}", vbYes, "old"},
             Case{"d.vnt", "old\r\n", "new text\r\n", vbYes, "old", true},
         }) {
        SCOPED_TRACE(c.name);
        const QString p = document("docs", c.name, c.old);
        const QString other = path(QStringLiteral("docs/other ") + c.name);
        ASSERT_EQ(::link(QFile::encodeName(p).constData(), QFile::encodeName(other).constData()),
                  0);
        ASSERT_TRUE(
            killedSaveAt("piece written", p,
                         {c.fresh.first(c.fresh.size() / 2), c.fresh.sliced(c.fresh.size() / 2)}));
        const QString copy = vorn::interruptedSaveCopy(p);
        ASSERT_TRUE(copy.startsWith(path("docs") + "/.vorn-")) << copy.toStdString();
        const QString opened = c.byOtherName ? other : p;
        setCommandLine(opened);
        ui_->expect(UiAnswer::msgBox(
            c.answer, vorn::interruptedSaveQuestion(QFileInfo(opened).fileName(), copy)));
        if (c.answer == vbNo)
            ui_->expect(UiAnswer::msgBox(
                vbNo, vorn::deleteKeptCopyQuestion(QFileInfo(opened).fileName(), copy)));
        Main();
        EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, opened);
        if (EditTextFrm::isLoaded()) {
            EXPECT_EQ(openedText(), c.opened);
        } else {
            ASSERT_TRUE(EditGraphFrm::isLoaded());
            EXPECT_EQ(EditGraphFrm::instance().box()->Text(), c.opened);
        }
        // The copy is a change until it is saved; the file as it is, none.
        EXPECT_EQ(gSavedText.isEmpty(), c.answer == vbYes);
        closeFrame();
    }
}

// The command line tells the document's save which copy it offered: that
// one goes with the next good save where the user took it, and no other (a
// copy the open could not look for, where the listing failed, is said and
// stays; one declined stays, as a clone of the disk's file would need, unless
// the user has it deleted). A new file that took the numbers of a deleted
// one is asked nothing.
TEST_F(StartupTest, ACommandLineOpenTellsItsSaveTheCopyItOfferedAndNoOther) {
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", savedData);
        vorn::saveTestHooks() = {};
    });
    const QString p = document("docs", "a.vnt", "old\r\n");
    const QString other = path("docs/other.vnt");
    ASSERT_EQ(::link(QFile::encodeName(p).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(killedSaveAt("piece written", p, {"new ", "text\r\n"}));
    const QString copy = vorn::interruptedSaveCopy(p);
    ASSERT_FALSE(copy.isEmpty());

    // Opened by the other name while the listing fails: said, and kept.
    vorn::saveTestHooks().listingError = EIO;
    setCommandLine(other);
    const vorn::KeptCopyCheck check = vorn::checkKeptCopies(other);
    ASSERT_FALSE(check.failure.isEmpty());
    ui_->expect(UiAnswer::msgBox(vbOK, vorn::keptCopyNotice("other.vnt", check)));
    Main();
    EXPECT_EQ(openedText(), "new ");
    EditTextFrm::instance().FicheiroGuardar();
    EXPECT_EQ(readFile(copy), "old\r\n");
    closeFrame();
    vorn::saveTestHooks().listingError = 0;

    // Declined and kept, then declined and deleted, then taken, the document
    // saved each time: only the copy declined and kept stays.
    ASSERT_TRUE(killedSaveAt("piece written", p, {"newer ", "text\r\n"}));
    const QString newest = vorn::interruptedSaveCopy(p);
    ASSERT_NE(newest, copy);
    struct Case {
        const char* name;
        QList<int> answers;
        bool stays;
    };
    for (const Case& c :
         {Case{"No, kept", {vbNo, vbNo}, true}, Case{"No, then deleted", {vbNo, vbYes}, false},
          Case{"Yes", {vbYes}, false}}) {
        SCOPED_TRACE(c.name);
        // Killed again where the case before took the copy away: the new
        // copy takes the freed place, and so its name.
        if (!QFile::exists(newest)) {
            ASSERT_TRUE(killedSaveAt("piece written", p, {"newest ", "text\r\n"}));
        }
        ASSERT_EQ(vorn::interruptedSaveCopy(p), newest);
        setCommandLine(p);
        ui_->expect(UiAnswer::msgBox(c.answers[0], vorn::interruptedSaveQuestion("a.vnt", newest)));
        if (c.answers[0] == vbNo)
            ui_->expect(
                UiAnswer::msgBox(c.answers[1], vorn::deleteKeptCopyQuestion("a.vnt", newest)));
        Main();
        EditTextFrm::instance().FicheiroGuardar();
        closeFrame();
        EXPECT_EQ(QFile::exists(newest), c.stays);
        EXPECT_EQ(readFile(copy), "old\r\n");
    }
    EXPECT_EQ(vorn::interruptedSaveCopy(p), copy);

    // A new file in the deleted one's inode.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
    ASSERT_TRUE(QFile::remove(p));
    ASSERT_TRUE(QFile::remove(other));
    QString letter;
    for (int i = 0; i < 200 && letter.isEmpty(); ++i) {
        const QString next = document("docs", QStringLiteral("letter%1.vnt").arg(i), "letter\r\n");
        struct stat now {};
        ASSERT_EQ(::stat(QFile::encodeName(next).constData(), &now), 0);
        if (now.st_ino == st.st_ino) letter = next;
    }
    if (letter.isEmpty()) GTEST_SKIP() << "the file system gave the inode to no new file";
    setCommandLine(letter);
    Main();
    EXPECT_EQ(openedText(), "letter");
    EditTextFrm::instance().FicheiroGuardar();
    closeFrame();
    EXPECT_EQ(readFile(copy), "old\r\n");
}

TEST_F(StartupTest, GraphicalDocumentWithPicturesPastTheLimitsOpensWithOneWarning) {
    // A picture scaled past the largest shown side, and blank pictures past
    // the count.
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    const QByteArray rtf =
        "{\\rtf1{\\pict\\pngblip\\picwgoal31680\\pichgoal31680\\picscalex1000"
        "\\picscaley1000 " +
        vorn::encodePng(pixels).toHex() + "}" +
        QByteArray("{\\pict\\picw1\\pich1 }").repeated(vorn::kMaxDocumentPictures) + "end}";
    const QString p = document("g", "pictures.vng", rtf);
    ui_->expect(UiAnswer::msgBox(vbOK, "Some pictures of this document are too large or too many"));
    setCommandLine(p);
    Main();
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    const QByteArray text = EditGraphFrm::instance().box()->Text();
    EXPECT_EQ(text.size(), vorn::kMaxDocumentPictures + 3);
    EXPECT_TRUE(text.endsWith(" end"));
}

TEST_F(StartupTest, ArgumentsSplitAtBlanksAreJoinedIntoOnePath) {
    const QString p = document("two  blanks", "a b.vnt", "x");
    const QStringList split = p.split(' ');
    ASSERT_GT(split.size(), 2);
    setCommandLine(commandLineFromArguments(split));
    EXPECT_EQ(commandLine(), p);
    Main();
    EXPECT_EQ(openedText(), QByteArray("x"));
}

TEST_F(StartupTest, ExtensionTestIgnoresCase) {
    const QString p = document("d", "a.VnT",
                               "\x8c\x0b"
                               "B\r\n");
    setCommandLine(p);
    Main();
    EXPECT_EQ(parseCommandLine(p).edition, 1);
    EXPECT_EQ(openedText(), QByteArray("\x8c\x0b"
                                       "B"));
}

TEST_F(StartupTest, PathWithoutFolderGivesTheCurrentFolderAsDocumentFolder) {
    document("here", "a.vnt", "text\r\n");
    document("here", "b.vng", "{\\rtf1\\ansi rich\\par}");
    const QString before = QDir::currentPath();
    QDir::setCurrent(path("here"));
    for (const char* name : {"a.vnt", "./b.vng"}) {
        gDefltDir = "/somewhere/";
        setCommandLine(name);
        Main();
        EXPECT_EQ(gDefltDir, path("here") + "/") << name;
        closeFrame();
    }
    QDir::setCurrent(before);
}

TEST_F(StartupTest, MissingDocumentIsReportedAndStartUpGoesOn) {
    const QString p = path("gone/x.vnt");
    ui_->expect(UiAnswer::msgBox(vbOK, p));
    setCommandLine(p);
    Main();
    EXPECT_TRUE(MDIFrm::instance().isVisible());
    EXPECT_TRUE(MDIFrm::instance().mdiArea->subWindowList().isEmpty());
    // No path is left behind for a later Save.
    EXPECT_TRUE(DialogFrm::instance().Dialog1.FileName.isEmpty());
    EXPECT_EQ(gDefltDir, path("gone") + "/");
    EXPECT_EQ(gFrstTime, 0);
}

TEST_F(StartupTest, DocumentsThatCannotBeHeldAreRefusedWithTheReasonAndStartUpGoesOn) {
    setFileTypeConstants();
    QDir().mkpath(path("odd"));
    const QString fifoText = path("odd/pipe.vnt"), fifoRich = path("odd/pipe.vng");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoText).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoRich).constData(), 0600), 0);
    const QString zero = path("odd/zero.vnt");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    auto sparse = [&](const QString& name, qint64 size) {
        QFile f(path("odd/" + name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));
        return f.fileName();
    };
    const QString bigText = sparse("big.vnt", vorn::kMaxTextDocumentBytes + (1 << 20));
    const QString bigRich = sparse("big.vng", vorn::kMaxRichTextDocumentBytes + (1 << 20));
    // Small files that the edit box would take minutes over.
    const QString lines =
        document("odd", "lines.vnt", QByteArray(vorn::kMaxTextDocumentLines + 1, '\r'));
    const QString wide = document("odd", "wide.vnt", QByteArray(vorn::kMaxTextLineBytes + 1, 'x'));
    // Taller than the box lays out in the narrowest window.
    const QString tall = document("odd", "tall.vng",
                                  "{\\rtf1\\fs3276 " + QByteArray("W\\par ").repeated(2300) + "}");
    const struct {
        QString path, reason;
    } cases[] = {
        {fifoText, "not a regular file"},
        {fifoRich, "not a regular file"},
        {zero, "not a regular file"},
        {bigText, "The file is 65.0 MB; the largest this program opens is 64 MB."},
        {bigRich, "The file is 33.0 MB; the largest this program opens is 32 MB."},
        {lines, "The file has 2000001 lines; the most this program opens is 2000000."},
        {wide, "The file has a line of 196609 characters; the longest this program opens is "
               "196608."},
        {tall, vorn::kDocumentTooTallMessage},
    };
    for (const auto& c : cases) {
        ui_->expect(UiAnswer::msgBox(vbOK, c.reason));
        setCommandLine(c.path);
        EXPECT_EQ(OpenCommandLineDocument(), OpenResult::Failed) << c.path.toStdString();
        EXPECT_TRUE(ui_->texts().last().contains(c.path));
        EXPECT_FALSE(EditTextFrm::isLoaded());
        EXPECT_FALSE(EditGraphFrm::isLoaded());
    }
}

TEST_F(StartupTest, ALineTooLongToEditIsOpenedOnlyWhenTheUserSaysSo) {
    const QString p =
        document("long", "one line.vnt", QByteArray(vorn::kMaxResponsiveLineBytes + 1, 'x'));
    ui_->expect(UiAnswer::msgBox(vorn::platform::vbNo, "Open it anyway?"));
    setCommandLine(p);
    Main();
    EXPECT_FALSE(EditTextFrm::isLoaded()); // and no further message
    EXPECT_TRUE(MDIFrm::instance().isVisible());
}

TEST_F(StartupTest, ANameThatIsNoUtf8OpensFromTheRawArguments) {
    const QByteArray raw = QFile::encodeName(path(".")) + "/caf\xe9.vnt";
    {
        FILE* c = std::fopen(raw.constData(), "wb");
        ASSERT_NE(c, nullptr);
        std::fputs("raw name\r\n", c);
        std::fclose(c);
    }
    const char* argv[] = {"vorn", raw.constData(), nullptr};
    setCommandLine(commandLineFromArguments(vorn::decodeArguments(2, argv)));
    Main();
    EXPECT_EQ(openedText(), QByteArray("raw name"));
    EXPECT_TRUE(EditTextFrm::isLoaded());
    ::unlink(raw.constData());
}

TEST_F(StartupTest, OtherExtensionSetsTheFolderBeforeTheEditionIsChosen) {
    const QString p = document("txt", "notes.txt", "hello");
    setCommandLine(p);
    Main();
    EXPECT_EQ(parseCommandLine(p).edition, 0);
    EXPECT_EQ(gDefltDir, path("txt") + "/");
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, p);
    EXPECT_TRUE(MDIFrm::instance().isVisible());
}

TEST_F(StartupTest, EmptyDocumentEndsStartUpKeepingTheFirstRunFlag) {
    gFrstTime = 1;
    ASSERT_TRUE(SaveSettings());
    const QString p = document("e", "empty.vnt", "");
    gStartupFileText = "previous";
    setCommandLine(p);
    Main();
    EXPECT_TRUE(gStartupFileText.isEmpty());
    EXPECT_EQ(gDefltDir, path("e") + "/");
    EXPECT_EQ(gFrstTime, 1);
}

// The order in which the frame and the tool windows first show.
class ShowOrder : public QObject {
public:
    QStringList shown;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            const QString name = watched->metaObject()->className();
            if (!shown.contains(name)) shown << name;
        }
        return false;
    }
};

TEST_F(StartupTest, ToolWindowsShowAfterTheFrameOnEveryRoad) {
    gCharTool = 1;
    gChrTbExi = 1;
    ASSERT_TRUE(SaveSettings());
    const QString p = document("t", "g.vnt", "text\r\n");
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "document named" : "start dialog");
        closeFrame();
        setCommandLine(named ? p : QString());
        ShowOrder order;
        qApp->installEventFilter(&order);
        Main();
        if (!named) {
            QuestionFrm::instance().Picture1_Click(); // the textual edition, whatever came before
            QuestionFrm::instance().Command1_Click();
        }
        qApp->removeEventFilter(&order);
        ASSERT_TRUE(EditTextFrm::isLoaded());
        const qsizetype frame = order.shown.indexOf("MDIFrm");
        ASSERT_GE(frame, 0);
        for (const char* tool : {"CaracterToolbarFrm", "CaracterTableFrm"}) {
            SCOPED_TRACE(tool);
            EXPECT_GT(order.shown.indexOf(tool), frame);
        }
    }
}

TEST_F(StartupTest, FirstRunIsWrittenBackAsZeroWhenTheMainWindowCloses) {
    gFrstTime = 1;
    ASSERT_TRUE(SaveSettings());
    int ends = 0;
    vorn::platform::setEndHook([&] { ++ends; });
    Main();
    closeStartDialog();
    EXPECT_EQ(gFrstTime, 0);
    EXPECT_TRUE(readFile(settingsFilePath()).contains("FrstTime=1\r\n")); // in memory only
    EXPECT_TRUE(MDIFrm::instance().close());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(readFile(settingsFilePath()).contains("FrstTime=0\r\n"));
    EXPECT_FALSE(MDIFrm::isLoaded());
}

TEST_F(StartupTest, ASettingsFileThatCannotBeReadIsSaidAndNeverWrittenOver) {
    // A FIFO in the settings file's place: reading it would block for ever.
    const QString ini = settingsFilePath();
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    ui_->expect(UiAnswer::msgBox(vbOK, "The settings file \"" + ini +
                                           "\" could not be read: It is "
                                           "not a regular file (a device, a pipe or a folder).\r\n"
                                           "VORN starts with the default settings and, when it "
                                           "closes, tries to save them in that file's place."));
    Main();
    closeStartDialog();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(ini).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)); // nothing written over it yet
    gQuestion = 2;
    // A save never replaces what is not a file: the exit says so.
    ui_->expect(UiAnswer::msgBox(vbOK, "The settings could not be saved to \"" + ini +
                                           "\": It is a pipe (FIFO), not a file.\r\nThe changes "
                                           "made in this session are lost."));
    EXPECT_TRUE(MDIFrm::instance().close());
    ASSERT_EQ(::lstat(QFile::encodeName(ini).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(CommandLine, QuoteRulesNameAndEdition) {
    setFileTypeConstants();
    struct Case {
        QString line, fileName, name, path;
        int edition;
    } cases[] = {
        {"/a/b.vnt", "/a/b.vnt", "b.vnt", "/a/b.vnt", 1},
        {"\"/a b/c d.VNG\"", "/a b/c d.VNG", "c d.VNG", "/a b/c d.VNG", 2},
        {"\"c.vnt\"", "c.vnt", "c.vnt", "c.vnt", 1},
        // The name looks for a quote at the end, the file path at the start.
        {"/a/b.vnt\"", "a/b.vnt", "b.vnt", "/a/b.vnt\"", 1},
        {"\"/a/b.vng", "\"/a/b.vng", "b.vng", "/a/b.vn", 2},
        {"/a/notes.txt", "/a/notes.txt", "notes.txt", "/a/notes.txt", 0},
        {"vnt", "vnt", "vnt", "vnt", 0},
        {"\"", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CommandLineDocument d = parseCommandLine(c.line);
        EXPECT_EQ(d.fileName, c.fileName);
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.path, c.path);
        EXPECT_EQ(d.edition, c.edition);
    }
    EXPECT_EQ(vorn::platform::folderPrefixOf("/a b/c.vnt"), "/a b/");
    EXPECT_EQ(vorn::platform::folderPrefixOf("c.vnt"), "");
}

TEST(CommandLine, DocumentTextReadsLinesEndedByCrOrCrLf) {
    struct Case {
        QByteArray file, text;
    } cases[] = {
        {"\r\n", ""},
        {"a", "a"},
        {"a\r\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb"},
        {"a\rb\r", "a\r\nb"},
        {"a\nb\n", "a\nb\n"}, // a lone LF is data
        {"\r\n\r\n", "\r\n"},
        {QByteArray("\x0b"
                    "B\x80\xff\x9e"
                    "000000\r\n"),
         QByteArray("\x0b"
                    "B\x80\xff\x9e"
                    "000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toHex().toStdString());
        bool noLine = true;
        EXPECT_EQ(decodeStartupText(c.file, &noLine), c.text);
        EXPECT_FALSE(noLine);
    }
    bool noLine = false;
    EXPECT_EQ(decodeStartupText("", &noLine), QByteArray());
    EXPECT_TRUE(noLine);
}

} // namespace
