#pragma once
// The heading lines that the last complete compile of a text preview found
// (elements 1 to gHeadingCount; element 0 holds nothing). The HP48-style
// preview's grid and the normal preview's navigator read them.

#include <QByteArray>
#include <QString>
#include <vector>

inline int gHeadingCount = 0;
inline std::vector<int> gHeadingLines{0};
inline std::vector<QByteArray> gHeadingTitles{QByteArray()};
// What a screen reader gets for each title, element for element: the
// characters each picture in it was drawn from in place of its blank.
inline std::vector<QString> gHeadingReadings{QString()};
