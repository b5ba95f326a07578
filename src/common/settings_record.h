#pragma once
// The settings record in memory: 33 process-wide values, each named g + its
// key in "VORN.ini". Each is a name for a member of gSettings, so the record
// is read and written whole (app/settings.h).

#include "core/settings/settings_file.h"

inline vorn::SettingsRecord gSettings;

inline int& gFrstTime = gSettings.FrstTime;
inline QString& gLanguage = gSettings.Language;
inline QString& gDefltDir = gSettings.DefltDir;
inline QString& gDefltSmb = gSettings.DefltSmb;
inline QString& gDfDirCnv = gSettings.DfDirCnv;
inline QString& gDfDirPdf = gSettings.DfDirPdf;
inline QString& gDfDirFHP = gSettings.DfDirFHP;
inline QString& gDfDirIVn = gSettings.DfDirIVn;
inline QString& gDfDirIGr = gSettings.DfDirIGr;
inline QString& gDfDirIPC = gSettings.DfDirIPC;
inline QString& gDfDirPrN = gSettings.DfDirPrN;
inline QString& gTFntName = gSettings.TFntName;
inline int& gTFntSize = gSettings.TFntSize;
inline QString& gTFntColr = gSettings.TFntColr;
inline QString& gTFntBold = gSettings.TFntBold;
inline QString& gTFntItal = gSettings.TFntItal;
inline QString& gTFntUndl = gSettings.TFntUndl;
inline QString& gTFntStrT = gSettings.TFntStrT;
inline QString& gTFntBckC = gSettings.TFntBckC;
inline int& gCharTool = gSettings.CharTool;
inline int& gChrToolX = gSettings.ChrToolX;
inline int& gChrToolY = gSettings.ChrToolY;
inline int& gChrTbExi = gSettings.ChrTbExi;
inline int& gChrTbPoX = gSettings.ChrTbPoX;
inline int& gChrTbPoY = gSettings.ChrTbPoY;
inline QString& gChrTbFnt = gSettings.ChrTbFnt;
inline int& gTxtWWrap = gSettings.TxtWWrap;
inline int& gPgStpTop = gSettings.PgStpTop;
inline int& gPgStpBot = gSettings.PgStpBot;
inline int& gPgStpLft = gSettings.PgStpLft;
inline int& gPgStpRgt = gSettings.PgStpRgt;
inline int& gPgStpOrn = gSettings.PgStpOrn;
inline int& gQuestion = gSettings.Question;
