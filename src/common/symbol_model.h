#pragma once
// The symbol list of the run: kept for the whole run, read from and stored
// to the current symbol file (gDefltSmb) by the symbol window. Symbol k,
// 1 to gSymbolCount, is gSymbolTitles[k], gSymbolCodes[k]; index 0 is a spare
// slot. Both are empty until a list is read or a symbol added.

#include <QByteArray>
#include <vector>

inline int gSymbolCount = 0;
inline std::vector<QByteArray> gSymbolTitles;
inline std::vector<QByteArray> gSymbolCodes;
inline int gCurrentSymbol = 0; // the symbol Replace overwrites; 0 for none
