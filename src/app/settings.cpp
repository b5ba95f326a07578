#include "app/settings.h"

// Placeholder bodies; the reader and writer follow.
void ResetDefaultSettings() {}
void LoadSettings() {}
bool SaveSettings() { return true; }
QString settingsFilePath() { return {}; }
