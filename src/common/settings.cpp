#include "common/settings.h"

#include "platform/seams.h"

using vorn::platform::programFolder;

void ResetDefaultSettings() {
    gSettings = vorn::defaultSettings(programFolder());
}

void LoadSettings() {
    gSettings = vorn::loadSettings(programFolder());
}

bool SaveSettings() {
    return vorn::saveSettings(gSettings, programFolder());
}

QString settingsFilePath() {
    return vorn::settingsFilePath(programFolder());
}
