#pragma once
// The settings record: 33 process-wide values, each named g + its key in
// "VORN.ini". Integers hold 16-bit values (the reader range-checks them).

#include <QString>

inline int gFrstTime = 0;
inline QString gLanguage;
inline QString gDefltDir;
inline QString gDefltSmb;
inline QString gDfDirCnv;
inline QString gDfDirPdf;
inline QString gDfDirFHP;
inline QString gDfDirIVn;
inline QString gDfDirIGr;
inline QString gDfDirIPC;
inline QString gDfDirPrN;
inline QString gTFntName;
inline int gTFntSize = 10;
inline QString gTFntColr;
inline QString gTFntBold;
inline QString gTFntItal;
inline QString gTFntUndl;
inline QString gTFntStrT;
inline QString gTFntBckC;
inline int gCharTool = 3;
inline int gChrToolX = 1000;
inline int gChrToolY = 1000;
inline int gChrTbExi = 0;
inline int gChrTbPoX = 1000;
inline int gChrTbPoY = 1000;
inline QString gChrTbFnt;
inline int gTxtWWrap = 1;
inline int gPgStpTop = 1440;
inline int gPgStpBot = 1440;
inline int gPgStpLft = 1728;
inline int gPgStpRgt = 1728;
inline int gPgStpOrn = 1;
inline int gQuestion = 1;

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
