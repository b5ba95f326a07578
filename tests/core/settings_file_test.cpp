/*
 * Tests how the settings are kept in a fixed file of 33 "key=value" lines with CRLF ends, stored
 * beside the program or, as a fallback, in the user's configuration folder. The helpers build the
 * exact bytes the defaults produce, swap single lines in them, and push a record away from its
 * defaults so that a reset shows. The fixture points XDG_CONFIG_HOME at a temporary folder for
 * each test and restores it afterwards. Each test lays down bytes or obstacles, calls a load or
 * save, and then checks both the record and what is left on disk. Some tests change permissions,
 * resource limits or fork processes, and put them back before returning.
 */
#include "core/base/limits.h"
#include "core/settings/settings_file.h"
#include "test_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using vorn::defaultSettings;
using vorn::settingsFilePath;
using vorn::SettingsRecord;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// The file the defaults make for a program in `folder`.
QByteArray defaultsFile(const QString& folder) {
    // The order is fixed, and the tests below refer to lines by number: 1 FrstTime, 2 Language, 3
    // DefltDir, 12 TFntName, 13 TFntSize, 14 TFntColr, 19 TFntBckC, 20 CharTool, 21 ChrToolX, 27
    // TxtWWrap, 30 PgStpLft, 33 Question. Every %1 becomes the program folder.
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

// Splitting on '\n' leaves an empty piece after the final line end, which is dropped, and chopping
// one byte removes each '\r'. For example, "A\r\nB\r\n" becomes ["A\r", "B\r", ""] and then ["A",
// "B"]. The input is expected to end every line with CRLF.
QList<QByteArray> linesOf(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast(); // after the final line end
    for (QByteArray& l : lines)
        l.chop(1);
    return lines;
}

// This is the inverse of linesOf: every line, the last included, gets CRLF back, so
// joinLines(linesOf(f)) equals f for a defaults file.
QByteArray joinLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// Line `n` (1-based) replaced whole.
QByteArray withLine(const QByteArray& file, int n, const QByteArray& line) {
    // n must lie between 1 and the line count; the other lines pass through unchanged.
    QList<QByteArray> lines = linesOf(file);
    lines[n - 1] = line;
    return joinLines(lines);
}

// Every value away from its default, so that a reset shows.
void scrambleRecord(SettingsRecord& r) {
    // Only these fields are moved. Fields that expectDefaults checks but this leaves alone
    // (TFntName, TFntBckC, PgStpLft) prove nothing about a reset unless the file changes them.
    r.FrstTime = 9;
    r.Language = "XX";
    r.DefltDir = r.DefltSmb = r.DfDirPrN = "/elsewhere";
    r.TFntSize = 99;
    r.TFntColr = "1";
    r.ChrToolX = 5;
    r.TxtWWrap = 2;
    r.Question = 2;
}

// The folder-valued defaults derive from the program folder passed in, not from where the file
// ends up.
void expectDefaults(const SettingsRecord& r, const QString& folder) {
    EXPECT_EQ(r.FrstTime, 0);
    EXPECT_EQ(r.Language, "EN");
    EXPECT_EQ(r.DefltDir, folder);
    EXPECT_EQ(r.DefltSmb, folder + "/Default.vns");
    EXPECT_EQ(r.DfDirPrN, folder);
    EXPECT_EQ(r.TFntName, "VORN");
    EXPECT_EQ(r.TFntSize, 10);
    EXPECT_EQ(r.TFntColr, "-2147483640");
    EXPECT_EQ(r.TFntBckC, "16777215");
    EXPECT_EQ(r.ChrToolX, 1000);
    EXPECT_EQ(r.TxtWWrap, 1);
    EXPECT_EQ(r.PgStpLft, 1728);
    EXPECT_EQ(r.Question, 1);
}

// Each test gets its own program folder and configuration folder, so file writes never reach the
// user's real settings.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The user's configuration folder, for the fallback, in a temp dir.
        savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        // XDG_CONFIG_HOME is set before any settings call, so AppConfigLocation resolves inside
        // config_.
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // folder_ keeps the original folder for the expected defaults, even in tests that move
        // program_ elsewhere.
        folder_ = program_ = dir_.path();
        // This is where the settings file is expected while the program folder is writable.
        ini_ = path("VORN.ini");
    }
    void TearDown() override {
        // qgetenv returns a null array when the variable was unset, which tells an unset variable
        // apart from one set to an empty value.
        if (savedConfigHome_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    }
    QString path(const QString& name) const { return dir_.path() + "/" + name; }
    // The loaded record replaces r entirely, so scrambled values survive only where the load
    // failed to set them.
    void load() { r = vorn::loadSettings(program_); }
    bool save() { return vorn::saveSettings(r, program_); }
    // AppConfigLocation follows XDG_CONFIG_HOME on Linux and adds the application's own folder
    // under it.
    QString configIni() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/VORN.ini";
    }
    QTemporaryDir dir_;
    QTemporaryDir config_;
    SettingsRecord r;
    QString program_; // the program folder
    QByteArray savedConfigHome_;
    QString folder_;
    QString ini_;
};

// Scrambling first means every checked field must have been set by the load. The config folder
// must stay empty because the program folder was writable.
TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndWritesThem) {
    scrambleRecord(r);
    load();
    expectDefaults(r, folder_);
    EXPECT_EQ(settingsFilePath(program_), ini_);
    EXPECT_EQ(readFile(ini_), defaultsFile(folder_));
    EXPECT_FALSE(QFile::exists(configIni()));
}

TEST_F(SettingsTest, ReadsEachValueByItsRule) {
    // Each case changes one line of a readable file whose Language is "PT";
    // `check` runs after LoadSettings, and the file must stay as written.
    struct Case {
        // The 1-based line of the defaults file to replace.
        int line;
        QByteArray text;
        std::function<void(const SettingsRecord&)> check;
    };
    // Font size parses leniently: a leading number is kept and trailing text ignored ("12pt" gives
    // 12), with 0 when there is none, and halves round to even (12.5 gives 12, 13.5 gives 14).
    // ChrToolX also rounds half to even (2.5 gives 2, 3.5 gives 4) and takes exponents, within
    // -32768..32767. Colours keep only their leading integer as text. "Langu" is shorter than a
    // key and its separator, so its value is empty.
    const Case cases[] = {
        {13, "TFntSize=12pt", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntSize, 12); }},
        {13, "TFntSize=abc", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntSize, 0); }},
        {13, "TFntSize=", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntSize, 0); }},
        {13, "TFntSize=  12.5", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntSize, 12); }},
        {13, "TFntSize=13.5pt", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntSize, 14); }},
        {13, "TFntSize=-4", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntSize, -4); }},
        {14, "TFntColr=abc", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntColr, "0"); }},
        {14, "TFntColr=  255 red", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntColr, "255"); }},
        {19, "TFntBckC=&HFF", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntBckC, "0"); }},
        {15, "TFntBold=True", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntBold, "True"); }},
        {12, "TFntName= Sans ", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntName, " Sans "); }},
        {12, "TFntName=", [](const SettingsRecord& r) { EXPECT_EQ(r.TFntName, ""); }},
        {2, "Langu",
         [](const SettingsRecord& r) { EXPECT_EQ(r.Language, ""); }}, // short line: empty value
        {21, "ChrToolX=2.5", [](const SettingsRecord& r) { EXPECT_EQ(r.ChrToolX, 2); }},
        {21, "ChrToolX=3.5", [](const SettingsRecord& r) { EXPECT_EQ(r.ChrToolX, 4); }},
        {21, "ChrToolX= -32768 ", [](const SettingsRecord& r) { EXPECT_EQ(r.ChrToolX, -32768); }},
        {21, "ChrToolX=32767", [](const SettingsRecord& r) { EXPECT_EQ(r.ChrToolX, 32767); }},
        {21, "ChrToolX=1e3", [](const SettingsRecord& r) { EXPECT_EQ(r.ChrToolX, 1000); }},
        {20, "CharTool=7", [](const SettingsRecord& r) { EXPECT_EQ(r.CharTool, 7); }},
        {33, "Question=0", [](const SettingsRecord& r) { EXPECT_EQ(r.Question, 0); }},
        {27, "TxtWWrap=2", [](const SettingsRecord& r) { EXPECT_EQ(r.TxtWWrap, 2); }},
    };
    // SCOPED_TRACE labels any failure with the line that was swapped in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray file =
            withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), c.line, c.text);
        writeFile(ini_, file);
        scrambleRecord(r);
        load();
        if (c.line != 2) {
            EXPECT_EQ(r.Language, "PT");
        }
        c.check(r);
        // A readable file is never rewritten, even when its values were odd.
        EXPECT_EQ(readFile(ini_), file);
    }
}

// Any one of these faults resets every setting and rewrites the file with the defaults, which
// throws away the PT language and the size 14 in the good file.
TEST_F(SettingsTest, BadFileResetsEverySettingAndIsRewritten) {
    const QByteArray good =
        withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), 13, "TFntSize=14");
    struct Case {
        const char* why;
        QByteArray file;
    };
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
        scrambleRecord(r);
        load();
        expectDefaults(r, folder_);
        EXPECT_EQ(readFile(ini_), defaultsFile(folder_));
    }
}

// A readable file is judged by its first 33 lines; whatever follows them, however large, is
// neither read nor checked.
TEST_F(SettingsTest, OnlyTheFirst33LinesAreReadWhateverFollows) {
    // A tail past the size limit, of spaces, of line ends, of one long line:
    // the settings are read and the file is left as it is.
    const QByteArray good = withLine(defaultsFile(folder_), 2, "Language=PT");
    // Each tail is at least this size, so a loader that weighed the whole file would reject it.
    const qsizetype limit = vorn::kMaxSettingsFileBytes;
    for (const QByteArray& tail : {QByteArray(limit, ' '), QByteArray(2 * limit, '\n'),
                                   "Extra=1\r\n" + QByteArray(limit, 'x')}) {
        SCOPED_TRACE(tail.size());
        writeFile(ini_, good + tail);
        // loadSettingsFile returns the record, a message in unreadable, and the file as read,
        // which later merges compare against.
        const vorn::LoadedSettings loaded = vorn::loadSettingsFile(program_);
        EXPECT_EQ(loaded.record.Language, "PT");
        EXPECT_EQ(loaded.record.PgStpLft, 1728);
        // An empty message means the file was read successfully.
        EXPECT_EQ(loaded.unreadable, "");
        EXPECT_EQ(readFile(ini_), good + tail);
    }
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAsItIsAndSaysWhy) {
    const QByteArray good = withLine(defaultsFile(folder_), 2, "Language=PT");
    // The settings' own lines past the limit: a folder name of 1 MB.
    const QByteArray longLine =
        withLine(good, 3, "DefltDir=/" + QByteArray(vorn::kMaxSettingsFileBytes, 'd'));
    const QString prefix = "The settings file \"" + ini_ + "\" could not be read: ";
    struct Case {
        const char* what;
        // lay puts the obstacle on the settings path, and stillThere checks afterwards that the
        // obstacle was left alone.
        std::function<void()> lay;
        QString why;
        std::function<void()> stillThere;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(ini_).constData(), 0600), 0); },
         "It is not a regular file (a device, a pipe or a folder).",
         [&] {
             // lstat inspects the path itself rather than anything it points to.
             struct stat st {};
             ASSERT_EQ(::lstat(QFile::encodeName(ini_).constData(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(ini_)); },
         "It is not a regular file (a device, a pipe or a folder).",
         [&] { EXPECT_TRUE(QFileInfo(ini_).isDir()); }},
        {"lines past the limit", [&] { writeFile(ini_, longLine); },
         "Its first 33 lines pass 1.0 MB, the most this program reads.",
         [&] { EXPECT_EQ(readFile(ini_), longLine); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.lay();
        const vorn::LoadedSettings loaded = vorn::loadSettingsFile(program_);
        expectDefaults(loaded.record, folder_);
        EXPECT_EQ(loaded.unreadable, prefix + c.why);
        c.stillThere();
        // The path may now be a folder or a file, so both removals run. Each next case needs the
        // path free.
        QDir(ini_).removeRecursively();
        QFile::remove(ini_);
    }
}

// Parsing and writing round-trip exactly. A bad integer gives no record at all instead of
// defaults.
TEST_F(SettingsTest, BytesParseAndWriteBackTheSameRecord) {
    const QByteArray good = withLine(defaultsFile(folder_), 2, "Language=PT");
    const auto record = vorn::parseSettings(good, program_);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Language, "PT");
    EXPECT_EQ(vorn::settingsBytes(*record, program_), good);
    EXPECT_FALSE(vorn::parseSettings(withLine(good, 21, "ChrToolX=abc"), program_).has_value());
}

// TxtWWrap accepts only 1 and 2. Any other value gives the defaults in memory but, unlike a bad
// file, leaves the file as written.
TEST_F(SettingsTest, TxtWWrapOutOfRangeResetsInMemoryOnly) {
    for (const QByteArray value : {"0", "3", "-1"}) {
        const QByteArray file =
            withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), 27, "TxtWWrap=" + value);
        writeFile(ini_, file);
        scrambleRecord(r);
        load();
        expectDefaults(r, folder_);
        EXPECT_EQ(readFile(ini_), file) << value.constData();
    }
}

// The first 8 bytes of each line are overwritten, and the separator of the first line too, yet the
// values still load. Values are therefore taken by line position from the ninth byte on.
TEST_F(SettingsTest, KeysAreNotReadOnlyPositions) {
    QList<QByteArray> lines = linesOf(withLine(defaultsFile(folder_), 2, "Language=PT"));
    for (QByteArray& l : lines)
        l.replace(0, 8, "ABCDEFGH");
    // Index 8 is the '=' after the eight-letter key.
    lines[0][8] = ':'; // nor the separator
    writeFile(ini_, joinLines(lines));
    load();
    EXPECT_EQ(r.Language, "PT");
    EXPECT_EQ(r.PgStpLft, 1728);
    EXPECT_EQ(r.Question, 1);
}

TEST_F(SettingsTest, LineEndsAndExtraLines) {
    // LF-only lines (a Linux editor), no line end after the last setting,
    // and lines after the 33rd are all read the same.
    const QByteArray crlf = withLine(defaultsFile(folder_), 2, "Language=PT");
    QByteArray lf = crlf;
    // Turns every CRLF into LF, as an editor with Unix line ends would save it.
    lf.replace("\r\n", "\n");
    QByteArray unterminated = crlf;
    // Drops only the final CRLF.
    unterminated.chop(2);
    for (const QByteArray& file : {lf, unterminated, crlf + "Extra=1\r\n\r\n"}) {
        writeFile(ini_, file);
        scrambleRecord(r);
        load();
        EXPECT_EQ(r.Language, "PT");
        EXPECT_EQ(r.Question, 1);
        // None of these variants is normalised on load.
        EXPECT_EQ(readFile(ini_), file);
    }
}

// Leading spaces, commas, quotes, non-ASCII text, an empty name and the 16-bit extremes are
// written raw after '=' and read back unchanged.
TEST_F(SettingsTest, UnusualFoldersRoundTrip) {
    r = defaultSettings(program_);
    r.DefltDir = " /tmp/a, b";
    r.DfDirCnv = "/tmp/\"quoted\"/";
    r.DfDirPdf = "/tmp/ação €";
    r.DefltSmb = " lead, \"both\".vns";
    r.TFntName = "";
    r.FrstTime = -32768;
    r.PgStpTop = 32767;
    ASSERT_TRUE(save());
    const QByteArray bytes = readFile(ini_);
    EXPECT_TRUE(bytes.contains("\r\nDefltDir= /tmp/a, b\r\n"));
    // The bytes for ç, ã and € in UTF-8.
    EXPECT_TRUE(bytes.contains("\r\nDfDirPdf=/tmp/a\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n")); // UTF-8
    EXPECT_TRUE(bytes.startsWith("FrstTime=-32768\r\n"));
    scrambleRecord(r);
    // scrambleRecord leaves these fields alone, so they are set to "x" to show that the load
    // restores them.
    r.DfDirCnv = r.DfDirPdf = r.TFntName = "x";
    load();
    EXPECT_EQ(r.DefltDir, " /tmp/a, b");
    EXPECT_EQ(r.DfDirCnv, "/tmp/\"quoted\"/");
    EXPECT_EQ(r.DfDirPdf, "/tmp/ação €");
    EXPECT_EQ(r.DefltSmb, " lead, \"both\".vns");
    EXPECT_EQ(r.TFntName, "");
    EXPECT_EQ(r.FrstTime, -32768);
    EXPECT_EQ(r.PgStpTop, 32767);
    // Loading a file it just saved does not rewrite it.
    EXPECT_EQ(readFile(ini_), bytes);
}

TEST_F(SettingsTest, SingleByteFileIsReadAsLatin1) {
    // E7 followed by E3 is not valid UTF-8, so the bytes decode as Latin-1: E7 is ç and E3 is ã.
    writeFile(ini_, withLine(defaultsFile(folder_), 3, "DefltDir=/tmp/a\xE7\xE3o"));
    load();
    EXPECT_EQ(r.DefltDir, "/tmp/ação");
}

// A line break inside a value would split its line and shift every later one, so that field alone
// is saved as its default, here the program folder.
TEST_F(SettingsTest, ValueWithLineBreakIsStoredAsItsDefault) {
    r = defaultSettings(program_);
    r.Language = "PT";
    r.DfDirIGr = "/tmp/two\nlines";
    r.DfDirIVn = "/tmp/kept";
    ASSERT_TRUE(save());
    scrambleRecord(r);
    load();
    EXPECT_EQ(r.Language, "PT");
    EXPECT_EQ(r.DfDirIGr, folder_);
    EXPECT_EQ(r.DfDirIVn, "/tmp/kept");
}

// defaultSettings only builds a record; the file keeps "PT".
TEST_F(SettingsTest, ResetDefaultSettingsChangesMemoryOnly) {
    const QByteArray file = withLine(defaultsFile(folder_), 2, "Language=PT");
    writeFile(ini_, file);
    load();
    r = defaultSettings(program_);
    expectDefaults(r, folder_);
    EXPECT_EQ(readFile(ini_), file);
}

TEST_F(SettingsTest, ProgramFolderThatCannotExistFallsBackToConfigFolder) {
    // A program folder below a plain file cannot be written, not even by root.
    writeFile(path("plain"), "x");
    // Nothing can be created below a plain file, so no settings file can exist beside this
    // program.
    const QString program = path("plain/bin");
    program_ = program;
    EXPECT_EQ(settingsFilePath(program_), configIni());
    load();
    // Path defaults still derive from the program folder, even though the file lives in the config
    // folder.
    expectDefaults(r, program);
    EXPECT_EQ(readFile(configIni()), defaultsFile(program));
    // From then on read and written there.
    r.Language = "PT";
    ASSERT_TRUE(save());
    scrambleRecord(r);
    load();
    EXPECT_EQ(r.Language, "PT");
}

// The config folder is also moved below the plain file. Load falls back to defaults in memory, and
// save reports failure.
TEST_F(SettingsTest, NowhereToWriteKeepsDefaultsInMemory) {
    writeFile(path("plain"), "x");
    program_ = path("plain/bin");
    qputenv("XDG_CONFIG_HOME", path("plain/config").toUtf8());
    scrambleRecord(r);
    load();
    expectDefaults(r, path("plain/bin"));
    EXPECT_FALSE(save());
}

TEST_F(SettingsTest, ReadOnlyProgramFolderKeepsItsFileAndWritesToConfigFolder) {
    const QByteArray shipped =
        withLine(withLine(defaultsFile(folder_), 1, "FrstTime=1"), 2, "Language=PT");
    writeFile(ini_, shipped);
    // Leaves the folder readable and searchable but not writable, so the shipped file can still be
    // read.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    vorn::test::runWithoutWriteOverride({dir_.path(), config_.path()}, [&] {
        // This probe confirms that the permission bits really block writes inside the helper.
        ASSERT_FALSE(QFile(path("probe")).open(QIODevice::WriteOnly));
        EXPECT_EQ(settingsFilePath(program_), configIni());
        // The config folder has no file yet, so this load reads the file beside the program.
        load(); // the file laid down beside the program
        EXPECT_EQ(r.FrstTime, 1);
        EXPECT_EQ(r.Language, "PT");
        r.FrstTime = 0;
        ASSERT_TRUE(save());
        // The saved copy in the config folder now takes precedence over the shipped file.
        load();
        EXPECT_EQ(r.FrstTime, 0);
        EXPECT_EQ(readFile(ini_), shipped);
    });
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenIsNamed) {
    // Neither the program folder nor the configuration folder takes a file:
    // the cause names the folder, whether the settings' own folder is
    // missing (and cannot be made there) or is there but refuses the file.
    const QString settingsFolder = QFileInfo(configIni()).path();
    const struct {
        const char* name;
        // The folder made read-only. Any folders below it on the way to the settings folder are
        // missing.
        QString makeReadOnly; // the folders below it are missing
        QString named;
    } cases[] = {
        {"to be made", config_.path(), config_.path()},
        {"there", settingsFolder, settingsFolder},
    };
    const auto setWritable = [](const QString& folder, bool writable) {
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                        (writable ? QFileDevice::WriteOwner : QFileDevice::Permissions()));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole config tree so that only the path up to makeReadOnly exists.
        ASSERT_TRUE(QDir(config_.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(c.makeReadOnly));
        setWritable(c.makeReadOnly, false);
        setWritable(folder_, false);
        vorn::test::runWithoutWriteOverride({dir_.path(), config_.path()}, [&] {
            ASSERT_EQ(settingsFilePath(program_), configIni());
            const QString why =
                "Permission denied: the folder \"" + c.named + "\" cannot be written";
            r = defaultSettings(program_);
            QString error;
            EXPECT_FALSE(vorn::saveSettings(r, program_, &error));
            EXPECT_EQ(error.toStdString(), why.toStdString());
            error.clear();
            // The merging save fails with the same message. Passing r as both the loaded file and
            // the record means nothing changed.
            EXPECT_FALSE(vorn::saveSettingsChanges(r, r, program_, &error));
            EXPECT_EQ(error.toStdString(), why.toStdString());
        });
        setWritable(folder_, true);
        setWritable(c.makeReadOnly, true);
        // Neither failed save leaves a file behind.
        EXPECT_FALSE(QFileInfo::exists(configIni()));
    }
}

// The old file must survive byte for byte, and no temporary file may remain beside it, hidden ones
// included.
TEST_F(SettingsTest, FailedWriteLeavesTheOldFileWhole) {
    // A file-size limit makes the write fail half-way, as a full disk would.
    const QByteArray old = withLine(defaultsFile(folder_), 2, "Language=PT");
    writeFile(ini_, old);
    r = defaultSettings(program_);
    // 2000 bytes on one line pass the 512-byte limit set below.
    r.DefltDir = QString(2000, 'x');
    // Without this, passing the file-size limit would kill the process with SIGXFSZ instead of
    // failing the write.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = save();
    // The old limit is restored before any assertion, so a failure cannot leave it in place for
    // later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(ini_), old);
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"VORN.ini"});
}

TEST_F(SettingsTest, SettingsPathTakenByAFolderFailsCleanly) {
    writeFile(ini_, defaultsFile(folder_));
    ASSERT_TRUE(QFile::remove(ini_));
    // A non-empty folder on the settings path cannot be replaced by a file, so the save must fail.
    ASSERT_TRUE(QDir().mkpath(ini_ + "/inside"));
    r.Language = "PT";
    EXPECT_FALSE(save());
    EXPECT_TRUE(QFileInfo(ini_).isDir());
    EXPECT_TRUE(QDir(folder_).entryList(QDir::Files | QDir::Hidden).isEmpty()); // no stray temp
}

// saveSettingsChanges writes only the fields where the record differs from the file it was loaded
// from, merged over the file as it is now on disk.
TEST_F(SettingsTest, EachInstanceWritesOnlyWhatItChangedOverTheFileAsItIsNow) {
    writeFile(ini_, defaultsFile(folder_));
    vorn::LoadedSettings a = vorn::loadSettingsFile(program_);
    vorn::LoadedSettings b = vorn::loadSettingsFile(program_);
    a.record.Question = 2; // the graphical edition
    b.record.TxtWWrap = 2; // no word wrap
    b.record.DefltDir = "/b";
    // Both instances change DefltDir. b saves first, so a's value is the last written and wins.
    a.record.DefltDir = "/a"; // both: the last to close wins
    QString error;
    ASSERT_TRUE(vorn::saveSettingsChanges(b.file, b.record, program_, &error));
    ASSERT_TRUE(vorn::saveSettingsChanges(a.file, a.record, program_, &error));
    load();
    EXPECT_EQ(r.Question, 2);
    EXPECT_EQ(r.TxtWWrap, 2);
    EXPECT_EQ(r.DefltDir, "/a");
    EXPECT_EQ(readFile(ini_), withLine(withLine(withLine(defaultsFile(folder_), 3, "DefltDir=/a"),
                                                27, "TxtWWrap=2"),
                                       33, "Question=2"));

    // A file that is gone or bad by then gets the whole record.
    for (const QByteArray& now :
         {QByteArray(), withLine(defaultsFile(folder_), 21, "ChrToolX=x")}) {
        // QByteArray() is null, which stands for a removed file; the second file is bad through
        // ChrToolX.
        if (now.isNull())
            QFile::remove(ini_);
        else
            writeFile(ini_, now);
        ASSERT_TRUE(vorn::saveSettingsChanges(a.file, a.record, program_, &error));
        EXPECT_EQ(readFile(ini_), vorn::settingsBytes(a.record, program_));
    }
}

// Two instances closing at the same moment, each with a change of its own,
// released together round after round: both changes reach the file, which
// stays whole, and nothing is left beside it.
TEST_F(SettingsTest, TwoInstancesClosingAtOnceKeepBothChanges) {
    // The expected end state: the Question change from one child and the TxtWWrap change from the
    // other.
    const QByteArray both =
        withLine(withLine(defaultsFile(folder_), 27, "TxtWWrap=2"), 33, "Question=2");
    // Repeating the race twenty times raises the chance that the two saves really overlap.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        writeFile(ini_, defaultsFile(folder_));
        const vorn::LoadedSettings base = vorn::loadSettingsFile(program_);
        // The children block reading the pipe. When the parent closes its write end they both read
        // end-of-file at once.
        int release[2];
        ASSERT_EQ(::pipe(release), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            ASSERT_NE(children[i], -1);
            if (children[i] == 0) {
                ::close(release[1]);
                char byte = 0;
                // Returns for both at once, when the parent closes its end.
                [[maybe_unused]] const ssize_t n = ::read(release[0], &byte, 1);
                // Child 0 changes Question and child 1 changes TxtWWrap, both from the same loaded
                // base.
                SettingsRecord changed = base.record;
                (i == 0 ? changed.Question : changed.TxtWWrap) = 2;
                ::_exit(vorn::saveSettingsChanges(base.file, changed, program_) ? 0 : 1);
            }
        }
        ::close(release[0]);
        ::close(release[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_EQ(readFile(ini_), both);
        // Nothing is left beside the file, even after two concurrent saves.
        EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"VORN.ini"});
    }
}

TEST_F(SettingsTest, DefaultsTakenInPlaceOfABadWrapReachTheFileAsChanges) {
    // TxtWWrap 3 gives the defaults in memory only; they are what the next
    // save writes, as for a single instance.
    writeFile(ini_, withLine(withLine(defaultsFile(folder_), 2, "Language=PT"), 27, "TxtWWrap=3"));
    // TxtWWrap=3 gives the defaults in memory, while loaded.file still holds PT and 3.
    const vorn::LoadedSettings loaded = vorn::loadSettingsFile(program_);
    expectDefaults(loaded.record, folder_);
    // The record differs from the loaded file in Language and TxtWWrap, so those changes are
    // written, and the result equals the defaults file.
    ASSERT_TRUE(vorn::saveSettingsChanges(loaded.file, loaded.record, program_));
    EXPECT_EQ(readFile(ini_), defaultsFile(folder_));
}

} // namespace
