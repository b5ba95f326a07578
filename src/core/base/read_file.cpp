/*
 * Reads a user-named regular file into a FileBytes, either whole within a byte limit or only its
 * first bytes, and builds the messages for its failures. openRegular is the shared first step: it
 * yields a filled-in failure, or nullopt with `file` left open for the reader that called it.
 * Every failure carries a Failure kind and a message for the user, and `ok` is set only on
 * success.
 */
#include "core/base/read_file.h"

#include "core/base/file_name.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorn {

// Below 1 MiB it rounds up to whole KB: 1 byte gives "1 KB" and 1536 gives (1536 + 1023) / 1024 =
// 2, so "2 KB". Otherwise it gives MB to one decimal, so 1572864 gives "1.5 MB".
QString sizeText(qint64 bytes) {
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString notRegularFileMessage() {
    return QStringLiteral("It is not a regular file (a device, a pipe or a folder).");
}

QString tooLargeMessage(qint64 size, qint64 limit) {
    // The limit is shown in whole MB, rounded down.
    return QStringLiteral("The file is %1; the largest this program opens is %2.")
        .arg(sizeText(size), QStringLiteral("%1 MB").arg(limit / (1024 * 1024)));
}

QString notEnoughMemoryMessage() {
    return QStringLiteral("There is not enough memory to open it.");
}

bool existsButNotRegular(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

namespace {

// `ok` keeps its default of false, so the result reads as a failure.
FileBytes failed(FileBytes::Failure f, const QString& why) {
    FileBytes r;
    r.failure = f;
    r.error = why;
    return r;
}

// Opens `path` for reading when it is a regular file; a failure otherwise.
std::optional<FileBytes> openRegular(const QString& path, QFile& file) {
#ifdef Q_OS_UNIX
    // Opened without blocking and checked on the open file itself, so a FIFO
    // swapped in after a check cannot block the read.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(FileBytes::Failure::Open, qt_error_string(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(FileBytes::Failure::NotRegular, notRegularFileMessage());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(FileBytes::Failure::Open, file.errorString());
    }
#else
    if (existsButNotRegular(path))
        return failed(FileBytes::Failure::NotRegular, notRegularFileMessage());
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(FileBytes::Failure::Open, file.errorString());
#endif
    // Nullopt means the open succeeded, and `file` now holds the open handle.
    return std::nullopt;
}

} // namespace

FileBytes readFileBytes(const QString& path, qint64 limit) {
    FileBytes r;
    // The bytes are cleared so that a failure never hands back partial contents.
    auto failWith = [&](FileBytes::Failure f, const QString& why) {
        r.ok = false;
        r.bytes.clear();
        r.failure = f;
        r.error = why;
        return r;
    };
    QFile file;
    if (auto failure = openRegular(path, file)) return *failure;
    r.size = file.size();
    if (r.size > limit)
        return failWith(FileBytes::Failure::TooLarge, tooLargeMessage(r.size, limit));
    try {
        // Read to the end, which may lie past the size read above if the file
        // grows meanwhile; one byte past the limit is enough to refuse it.
        qint64 have = 0;
        // The one spare byte lets an unchanged file end on a zero-length read without growing the
        // buffer. For a size of 10 and a limit of 100, the buffer is 11 bytes, 10 are read, the
        // next read returns 0, and the buffer is cut to 10.
        r.bytes.resize(qsizetype(qMin(r.size, limit) + 1));
        for (;;) {
            if (have == r.bytes.size()) {
                // A full buffer of limit + 1 bytes already proves the file is too large.
                if (have > limit) break;
                // The buffer doubles, but never past limit + 1.
                r.bytes.resize(qsizetype(qMin(have * 2, limit + 1)));
            }
            const qint64 n = file.read(r.bytes.data() + have, r.bytes.size() - have);
            if (n < 0) return failWith(FileBytes::Failure::Read, file.errorString());
            if (n == 0) break;
            have += n;
        }
        r.bytes.resize(qsizetype(have));
    } catch (const std::bad_alloc&) {
        return failWith(FileBytes::Failure::NoMemory, notEnoughMemoryMessage());
    }
    // Only a file that grew past the limit after its size was taken gets here, so the larger of
    // the two sizes is reported.
    if (r.bytes.size() > limit) {
        r.size = qMax(r.size, qint64(r.bytes.size()));
        return failWith(FileBytes::Failure::TooLarge, tooLargeMessage(r.size, limit));
    }
    r.ok = true;
    return r;
}

FileBytes readFileHead(const QString& path, qint64 limit) {
    QFile file;
    if (auto failure = openRegular(path, file)) return *failure;
    FileBytes r;
    r.size = file.size();
    try {
        r.bytes = file.read(limit);
    } catch (const std::bad_alloc&) {
        return failed(FileBytes::Failure::NoMemory, notEnoughMemoryMessage());
    }
    // A failed read is found through the file's error state, not through the returned bytes.
    if (file.error() != QFileDevice::NoError)
        return failed(FileBytes::Failure::Read, file.errorString());
    r.ok = true;
    return r;
}

} // namespace vorn
