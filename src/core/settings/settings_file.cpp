#include "core/settings/settings_file.h"

#include "core/base/file_name.h"
#include "core/base/legacy_number.h"
#include "core/base/limits.h"
#include "core/base/read_file.h"
#include "core/base/save_file.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorn {

namespace {

const QString kFileName = QStringLiteral("VORN.ini");
constexpr int kCount = 33;
constexpr int kValueStart = 9; // the value begins at character 10

enum class Kind {
    Integer,  // whole text as a number, rounded, 16-bit or the file is bad
    FontSize, // the number the text begins with, rounded, 16-bit or bad
    Colour,   // the number the text begins with, kept as decimal text
    Text,     // kept as written
    Folder,   // text whose default is the program folder
    Symbols,  // text whose default is the default symbol list
};

struct Setting {
    const char* key;
    Kind kind;
    int SettingsRecord::*integer;
    QString SettingsRecord::*text;
    int integerDefault;
    const char* textDefault;
};

using R = SettingsRecord;

Setting integer(const char* key, int R::*v, int d, Kind kind = Kind::Integer) {
    return {key, kind, v, nullptr, d, nullptr};
}
Setting text(const char* key, QString R::*v, const char* d, Kind kind = Kind::Text) {
    return {key, kind, nullptr, v, 0, d};
}
Setting folder(const char* key, QString R::*v) {
    return text(key, v, nullptr, Kind::Folder);
}

// The settings in file order.
const std::array<Setting, kCount>& settings() {
    static const std::array<Setting, kCount> table = {
        integer("FrstTime", &R::FrstTime, 0),
        text("Language", &R::Language, "EN"),
        folder("DefltDir", &R::DefltDir),
        text("DefltSmb", &R::DefltSmb, nullptr, Kind::Symbols),
        folder("DfDirCnv", &R::DfDirCnv),
        folder("DfDirPdf", &R::DfDirPdf),
        folder("DfDirFHP", &R::DfDirFHP),
        folder("DfDirIVn", &R::DfDirIVn),
        folder("DfDirIGr", &R::DfDirIGr),
        folder("DfDirIPC", &R::DfDirIPC),
        folder("DfDirPrN", &R::DfDirPrN),
        text("TFntName", &R::TFntName, "VORN"),
        integer("TFntSize", &R::TFntSize, 10, Kind::FontSize),
        text("TFntColr", &R::TFntColr, "-2147483640", Kind::Colour),
        text("TFntBold", &R::TFntBold, "False"),
        text("TFntItal", &R::TFntItal, "False"),
        text("TFntUndl", &R::TFntUndl, "False"),
        text("TFntStrT", &R::TFntStrT, "False"),
        text("TFntBckC", &R::TFntBckC, "16777215", Kind::Colour),
        integer("CharTool", &R::CharTool, 3),
        integer("ChrToolX", &R::ChrToolX, 1000),
        integer("ChrToolY", &R::ChrToolY, 1000),
        integer("ChrTbExi", &R::ChrTbExi, 0),
        integer("ChrTbPoX", &R::ChrTbPoX, 1000),
        integer("ChrTbPoY", &R::ChrTbPoY, 1000),
        text("ChrTbFnt", &R::ChrTbFnt, "VORN"),
        integer("TxtWWrap", &R::TxtWWrap, 1),
        integer("PgStpTop", &R::PgStpTop, 1440),
        integer("PgStpBot", &R::PgStpBot, 1440),
        integer("PgStpLft", &R::PgStpLft, 1728),
        integer("PgStpRgt", &R::PgStpRgt, 1728),
        integer("PgStpOrn", &R::PgStpOrn, 1),
        integer("Question", &R::Question, 1),
    };
    return table;
}

QString inFolder(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString defaultText(const Setting& s, const QString& programFolder) {
    switch (s.kind) {
    case Kind::Folder:
        return programFolder;
    case Kind::Symbols:
        return inFolder(programFolder, QStringLiteral("Default.vns"));
    default:
        return QString::fromLatin1(s.textDefault);
    }
}

// True when `path` can be created or replaced: its folder takes a new file
// (tried, not guessed from permission bits) and an existing file is not
// write-protected.
bool canWrite(const QString& path) {
    const QFileInfo info(path);
    if (!info.dir().exists()) return false;
    if (info.exists() && !info.isWritable()) return false;
    QTemporaryFile probe(info.dir().filePath(QStringLiteral(".vorn-probe-XXXXXX")));
    return probe.open();
}

QString besideProgram(const QString& programFolder) {
    return inFolder(programFolder, kFileName);
}

QString inConfigFolder() {
    return inFolder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), kFileName);
}

// Makes the folder that holds the settings file and any folder above it
// that is missing. False when one cannot be made, with the cause: a folder
// that refuses a new one is named, as a document's save names it, since the
// save that follows would only find the file's folder missing.
bool makeFolderOf(const QString& path, QString* error) {
    QStringList missing;
    for (QString at = QFileInfo(path).path(); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at) break;
        at = up;
    }
#ifdef Q_OS_UNIX
    for (const QString& folder : std::as_const(missing)) {
        if (::mkdir(encodeFileName(folder).constData(), 0777) == 0 || errno == EEXIST) continue;
        const int code = errno;
        if (error)
            *error =
                code == EACCES ? folderRefusal(QFileInfo(folder).path()) : qt_error_string(code);
        return false;
    }
#else
    if (!missing.isEmpty()) QDir().mkpath(missing.last());
#endif
    return true;
}

// The file to read: the one in use, or, before the user's own copy of an
// installed program's settings exists, the file laid down beside it.
QString readPath(const QString& programFolder) {
    const QString path = settingsFilePath(programFolder);
    const QString beside = besideProgram(programFolder);
    if (path != beside && !QFileInfo::exists(path) && QFileInfo::exists(beside)) return beside;
    return path;
}

// A line of the file as text: UTF-8, or Latin-1 when the bytes are not
// UTF-8 (a file carried over from a single-byte system).
QString decodeLine(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString line = utf8(bytes);
    if (!utf8.hasError()) return line;
    return QString::fromLatin1(bytes);
}

// The file's first lines: each ends at CR LF (or a lone LF, from an editor
// that writes those); the last may lack its line end.
QStringList readLines(const QByteArray& bytes, int count) {
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < count && start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        qsizetype next = end + 1;
        if (end < 0)
            end = next = bytes.size();
        else if (end > start && bytes[end - 1] == '\r')
            --end;
        lines << decodeLine(QByteArrayView(bytes).sliced(start, end - start));
        start = next;
    }
    return lines;
}

struct Values {
    std::array<QString, kCount> text;
    std::array<int, kCount> integer{};
};

// Converts the 33 values of a file's bytes; nullopt when the file is bad.
std::optional<Values> parseValues(const QByteArray& bytes) {
    const QStringList lines = readLines(bytes, kCount);
    if (lines.size() < kCount) return std::nullopt;

    Values values;
    for (int i = 0; i < kCount; ++i) {
        // A line shorter than the key and "=" has no value: the empty value.
        const QString value = lines[i].mid(kValueStart);
        switch (settings()[i].kind) {
        case Kind::Integer: {
            const auto n = parseInt16(value);
            if (!n) return std::nullopt;
            values.integer[i] = *n;
            break;
        }
        case Kind::FontSize: {
            const auto n = toInt16(leadingNumber(value));
            if (!n) return std::nullopt;
            values.integer[i] = *n;
            break;
        }
        case Kind::Colour: {
            const double n = leadingNumber(value);
            if (!std::isfinite(n)) return std::nullopt;
            values.text[i] = numberText(n);
            break;
        }
        default:
            values.text[i] = value;
        }
    }
    return values;
}

// What a look at the settings file found.
struct FileState {
    enum Kind { Missing, Good, Bad, Unreadable } kind = Missing;
    Values values; // Good
    QString why;   // Unreadable: for the user
};

// Reads and converts the 33 values. Only the lines they take are read: a
// tail after them, however long, is never looked at. Anything but a regular
// file (a FIFO would block, a device never end) cannot be read.
FileState readFile(const QString& path) {
    FileState state;
    if (!QFileInfo::exists(path)) return state;
    const FileBytes file = readFileHead(path, kMaxSettingsFileBytes);
    if (!file.ok) {
        state.kind = FileState::Unreadable;
        state.why = file.error;
        return state;
    }
    const QByteArray& bytes = file.bytes;
    if (file.size > bytes.size() && bytes.count('\n') < kCount) {
        // The settings' own lines run past what is read.
        state.kind = FileState::Unreadable;
        state.why = QStringLiteral("Its first %1 lines pass %2, the most this program reads.")
                        .arg(kCount)
                        .arg(sizeText(kMaxSettingsFileBytes));
        return state;
    }
    const auto values = parseValues(bytes);
    state.kind = values ? FileState::Good : FileState::Bad;
    if (values) state.values = *values;
    return state;
}

// Held while the settings file is read again and written, so that two
// instances closing at once each write over the other's changes, never
// beside them: a lock on "VORN.ini.lock" beside the file, removed by its
// holder at the end, so that nothing stays behind. Whoever waited on a lock
// file that was removed meanwhile takes the one now there. The wait is
// bounded: a lock that cannot be had (a folder that takes no lock file, an
// instance that hangs holding it) lets the save go on unguarded rather than
// hold up the exit.
class SettingsLock {
public:
    explicit SettingsLock(const QString& settingsPath) {
#ifdef Q_OS_UNIX
        name_ = encodeFileName(settingsPath + QStringLiteral(".lock"));
        const QDeadlineTimer deadline(kLockWaitMs);
        while (!deadline.hasExpired()) {
            fd_ = ::open(name_.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
            if (fd_ < 0) return;
            while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && !deadline.hasExpired()) {
                if (errno != EWOULDBLOCK && errno != EINTR) break;
                ::usleep(2000);
            }
            struct stat locked {};
            struct stat named {};
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &locked) == 0 &&
                ::lstat(name_.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
                locked.st_ino == named.st_ino)
                return;
            ::close(fd_);
            fd_ = -1;
        }
#else
        Q_UNUSED(settingsPath);
#endif
    }
    ~SettingsLock() {
#ifdef Q_OS_UNIX
        if (fd_ < 0) return;
        ::unlink(name_.constData());
        ::close(fd_);
#endif
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

private:
    static constexpr int kLockWaitMs = 5000;
    QByteArray name_;
    int fd_ = -1;
};

void apply(const Values& values, SettingsRecord& record) {
    for (int i = 0; i < kCount; ++i) {
        const Setting& s = settings()[i];
        if (s.integer)
            record.*s.integer = values.integer[i];
        else
            record.*s.text = values.text[i];
    }
}

} // namespace

SettingsRecord defaultSettings(const QString& programFolder) {
    SettingsRecord record;
    for (const Setting& s : settings()) {
        if (s.integer)
            record.*s.integer = s.integerDefault;
        else
            record.*s.text = defaultText(s, programFolder);
    }
    return record;
}

LoadedSettings loadSettingsFile(const QString& programFolder) {
    // A missing or bad file is replaced by the defaults and read again, once.
    LoadedSettings loaded;
    loaded.record = loaded.file = defaultSettings(programFolder);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString path = readPath(programFolder);
        const FileState state = readFile(path);
        if (state.kind == FileState::Good) {
            apply(state.values, loaded.file);
            loaded.record = loaded.file;
            if (loaded.record.TxtWWrap != 1 && loaded.record.TxtWWrap != 2)
                loaded.record = defaultSettings(programFolder);
            return loaded;
        }
        if (state.kind == FileState::Unreadable) {
            // Left as it is: the user is told, and the defaults go on.
            loaded.unreadable = QStringLiteral("The settings file \"%1\" could not be read: %2")
                                    .arg(QDir::toNativeSeparators(path), state.why);
            return loaded;
        }
        if (attempt == 0 && !saveSettings(loaded.record, programFolder))
            break; // nothing to read back
    }
    return loaded;
}

SettingsRecord loadSettings(const QString& programFolder) {
    return loadSettingsFile(programFolder).record;
}

std::optional<SettingsRecord> parseSettings(const QByteArray& bytes, const QString& programFolder) {
    const auto values = parseValues(bytes);
    if (!values) return std::nullopt;
    SettingsRecord record = defaultSettings(programFolder);
    apply(*values, record);
    return record;
}

QByteArray settingsBytes(const SettingsRecord& record, const QString& programFolder) {
    QByteArray bytes;
    for (const Setting& s : settings()) {
        QString value = s.integer ? QString::number(record.*s.integer) : record.*s.text;
        // A line break inside a value would shift every later line: such a
        // value is stored as its default so that the other settings survive.
        if (value.contains('\r') || value.contains('\n')) value = defaultText(s, programFolder);
        bytes += s.key;
        bytes += '=';
        bytes += value.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool saveSettings(const SettingsRecord& record, const QString& programFolder, QString* error) {
    const QString path = settingsFilePath(programFolder);
    if (!makeFolderOf(path, error)) return false;
    const SettingsLock lock(path);
    return saveFileBytes(path, settingsBytes(record, programFolder), error);
}

bool saveSettingsChanges(const SettingsRecord& file, const SettingsRecord& record,
                         const QString& programFolder, QString* error) {
    const QString path = settingsFilePath(programFolder);
    if (!makeFolderOf(path, error)) return false;
    // Another instance may have written the file since it was read: its
    // values stay wherever this one changed nothing. The lock keeps another
    // instance from writing between the reading and the rename.
    const SettingsLock lock(path);
    SettingsRecord merged = record;
    const FileState now = readFile(readPath(programFolder));
    if (now.kind == FileState::Good) {
        apply(now.values, merged);
        for (const Setting& s : settings()) {
            if (s.integer && record.*s.integer != file.*s.integer)
                merged.*s.integer = record.*s.integer;
            if (s.text && record.*s.text != file.*s.text) merged.*s.text = record.*s.text;
        }
    }
    return vorn::saveFileBytes(path, settingsBytes(merged, programFolder), error);
}

QString settingsFilePath(const QString& programFolder) {
    // Beside the program while its folder takes the file; else (an installed
    // program) in the user's configuration folder.
    const QString path = besideProgram(programFolder);
    return canWrite(path) ? path : inConfigFolder();
}

} // namespace vorn
