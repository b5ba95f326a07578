#include "core/base/save_file.h"

#include "core/base/file_name.h"

#include <QFile>
#include <QRandomGenerator>
#ifndef Q_OS_UNIX
#include <QSaveFile>
#endif

#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorn {

#if defined(__linux__)
namespace {
// Bytes written between two hints to start writing them to disk.
constexpr off_t kWritebackStep = off_t(8) << 20;
} // namespace
#endif

bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
    return saveFilePieces(path, {QByteArrayView(bytes)}, error);
}

bool saveFilePieces(const QString& path, std::initializer_list<QByteArrayView> pieces,
                    QString* error) {
    return saveFileStreamed(
        path,
        [&](const PieceSink& sink) {
            for (const QByteArrayView piece : pieces)
                if (!sink(piece)) return false;
            return true;
        },
        error);
}

#ifdef Q_OS_UNIX
namespace {

// The folder part of a path's bytes.
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a save replaces: `path`, or where it is a symbolic link the file
// its chain of links ends at (made if missing), so that the links stay.
std::optional<QByteArray> linkTarget(QByteArray path, QString* error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n == target.size()) {
            if (error) *error = qt_error_string(n < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.truncate(n);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    if (error) *error = qt_error_string(ELOOP);
    return std::nullopt;
}

// A new file beside `target` under a short name of its own, so that any
// name the system takes can be saved, with the old file's mode and (where
// the system lets us) owner. -1 with `why` set when none can be made.
int openTemporary(const QByteArray& target, QByteArray& temporary, QString& why) {
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        why = qt_error_string(EISDIR);
        return -1;
    }
    // A file its owner made read-only is not replaced behind that.
    if (replacing && ::access(target.constData(), W_OK) != 0) {
        why = qt_error_string(errno);
        return -1;
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folderOf(target) + "/.vorn-";
        for (int i = 0; i < 8; ++i)
            temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        temporary += ".tmp";
        // Never more open than the file it replaces, not even while empty.
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replacing ? (old.st_mode & 0777) : 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            why = qt_error_string(errno);
            return -1;
        }
        if (replacing) {
            // Ownership first: changing it clears the set-id bits that the
            // mode then puts back.
            if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
                ::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Refused to all but root: the new file is then the saver's.
            }
            ::fchmod(fd, old.st_mode & 07777);
        }
        return fd;
    }
    why = qt_error_string(EEXIST);
    return -1;
}

} // namespace
#endif

bool saveFileStreamed(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                      QString* error) {
    QString why;
    const auto stopped = [&] {
        return why.isEmpty() ? QStringLiteral("The writing was stopped") : why;
    };
#ifdef Q_OS_UNIX
    // Written and synced by hand under a short temporary name, then renamed
    // over the file: Qt's own temporary name adds to the file's, so a name
    // near the system's limit could not be saved, and Qt reports a full disk
    // or an exceeded file size as "Unknown error" where the system names it.
    const std::optional<QByteArray> target = linkTarget(encodeFileName(path), error);
    if (!target) return false;
    QByteArray temporary;
    const int fd = openTemporary(*target, temporary, why);
    if (fd < 0) {
        if (error) *error = why;
        return false;
    }
    bool open = true;
    const auto fail = [&] {
        if (error) *error = stopped();
        if (open) ::close(fd);
        ::unlink(temporary.constData());
        return false;
    };
    [[maybe_unused]] off_t written = 0, flushed = 0;
    const PieceSink sink = [&](QByteArrayView piece) {
        if (!why.isEmpty()) return false;
        const char* data = piece.data();
        for (qsizetype left = piece.size(); left > 0;) {
            const ssize_t n =
                ::write(fd, data, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = qt_error_string(n < 0 ? errno : ENOSPC);
                return false;
            }
            data += n;
            left -= n;
            written += n;
        }
#if defined(__linux__)
        // The sync at the end waits for the disk: a large file starts going
        // out while the rest is still being made. Only a hint; the sync
        // still checks every byte.
        if (written - flushed >= kWritebackStep) {
            ::sync_file_range(fd, flushed, written - flushed, SYNC_FILE_RANGE_WRITE);
            flushed = written;
        }
#endif
        return true;
    };
    if (!produce(sink)) return fail();
    if (::fsync(fd) != 0) {
        why = qt_error_string(errno);
        return fail();
    }
    // A network file system may report a failed write only at the close.
    open = false;
    if (::close(fd) != 0 || ::rename(temporary.constData(), target->constData()) != 0) {
        why = qt_error_string(errno);
        return fail();
    }
    // The new name on disk too, where the folder can be synced.
    const int folder = ::open(folderOf(*target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error) *error = file.errorString();
        return false;
    }
    const auto fail = [&] {
        if (error) *error = stopped();
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return false;
    };
    const PieceSink sink = [&](QByteArrayView piece) {
        if (!why.isEmpty()) return false;
        if (file.write(piece.data(), piece.size()) == piece.size()) return true;
        why = file.errorString();
        return false;
    };
    if (!produce(sink)) return fail();
    if (!file.flush()) {
        why = file.errorString();
        return fail();
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
#endif
}

} // namespace vorn
