#include "test_bytes.h"

#include <QFile>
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

} // namespace vorn::test
