/*
 * Implements the byte, file and picture helpers declared in test_bytes.h. runWithoutWriteOverride
 * forks only under root: the child gives the folders to the user nobody and becomes that user. The
 * parent then reads the child's exit status as the test result.
 */
#include "test_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// Returns empty when first > last; byteRange(3, 5) gives the three bytes 3, 4, 5.
QByteArray byteRange(int first, int last) {
    QByteArray b;
    for (int i = first; i <= last; ++i)
        b.append(static_cast<char>(i));
    return b;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened also yields an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT in a void function returns early and fails the current test; on failure nothing is
    // written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void runWithoutWriteOverride(const QStringList& folders, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << std::strerror(errno);
    if (child == 0) {
        bool handedOver = true;
        for (const QString& folder : folders) {
            // Every ownership change must succeed. lchown changes the entries themselves,
            // including symlinks, not what the links point to.
            handedOver &= ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0;
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                handedOver &=
                    ::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody) == 0;
        }
        // Groups are dropped before the user ID changes, because once it is no longer root the
        // process cannot change its groups.
        if (!handedOver || ::setgroups(0, nullptr) != 0 ||
            ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            ADD_FAILURE() << "could not become nobody: " << std::strerror(errno);
            ::_exit(2);
        }
        body();
        // _exit skips stdio flushing, so the child flushes its messages first. Its exit code 1 or
        // 2 is what the parent sees as failure.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged child failed (its messages are above), status " << status;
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
