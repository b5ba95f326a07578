#include "app/settings.h"

#include "core/base/legacy_number.h"
#include "core/base/save_file.h"
#include "platform/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <array>
#include <cmath>
#include <optional>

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
    int* integer;
    QString* text;
    int integerDefault;
    const char* textDefault;
};

Setting integer(const char* key, int* v, int d, Kind kind = Kind::Integer) {
    return {key, kind, v, nullptr, d, nullptr};
}
Setting text(const char* key, QString* v, const char* d, Kind kind = Kind::Text) {
    return {key, kind, nullptr, v, 0, d};
}
Setting folder(const char* key, QString* v) {
    return text(key, v, nullptr, Kind::Folder);
}

// The settings in file order.
const std::array<Setting, kCount>& settings() {
    static const std::array<Setting, kCount> table = {
        integer("FrstTime", &gFrstTime, 0),
        text("Language", &gLanguage, "EN"),
        folder("DefltDir", &gDefltDir),
        text("DefltSmb", &gDefltSmb, nullptr, Kind::Symbols),
        folder("DfDirCnv", &gDfDirCnv),
        folder("DfDirPdf", &gDfDirPdf),
        folder("DfDirFHP", &gDfDirFHP),
        folder("DfDirIVn", &gDfDirIVn),
        folder("DfDirIGr", &gDfDirIGr),
        folder("DfDirIPC", &gDfDirIPC),
        folder("DfDirPrN", &gDfDirPrN),
        text("TFntName", &gTFntName, "VORN"),
        integer("TFntSize", &gTFntSize, 10, Kind::FontSize),
        text("TFntColr", &gTFntColr, "-2147483640", Kind::Colour),
        text("TFntBold", &gTFntBold, "False"),
        text("TFntItal", &gTFntItal, "False"),
        text("TFntUndl", &gTFntUndl, "False"),
        text("TFntStrT", &gTFntStrT, "False"),
        text("TFntBckC", &gTFntBckC, "16777215", Kind::Colour),
        integer("CharTool", &gCharTool, 3),
        integer("ChrToolX", &gChrToolX, 1000),
        integer("ChrToolY", &gChrToolY, 1000),
        integer("ChrTbExi", &gChrTbExi, 0),
        integer("ChrTbPoX", &gChrTbPoX, 1000),
        integer("ChrTbPoY", &gChrTbPoY, 1000),
        text("ChrTbFnt", &gChrTbFnt, "VORN"),
        integer("TxtWWrap", &gTxtWWrap, 1),
        integer("PgStpTop", &gPgStpTop, 1440),
        integer("PgStpBot", &gPgStpBot, 1440),
        integer("PgStpLft", &gPgStpLft, 1728),
        integer("PgStpRgt", &gPgStpRgt, 1728),
        integer("PgStpOrn", &gPgStpOrn, 1),
        integer("Question", &gQuestion, 1),
    };
    return table;
}

QString inFolder(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString defaultText(const Setting& s) {
    switch (s.kind) {
    case Kind::Folder:
        return vorn::platform::programFolder();
    case Kind::Symbols:
        return inFolder(vorn::platform::programFolder(), QStringLiteral("Default.vns"));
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

QString besideProgram() {
    return inFolder(vorn::platform::programFolder(), kFileName);
}

QString inConfigFolder() {
    return inFolder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), kFileName);
}

// The file to read: the one in use, or, before the user's own copy of an
// installed program's settings exists, the file laid down beside it.
QString readPath() {
    const QString path = settingsFilePath();
    if (path != besideProgram() && !QFileInfo::exists(path) && QFileInfo::exists(besideProgram()))
        return besideProgram();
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

// Reads and converts the 33 values; nullopt when the file is missing or bad.
std::optional<Values> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = readLines(file.readAll(), kCount);
    file.close();
    if (lines.size() < kCount) return std::nullopt;

    using namespace vorn::platform;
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

void apply(const Values& values) {
    for (int i = 0; i < kCount; ++i) {
        const Setting& s = settings()[i];
        if (s.integer)
            *s.integer = values.integer[i];
        else
            *s.text = values.text[i];
    }
}

} // namespace

void ResetDefaultSettings() {
    for (const Setting& s : settings()) {
        if (s.integer)
            *s.integer = s.integerDefault;
        else
            *s.text = defaultText(s);
    }
}

void LoadSettings() {
    // A missing or bad file is replaced by the defaults and read again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const auto values = readFile(readPath())) {
            apply(*values);
            if (gTxtWWrap != 1 && gTxtWWrap != 2) ResetDefaultSettings();
            return;
        }
        ResetDefaultSettings();
        if (attempt == 0 && !SaveSettings()) return; // nothing to read back
    }
}

bool SaveSettings() {
    QByteArray bytes;
    for (const Setting& s : settings()) {
        QString value = s.integer ? QString::number(*s.integer) : *s.text;
        // A line break inside a value would shift every later line: such a
        // value is stored as its default so that the other settings survive.
        if (value.contains('\r') || value.contains('\n')) value = defaultText(s);
        bytes += s.key;
        bytes += '=';
        bytes += value.toUtf8();
        bytes += "\r\n";
    }
    const QString path = settingsFilePath();
    QDir().mkpath(QFileInfo(path).path());
    return vorn::platform::saveFileBytes(path, bytes);
}

QString settingsFilePath() {
    // Beside the program while its folder takes the file; else (an installed
    // program) in the user's configuration folder.
    const QString path = besideProgram();
    return canWrite(path) ? path : inConfigFolder();
}
