#pragma once
// Byte and file helpers shared by every test program, the widget-free core's included.

#include <QByteArray>
#include <QString>

namespace vorn::test {

// The bytes first, first + 1, ..., last, in that order.
QByteArray byteRange(int first, int last);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace vorn::test
