#pragma once
// Byte, file and picture helpers shared by every test program, the
// widget-free core's included.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QImage;

namespace vorn::test {

// The bytes first, first + 1, ..., last, in that order.
QByteArray byteRange(int first, int last);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The image's pixels as rows of "#" (black) and "." (anything else).
QStringList pixelRows(const QImage& image);

} // namespace vorn::test
