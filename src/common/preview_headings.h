#pragma once
// The heading lines that the last complete compile of a text preview found
// (elements 1 to gHeadingCount; element 0 holds nothing). The HP48-style
// preview's grid and the normal preview's navigator read them.

#include <QByteArray>
#include <vector>

inline int gHeadingCount = 0;
inline std::vector<int> gHeadingLines{0};
inline std::vector<QByteArray> gHeadingTitles{QByteArray()};
