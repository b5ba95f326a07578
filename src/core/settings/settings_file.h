#pragma once
// The settings file "VORN.ini": 33 lines "Key=value" in a fixed order, UTF-8
// with CR LF line ends. Integers hold 16-bit values (the reader range-checks
// them). Every function takes the program folder, where the file lives and
// which the folder defaults point at.

#include <QByteArray>
#include <QString>
#include <optional>

namespace vorn {

// One member per key of the file, named as the key.
struct SettingsRecord {
    int FrstTime = 0;
    QString Language;
    QString DefltDir;
    QString DefltSmb;
    QString DfDirCnv;
    QString DfDirPdf;
    QString DfDirFHP;
    QString DfDirIVn;
    QString DfDirIGr;
    QString DfDirIPC;
    QString DfDirPrN;
    QString TFntName;
    int TFntSize = 10;
    QString TFntColr;
    QString TFntBold;
    QString TFntItal;
    QString TFntUndl;
    QString TFntStrT;
    QString TFntBckC;
    int CharTool = 3;
    int ChrToolX = 1000;
    int ChrToolY = 1000;
    int ChrTbExi = 0;
    int ChrTbPoX = 1000;
    int ChrTbPoY = 1000;
    QString ChrTbFnt;
    int TxtWWrap = 1;
    int PgStpTop = 1440;
    int PgStpBot = 1440;
    int PgStpLft = 1728;
    int PgStpRgt = 1728;
    int PgStpOrn = 1;
    int Question = 1;
};

// Every value at its default.
SettingsRecord defaultSettings(const QString& programFolder);

// What reading the settings file at start-up gave.
struct LoadedSettings {
    SettingsRecord record; // the values to use
    SettingsRecord file;   // the values as the file held them, which changes are measured from
    // For the user, when the file is there but could not be read (not a
    // regular file, no access, its lines past the limit): the record then
    // holds the defaults and the file is left as it is.
    QString unreadable;
};

// Reads the settings file. Only its first 33 lines count: whatever follows
// them is never read. A missing or bad file is replaced by the defaults
// (written, then read again). A TxtWWrap other than 1 or 2 gives the
// defaults, in memory only.
LoadedSettings loadSettingsFile(const QString& programFolder);
// Its record alone.
SettingsRecord loadSettings(const QString& programFolder);

// The record a file's bytes hold, or nullopt when the bytes are not a good
// settings file; and the bytes of a record (a value holding a line break is
// written as its default).
std::optional<SettingsRecord> parseSettings(const QByteArray& bytes, const QString& programFolder);
QByteArray settingsBytes(const SettingsRecord& record, const QString& programFolder);

// Writes the whole record. Returns false (with the system's reason in
// `error`, and the old file left whole) when it cannot be written.
bool saveSettings(const SettingsRecord& record, const QString& programFolder,
                  QString* error = nullptr);
// Writes the values of `record` that differ from `file` (the file's values
// when this instance read it) over the settings file as it is now, so that
// what another instance wrote meanwhile to other values stays. A file that
// is now missing, bad or unreadable gets the whole record.
bool saveSettingsChanges(const SettingsRecord& file, const SettingsRecord& record,
                         const QString& programFolder, QString* error = nullptr);

// The path of the settings file in use: "VORN.ini" in the program folder, or
// in the user's configuration folder when the program folder cannot be
// written (an installed program).
QString settingsFilePath(const QString& programFolder);

} // namespace vorn
