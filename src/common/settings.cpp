#include "common/settings.h"

#include "platform/seams.h"
#include "platform/ui.h"

#include <QDir>

using vorn::platform::programFolder;

namespace {

// The values as the settings file held them when this instance read it, so
// that only what this instance changed is written back.
vorn::SettingsRecord gSettingsAsRead;
// Until the file has been read, and after a reset to the defaults, the
// whole record is written.
bool gWriteWholeRecord = true;

} // namespace

void ResetDefaultSettings() {
    gSettings = vorn::defaultSettings(programFolder());
    gWriteWholeRecord = true;
}

void LoadSettings() {
    const vorn::LoadedSettings loaded = vorn::loadSettingsFile(programFolder());
    gSettings = loaded.record;
    gSettingsAsRead = loaded.file;
    gWriteWholeRecord = false;
    if (!loaded.unreadable.isEmpty())
        vorn::platform::msgBox(
            loaded.unreadable +
                // Whether they can take the file's place is known only then.
                QStringLiteral("\r\nVORN starts with the default settings and, when it closes, "
                               "tries to save them in that file's place."),
            vorn::platform::vbExclamation);
}

bool SaveSettings() {
    QString why;
    const bool saved = gWriteWholeRecord ? vorn::saveSettings(gSettings, programFolder(), &why)
                                         : vorn::saveSettingsChanges(gSettingsAsRead, gSettings,
                                                                     programFolder(), &why);
    if (saved) {
        gSettingsAsRead = gSettings;
        gWriteWholeRecord = false;
        return true;
    }
    vorn::platform::msgBox(QStringLiteral("The settings could not be saved to \"%1\": %2\r\n"
                                          "The changes made in this session are lost.")
                               .arg(QDir::toNativeSeparators(settingsFilePath()), why),
                           vorn::platform::vbExclamation);
    return false;
}

QString settingsFilePath() {
    return vorn::settingsFilePath(programFolder());
}
