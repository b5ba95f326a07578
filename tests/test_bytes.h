#pragma once
// Byte, file and picture helpers shared by every test program, the
// widget-free core's included.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QImage;

namespace vorn::test {

// The bytes first, first + 1, ..., last, in that order.
QByteArray byteRange(int first, int last);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// Runs body where a read-only folder refuses writes. A normal user runs it
// here; root, who writes anywhere, runs it in a forked child that hands the
// folders (with what they hold) to the user "nobody" and becomes that user.
// The child's failures are reported there and fail the test here.
void runWithoutWriteOverride(const QStringList& folders, const std::function<void()>& body);

// The image's pixels as rows of "#" (black) and "." (anything else).
QStringList pixelRows(const QImage& image);

} // namespace vorn::test
