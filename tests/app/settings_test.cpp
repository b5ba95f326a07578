/*
 * Tests the settings record: LoadSettings fills the g* globals from a 33-line CRLF key=value file
 * beside the program, SaveSettings writes them back, and ResetDefaultSettings restores the
 * defaults in memory only. defaultsFile builds the expected defaults file for a folder, and
 * linesOf, joinLines and withLine edit such a file one line at a time. scrambleRecord moves values
 * off their defaults before a load, so that a reset or a read value can be seen, and
 * expectDefaults checks a sample of them. The fixture's temporary directory acts as the program
 * folder, and XDG_CONFIG_HOME points at a second temporary folder that serves as the fallback
 * location.
 */
#include "app/settings.h"
#include "platform/seams.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// The file the defaults make for a program in `folder`.
QByteArray defaultsFile(const QString& folder) {
    // Thirty-three lines in a fixed order, each ending in CRLF; %1 becomes the folder, so the
    // seven DfDir lines and DefltDir name it and DefltSmb names Default.vns inside it. The case
    // tables depend on these positions, for example 13 is TFntSize, 21 ChrToolX, 27 TxtWWrap and
    // 33 Question.
    return QStringLiteral("FrstTime=0\r\n"
                          "Language=EN\r\n"
                          "DefltDir=%1\r\n"
                          "DefltSmb=%1/Default.vns\r\n"
                          "DfDirCnv=%1\r\n"
                          "DfDirPdf=%1\r\n"
                          "DfDirFHP=%1\r\n"
                          "DfDirIVn=%1\r\n"
                          "DfDirIGr=%1\r\n"
                          "DfDirIPC=%1\r\n"
                          "DfDirPrN=%1\r\n"
                          "TFntName=VORN\r\n"
                          "TFntSize=10\r\n"
                          "TFntColr=-2147483640\r\n"
                          "TFntBold=False\r\n"
                          "TFntItal=False\r\n"
                          "TFntUndl=False\r\n"
                          "TFntStrT=False\r\n"
                          "TFntBckC=16777215\r\n"
                          "CharTool=3\r\n"
                          "ChrToolX=1000\r\n"
                          "ChrToolY=1000\r\n"
                          "ChrTbExi=0\r\n"
                          "ChrTbPoX=1000\r\n"
                          "ChrTbPoY=1000\r\n"
                          "ChrTbFnt=VORN\r\n"
                          "TxtWWrap=1\r\n"
                          "PgStpTop=1440\r\n"
                          "PgStpBot=1440\r\n"
                          "PgStpLft=1728\r\n"
                          "PgStpRgt=1728\r\n"
                          "PgStpOrn=1\r\n"
                          "Question=1\r\n")
        .arg(folder)
        .toUtf8();
}

// Expects CRLF on every line, including the last: splitting "a\r\nb\r\n" on '\n' gives "a\r",
// "b\r" and an empty tail, and the tail is dropped and each '\r' chopped, giving "a" and "b".
QList<QByteArray> linesOf(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast(); // after the final line end
    for (QByteArray& l : lines)
        l.chop(1);
    return lines;
}

// The inverse of linesOf: every line gets a CRLF, the last one included.
QByteArray joinLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// Line `n` (1-based) replaced whole.
QByteArray withLine(const QByteArray& file, int n, const QByteArray& line) {
    QList<QByteArray> lines = linesOf(file);
    lines[n - 1] = line;
    return joinLines(lines);
}

// Every value away from its default, so that a reset shows.
void scrambleRecord() {
    gFrstTime = 9;
    gLanguage = "XX";
    gDefltDir = gDefltSmb = gDfDirPrN = "/elsewhere";
    gTFntSize = 99;
    gTFntColr = "1";
    gChrToolX = 5;
    gTxtWWrap = 2;
    gQuestion = 2;
}

// Checks a sample of the defaults; the folder values must equal the program folder passed in.
void expectDefaults(const QString& folder) {
    EXPECT_EQ(gFrstTime, 0);
    EXPECT_EQ(gLanguage, "EN");
    EXPECT_EQ(gDefltDir, folder);
    EXPECT_EQ(gDefltSmb, folder + "/Default.vns");
    EXPECT_EQ(gDfDirPrN, folder);
    EXPECT_EQ(gTFntName, "VORN");
    EXPECT_EQ(gTFntSize, 10);
    EXPECT_EQ(gTFntColr, "-2147483640");
    EXPECT_EQ(gTFntBckC, "16777215");
    EXPECT_EQ(gChrToolX, 1000);
    EXPECT_EQ(gTxtWWrap, 1);
    EXPECT_EQ(gPgStpLft, 1728);
    EXPECT_EQ(gQuestion, 1);
}

class SettingsTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The user's configuration folder, for the fallback, in a temp dir.
        savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        folder_ = dir_.path();
        // The settings file expected beside the program.
        ini_ = path("VORN.ini");
    }
    void TearDown() override {
        // qgetenv gives a null array when the variable was unset, so it is removed again instead
        // of being set to an empty string.
        if (savedConfigHome_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
        UiTest::TearDown();
    }
    QString configIni() const {
        // On Linux this location lies under XDG_CONFIG_HOME, which SetUp pointed at the temporary
        // config folder.
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/VORN.ini";
    }
    QTemporaryDir config_;
    QByteArray savedConfigHome_;
    QString folder_;
    QString ini_;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndWritesThem) {
    scrambleRecord();
    LoadSettings();
    expectDefaults(folder_);
    EXPECT_EQ(settingsFilePath(), ini_);
    EXPECT_EQ(readFile(ini_), defaultsFile(folder_));
    // With a writable program folder, no fallback file is made.
    EXPECT_FALSE(QFile::exists(configIni()));
}

TEST_F(SettingsTest, ReadsEachValueByItsRule) {
    // Each case changes one line of a readable file whose Language is "PT";
    // `check` runs after LoadSettings, and the file must stay as written.
    struct Case {
        int line;
        QByteArray text;
        std::function<void()> check;
    };
    // TFntSize accepts a leading number and rounds halves to even (12.5 gives 12, 13.5 gives 14),
    // while a value with no number gives 0. TFntColr keeps its leading digits as a string, and
    // "&HFF" counts as no number. String values keep their blanks. ChrToolX must be a whole value
    // inside -32768..32767 after the same rounding (2.5 gives 2, 1e3 gives 1000).
    const Case cases[] = {
        {13, "TFntSize=12pt", [] { EXPECT_EQ(gTFntSize, 12); }},
        {13, "TFntSize=abc", [] { EXPECT_EQ(gTFntSize, 0); }},
        {13, "TFntSize=", [] { EXPECT_EQ(gTFntSize, 0); }},
        {13, "TFntSize=  12.5", [] { EXPECT_EQ(gTFntSize, 12); }},
        {13, "TFntSize=13.5pt", [] { EXPECT_EQ(gTFntSize, 14); }},
        {13, "TFntSize=-4", [] { EXPECT_EQ(gTFntSize, -4); }},
        {14, "TFntColr=abc", [] { EXPECT_EQ(gTFntColr, "0"); }},
        {14, "TFntColr=  255 red", [] { EXPECT_EQ(gTFntColr, "255"); }},
        {19, "TFntBckC=&HFF", [] { EXPECT_EQ(gTFntBckC, "0"); }},
        {15, "TFntBold=True", [] { EXPECT_EQ(gTFntBold, "True"); }},
        {12, "TFntName= Sans ", [] { EXPECT_EQ(gTFntName, " Sans "); }},
        {12, "TFntName=", [] { EXPECT_EQ(gTFntName, ""); }},
        {2, "Langu", [] { EXPECT_EQ(gLanguage, ""); }}, // short line: empty value
        {21, "ChrToolX=2.5", [] { EXPECT_EQ(gChrToolX, 2); }},
        {21, "ChrToolX=3.5", [] { EXPECT_EQ(gChrToolX, 4); }},
        {21, "ChrToolX= -32768 ", [] { EXPECT_EQ(gChrToolX, -32768); }},
        {21, "ChrToolX=32767", [] { EXPECT_EQ(gChrToolX, 32767); }},
        {21, "ChrToolX=1e3", [] { EXPECT_EQ(gChrToolX, 1000); }},
        {20, "CharTool=7", [] { EXPECT_EQ(gCharTool, 7); }},
        {33, "Question=0", [] { EXPECT_EQ(gQuestion, 0); }},
        {27, "TxtWWrap=2", [] { EXPECT_EQ(gTxtWWrap, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray file =
            withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), c.line, c.text);
        writeFile(ini_, file);
        scrambleRecord();
        LoadSettings();
        if (c.line != 2) EXPECT_EQ(gLanguage, "PT");
        c.check();
        // Loading a readable file never rewrites it, even when a value is odd.
        EXPECT_EQ(readFile(ini_), file);
    }
}

TEST_F(SettingsTest, BadFileResetsEverySettingAndIsRewritten) {
    const QByteArray good =
        withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), 13, "TFntSize=14");
    struct Case {
        const char* why;
        QByteArray file;
    };
    // ChrToolX takes no text, no empty value and no trailing unit, unlike TFntSize; 32767.5 rounds
    // to 32768, outside the 16-bit range. A file shorter than 33 lines, an empty first line or an
    // overflowing number makes the whole record fall back to the defaults, and the file is
    // rewritten with them.
    const Case cases[] = {
        {"ChrToolX abc", withLine(good, 21, "ChrToolX=abc")},
        {"ChrToolX empty", withLine(good, 21, "ChrToolX=")},
        {"ChrToolX 12pt", withLine(good, 21, "ChrToolX=12pt")},
        {"ChrToolX 32768", withLine(good, 21, "ChrToolX=32768")},
        {"ChrToolX -32769", withLine(good, 21, "ChrToolX=-32769")},
        {"ChrToolX 32767.5", withLine(good, 21, "ChrToolX=32767.5")},
        {"short integer line", withLine(good, 21, "ChrToolX")},
        {"empty line", withLine(good, 1, "")},
        {"TFntSize 40000", withLine(good, 13, "TFntSize=40000")},
        {"TFntColr overflow", withLine(good, 14, "TFntColr=1e999")},
        {"20 lines", joinLines(linesOf(good).mid(0, 20))},
        {"32 lines", joinLines(linesOf(good).mid(0, 32))},
        {"empty file", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeFile(ini_, c.file);
        scrambleRecord();
        LoadSettings();
        expectDefaults(folder_);
        EXPECT_EQ(readFile(ini_), defaultsFile(folder_));
    }
}

TEST_F(SettingsTest, TxtWWrapOutOfRangeResetsInMemoryOnly) {
    // Only 1 and 2 are kept; any other TxtWWrap resets the whole record in memory, while the file
    // stays as written.
    for (const QByteArray value : {"0", "3", "-1"}) {
        const QByteArray file =
            withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), 27, "TxtWWrap=" + value);
        writeFile(ini_, file);
        scrambleRecord();
        LoadSettings();
        expectDefaults(folder_);
        EXPECT_EQ(readFile(ini_), file) << value.constData();
    }
}

TEST_F(SettingsTest, KeysAreNotReadOnlyPositions) {
    QList<QByteArray> lines = linesOf(withLine(defaultsFile(folder_), 2, "Language=PT"));
    for (QByteArray& l : lines)
        l.replace(0, 8, "ABCDEFGH");
    lines[0][8] = ':'; // nor the separator
    writeFile(ini_, joinLines(lines));
    LoadSettings();
    EXPECT_EQ(gLanguage, "PT");
    EXPECT_EQ(gPgStpLft, 1728);
    EXPECT_EQ(gQuestion, 1);
}

TEST_F(SettingsTest, LineEndsAndExtraLines) {
    // LF-only lines (a Linux editor), no line end after the last setting,
    // and lines after the 33rd are all read the same.
    const QByteArray crlf = withLine(defaultsFile(folder_), 2, "Language=PT");
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray unterminated = crlf;
    unterminated.chop(2);
    // An LF-only file, one missing its final line end, and one with extra lines after the 33rd
    // must all load the same and stay untouched.
    for (const QByteArray& file : {lf, unterminated, crlf + "Extra=1\r\n\r\n"}) {
        writeFile(ini_, file);
        scrambleRecord();
        LoadSettings();
        EXPECT_EQ(gLanguage, "PT");
        EXPECT_EQ(gQuestion, 1);
        EXPECT_EQ(readFile(ini_), file);
    }
}

TEST_F(SettingsTest, UnusualFoldersRoundTrip) {
    ResetDefaultSettings();
    gDefltDir = " /tmp/a, b";
    gDfDirCnv = "/tmp/\"quoted\"/";
    gDfDirPdf = "/tmp/ação €";
    gDefltSmb = " lead, \"both\".vns";
    gTFntName = "";
    // Both ends of the 16-bit range must survive a save and a load.
    gFrstTime = -32768;
    gPgStpTop = 32767;
    ASSERT_TRUE(SaveSettings());
    const QByteArray bytes = readFile(ini_);
    EXPECT_TRUE(bytes.contains("\r\nDefltDir= /tmp/a, b\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDfDirPdf=/tmp/a\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n")); // UTF-8
    EXPECT_TRUE(bytes.startsWith("FrstTime=-32768\r\n"));
    scrambleRecord();
    // scrambleRecord does not touch these three, so they are set by hand to prove that the load
    // restores them.
    gDfDirCnv = gDfDirPdf = gTFntName = "x";
    LoadSettings();
    EXPECT_EQ(gDefltDir, " /tmp/a, b");
    EXPECT_EQ(gDfDirCnv, "/tmp/\"quoted\"/");
    EXPECT_EQ(gDfDirPdf, "/tmp/ação €");
    EXPECT_EQ(gDefltSmb, " lead, \"both\".vns");
    EXPECT_EQ(gTFntName, "");
    EXPECT_EQ(gFrstTime, -32768);
    EXPECT_EQ(gPgStpTop, 32767);
    // Saving the loaded record again gives the very same bytes.
    EXPECT_EQ(readFile(ini_), bytes);
}

TEST_F(SettingsTest, SingleByteFileIsReadAsLatin1) {
    // The bytes here are not valid UTF-8, so the file is read as Latin-1, where 0xE7 and 0xE3 are
    // ç and ã.
    writeFile(ini_, withLine(defaultsFile(folder_), 3, "DefltDir=/tmp/a\xE7\xE3o"));
    LoadSettings();
    EXPECT_EQ(gDefltDir, "/tmp/ação");
}

TEST_F(SettingsTest, ValueWithLineBreakIsStoredAsItsDefault) {
    ResetDefaultSettings();
    gLanguage = "PT";
    // A value containing a line break cannot be kept on one line; it comes back as its default,
    // the program folder, while its neighbour is kept.
    gDfDirIGr = "/tmp/two\nlines";
    gDfDirIVn = "/tmp/kept";
    ASSERT_TRUE(SaveSettings());
    scrambleRecord();
    LoadSettings();
    EXPECT_EQ(gLanguage, "PT");
    EXPECT_EQ(gDfDirIGr, folder_);
    EXPECT_EQ(gDfDirIVn, "/tmp/kept");
}

TEST_F(SettingsTest, ResetDefaultSettingsChangesMemoryOnly) {
    const QByteArray file = withLine(defaultsFile(folder_), 2, "Language=PT");
    writeFile(ini_, file);
    LoadSettings();
    ResetDefaultSettings();
    expectDefaults(folder_);
    // The file is left as it was loaded.
    EXPECT_EQ(readFile(ini_), file);
}

TEST_F(SettingsTest, ProgramFolderThatCannotExistFallsBackToConfigFolder) {
    // A program folder below a plain file cannot be written, not even by root.
    writeFile(path("plain"), "x");
    const QString program = path("plain/bin");
    vorn::platform::setProgramFolder(program);
    EXPECT_EQ(settingsFilePath(), configIni());
    LoadSettings();
    // Defaults still name the program folder even though the file goes to the config folder.
    expectDefaults(program);
    EXPECT_EQ(readFile(configIni()), defaultsFile(program));
    // From then on read and written there.
    gLanguage = "PT";
    ASSERT_TRUE(SaveSettings());
    scrambleRecord();
    LoadSettings();
    EXPECT_EQ(gLanguage, "PT");
}

TEST_F(SettingsTest, NowhereToWriteKeepsDefaultsInMemory) {
    writeFile(path("plain"), "x");
    vorn::platform::setProgramFolder(path("plain/bin"));
    // The config folder sits below the plain file too, so there is nowhere to write.
    qputenv("XDG_CONFIG_HOME", path("plain/config").toUtf8());
    scrambleRecord();
    LoadSettings();
    expectDefaults(path("plain/bin"));
    EXPECT_FALSE(SaveSettings());
}

TEST_F(SettingsTest, ReadOnlyProgramFolderKeepsItsFileAndWritesToConfigFolder) {
    const QByteArray shipped =
        withLine(withLine(defaultsFile(folder_), 1, "FrstTime=1"), 2, "Language=PT");
    writeFile(ini_, shipped);
    // The folder is made read-only with its file inside; the probe checks whether this user can
    // still write, as root can.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool stillWritable = QFile(path("probe")).open(QIODevice::WriteOnly);
    if (stillWritable) {
        QFile::remove(path("probe"));
        // Write permission is given back before skipping, so the temporary folder can be removed.
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    EXPECT_EQ(settingsFilePath(), configIni());
    // The first load reads the file found beside the program, then the save goes to the config
    // folder.
    LoadSettings(); // the file laid down beside the program
    EXPECT_EQ(gFrstTime, 1);
    EXPECT_EQ(gLanguage, "PT");
    gFrstTime = 0;
    ASSERT_TRUE(SaveSettings());
    LoadSettings();
    EXPECT_EQ(gFrstTime, 0);
    // The file beside the program is left as it was shipped.
    EXPECT_EQ(readFile(ini_), shipped);
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileWhole) {
    // A file-size limit makes the write fail half-way, as a full disk would.
    const QByteArray old = withLine(defaultsFile(folder_), 2, "Language=PT");
    writeFile(ini_, old);
    ResetDefaultSettings();
    // The 2000-character folder makes the new file far larger than the 512-byte limit set below.
    gDefltDir = QString(2000, 'x');
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = SaveSettings();
    // The limit is restored before any check, so a failing check cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(ini_), old);
    // QDir::Hidden also lists dot-named files, so no temporary file may be left beside VORN.ini.
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"VORN.ini"});
}

TEST_F(SettingsTest, SettingsPathTakenByAFolderFailsCleanly) {
    writeFile(ini_, defaultsFile(folder_));
    ASSERT_TRUE(QFile::remove(ini_));
    // A folder with content now stands where the settings file belongs, so it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(ini_ + "/inside"));
    gLanguage = "PT";
    EXPECT_FALSE(SaveSettings());
    EXPECT_TRUE(QFileInfo(ini_).isDir());
    EXPECT_TRUE(QDir(folder_).entryList(QDir::Files | QDir::Hidden).isEmpty()); // no stray temp
}

} // namespace
