#pragma once
// Loads and saves the settings record (common/settings_record.h) through the
// settings file of the program folder.

#include "common/settings_record.h"

#include <QString>

// Every value to its default, in memory only; the next save writes them all.
void ResetDefaultSettings();
// Fills the record from the settings file; a missing or bad file is replaced
// by the defaults (written, then read again). A file that is there but
// cannot be read is left as it is, with a message, and the defaults go on.
void LoadSettings();
// Writes what this instance changed since it read the settings file over
// that file as it is now (the whole record before LoadSettings and after
// ResetDefaultSettings). Returns false, after a message with the system's
// reason, when it cannot be written; the old file stays whole.
bool SaveSettings();
// The path of the settings file in use: "VORN.ini" in the program folder, or
// in the user's configuration folder when the program folder cannot be
// written (an installed program). The file is UTF-8 with CR LF line ends.
QString settingsFilePath();
