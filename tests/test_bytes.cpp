#include "test_bytes.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace vorn::test {

QByteArray byteRange(int first, int last) {
    QByteArray b;
    for (int i = first; i <= last; ++i)
        b.append(static_cast<char>(i));
    return b;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList pixelRows(const QImage& image) {
    QStringList out;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
        out << row;
    }
    return out;
}

} // namespace vorn::test
