#pragma once
// Loads and saves the settings record (common/settings_record.h) through the
// settings file of the program folder.

#include "common/settings_record.h"

#include <QString>

// Every value to its default, in memory only.
void ResetDefaultSettings();
// Fills the record from the settings file; a missing or bad file is replaced
// by the defaults (written, then read again).
void LoadSettings();
// Writes the whole record to the settings file. Returns false (and leaves the
// old file whole) when it cannot be written.
bool SaveSettings();
// The path of the settings file in use: "VORN.ini" in the program folder, or
// in the user's configuration folder when the program folder cannot be
// written (an installed program). The file is UTF-8 with CR LF line ends.
QString settingsFilePath();
