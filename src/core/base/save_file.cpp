#include "core/base/save_file.h"

#include "core/base/file_name.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#ifndef Q_OS_UNIX
#include <QSaveFile>
#endif

#include <algorithm>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

void step(const char* name) {
    if (const auto& hook = saveTestHooks().step) hook(name);
}

// Temporary names: ".vorn-" and 8 letters or digits, then ".tmp" for a new
// file being written (a leftover of a killed save, removed at the next save
// in its folder) or ".bak" for the copy of a file rewritten in place (kept
// when that save is killed: it may be the only whole copy).
constexpr char kPrefix[] = ".vorn-";
constexpr int kRandomLetters = 8;
constexpr char kTemporarySuffix[] = ".tmp";
constexpr char kBackupSuffix[] = ".bak";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

QByteArray randomName(const QByteArray& folder, const char* suffix) {
    QByteArray name = folder + '/' + kPrefix;
    for (int i = 0; i < kRandomLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name + suffix;
}

bool isTemporaryName(const char* name) {
    const size_t prefix = sizeof kPrefix - 1, suffix = sizeof kTemporarySuffix - 1;
    if (std::strlen(name) != prefix + kRandomLetters + suffix) return false;
    if (std::memcmp(name, kPrefix, prefix) != 0) return false;
    for (int i = 0; i < kRandomLetters; ++i)
        if (!std::strchr(kLetters, name[prefix + i])) return false;
    return std::memcmp(name + prefix + kRandomLetters, kTemporarySuffix, suffix) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what killed saves left in `folder`: regular files of the
// temporary pattern owned by this user. A live save holds a lock on its
// temporary file from before it may be found until it is renamed, so only
// unlocked ones go.
void removeLeftovers(const QByteArray& folder) {
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name)) continue;
        struct stat found {};
        if (::fstatat(dirFd, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(found.st_mode) || found.st_uid != ::geteuid())
            continue;
        int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::openat(dirFd, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat now {};
        if (::fstat(fd, &opened) == 0 && sameFile(opened, found) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, found))
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// A file being written: unnamed until it is complete where the file system
// allows, else under a temporary name, locked against removeLeftovers.
struct Temporary {
    int fd = -1;
    QByteArray name; // empty while unnamed
};

// A new file in `folder`; fd -1 with errno set when none can be made.
Temporary openTemporary(const QByteArray& folder, mode_t mode) {
    Temporary t;
#ifdef O_TMPFILE
    if (!saveTestHooks().namedOnly) {
        t.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (t.fd >= 0) {
            ::flock(t.fd, LOCK_EX);
            return t;
        }
        // Refused by the kernel or the file system: the named road.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return t;
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        t.name = randomName(folder, kTemporarySuffix);
        t.fd = ::open(t.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (t.fd < 0 && errno == EEXIST) continue;
        if (t.fd < 0) return t;
        // Removed as a leftover between its making and its lock: another name.
        struct stat opened {};
        struct stat named {};
        if (::flock(t.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(t.fd, &opened) == 0 &&
            ::lstat(t.name.constData(), &named) == 0 && sameFile(opened, named))
            return t;
        ::close(t.fd);
        t.fd = -1;
    }
    errno = EEXIST;
    return t;
}

// Gives an unnamed temporary file a name beside the file it replaces.
bool nameTemporary(Temporary& t, const QByteArray& folder) {
    if (!t.name.isEmpty()) return true;
#if defined(__linux__)
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(t.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = randomName(folder, kTemporarySuffix);
        int r = ::linkat(t.fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
        // Linking by the descriptor alone may need a privilege: by its
        // name under /proc needs none.
        if (r != 0 && (errno == ENOENT || errno == EPERM))
            r = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        if (r == 0) {
            t.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
#else
    errno = ENOTSUP;
#endif
    return false;
}

void discard(Temporary& t) {
    if (t.fd >= 0) ::close(t.fd);
    if (!t.name.isEmpty()) ::unlink(t.name.constData());
    t = {};
}

// Sets every extended attribute of `from` (the access list among them) that
// this user can read on `to`, and takes away an access list `to` got from
// its folder that `from` lacks. False when one could not be set.
bool copyAttributes(const QByteArray& from, int to) {
    static constexpr char kAccessList[] = "system.posix_acl_access";
    QByteArray names;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        names.resize(size);
        const ssize_t n = ::listxattr(from.constData(), names.data(), size_t(names.size()));
        if (n >= 0) {
            names.truncate(n);
            break;
        }
        if (errno != ERANGE) return false;
    }
    bool accessList = false;
    for (const QByteArray& name : names.split('\0')) {
        // Only folders have a default access list.
        if (name.isEmpty() || name == "system.posix_acl_default") continue;
        QByteArray value;
        ssize_t n = -1;
        for (int attempt = 0; attempt < 5 && n < 0; ++attempt) {
            const ssize_t size = ::getxattr(from.constData(), name.constData(), nullptr, 0);
            if (size < 0) break;
            value.resize(size);
            n = ::getxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
            if (n < 0 && errno != ERANGE) break;
        }
        if (n < 0) continue; // not ours to read, so not ours to keep
        value.truncate(n);
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
        accessList |= name == kAccessList;
    }
    return accessList || ::fremovexattr(to, kAccessList) == 0 || errno == ENODATA ||
           errno == ENOTSUP;
}

// Gives the temporary file the old file's owner and group and its extended
// attributes; false where the system refuses one of them.
bool keepsWhatTheOldFileHas(int fd, const QByteArray& target, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return copyAttributes(target, fd);
}

bool writeAll(int fd, const char* data, qsizetype left, QString& why) {
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = qt_error_string(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Copies the whole of `from` to `to` from their starts.
bool copyContents(int from, int to, QString& why) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = qt_error_string(errno);
            return false;
        }
        if (n == 0) return true;
        if (!writeAll(to, buffer.constData(), n, why)) return false;
        at += n;
    }
}

QString folderRefusal(const QByteArray& folder) {
    return QStringLiteral("%1: the folder \"%2\" cannot be written")
        .arg(qt_error_string(EACCES), decodeFileName(folder));
}

// Writes the pieces `produce` hands over to `fd`, telling the disk to start
// on a large file as it grows.
bool writeProduced(int fd, const std::function<bool(const PieceSink&)>& produce, QString& why) {
    [[maybe_unused]] off_t written = 0, flushed = 0;
    const PieceSink sink = [&](QByteArrayView piece) {
        if (!why.isEmpty()) return false;
        if (!writeAll(fd, piece.data(), piece.size(), why)) return false;
        written += piece.size();
        step("piece written");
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
    if (!produce(sink)) return false;
    if (::fsync(fd) != 0) {
        why = qt_error_string(errno);
        return false;
    }
    step("synced");
    return true;
}

// Rewrites the file itself, so that its inode, owner, group, access list
// and other names stay: a synced copy of the old contents is made first
// (beside it, or in the temporary folder when its folder cannot be
// written), which puts them back when the writing fails.
bool saveInPlace(const QByteArray& target, const std::function<bool(const PieceSink&)>& produce,
                 QString& why) {
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = qt_error_string(errno);
        return false;
    }
    step("opened");
    QByteArray backupName;
    int backup = -1;
    for (const QByteArray& folder : {folderOf(target), encodeFileName(QDir::tempPath())}) {
        for (int attempt = 0; attempt < 100 && backup < 0; ++attempt) {
            backupName = randomName(folder, kBackupSuffix);
            backup = ::open(backupName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (backup < 0 && errno != EEXIST) break;
        }
        if (backup >= 0) break;
    }
    if (backup < 0) {
        why = qt_error_string(errno);
        ::close(fd);
        return false;
    }
    const auto dropBackup = [&] {
        ::close(backup);
        ::unlink(backupName.constData());
    };
    if (!copyContents(fd, backup, why) || ::fsync(backup) != 0) {
        if (why.isEmpty()) why = qt_error_string(errno);
        dropBackup();
        ::close(fd);
        return false;
    }
    step("backed up");
    bool written = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
    if (!written) why = qt_error_string(errno);
    step("emptied");
    written = written && writeProduced(fd, produce, why);
    if (!written) {
        // The old contents back; where even that fails the copy stays.
        QString restoring;
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0 ||
            !copyContents(backup, fd, restoring) || ::fsync(fd) != 0) {
            if (why.isEmpty()) why = QStringLiteral("The writing was stopped");
            why += QStringLiteral("\r\nThe old contents are kept in \"%1\".")
                       .arg(decodeFileName(backupName));
            ::close(backup);
            ::close(fd);
            return false;
        }
    }
    if (::close(fd) != 0 && written) {
        why = qt_error_string(errno);
        written = false;
    }
    dropBackup();
    step("backup removed");
    return written;
}

} // namespace
#endif

SaveTestHooks& saveTestHooks() {
    static SaveTestHooks hooks;
    return hooks;
}

bool saveFileStreamed(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                      QString* error) {
    QString why;
    const auto stopped = [&] {
        return why.isEmpty() ? QStringLiteral("The writing was stopped") : why;
    };
#ifdef Q_OS_UNIX
    // Written and synced by hand, then renamed over the file: Qt's own
    // temporary name adds to the file's, so a name near the system's limit
    // could not be saved, and Qt reports a full disk or an exceeded file
    // size as "Unknown error" where the system names it.
    const std::optional<QByteArray> target = linkTarget(encodeFileName(path), error);
    if (!target) return false;
    const QByteArray folder = folderOf(*target);
    struct stat old {};
    const bool replacing = ::stat(target->constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        if (error) *error = qt_error_string(EISDIR);
        return false;
    }
    // A file its owner made read-only is not replaced behind that.
    if (replacing && ::access(target->constData(), W_OK) != 0) {
        if (error) *error = qt_error_string(errno);
        return false;
    }
    removeLeftovers(folder);
    // A new file is never more open than the one it replaces, not even
    // while it is being written; the old file's mode comes at the end.
    const bool regular = replacing && S_ISREG(old.st_mode);
    bool inPlace = regular && old.st_nlink > 1;
    Temporary temporary;
    if (!inPlace) {
        temporary = openTemporary(folder, replacing ? 0600 : 0666);
        if (temporary.fd < 0) {
            const int code = errno;
            // A writable file in a folder that cannot be written.
            inPlace = regular && (code == EACCES || code == EPERM);
            if (!inPlace) {
                if (error) *error = code == EACCES ? folderRefusal(folder) : qt_error_string(code);
                return false;
            }
        } else if (regular && !keepsWhatTheOldFileHas(temporary.fd, *target, old)) {
            discard(temporary);
            inPlace = true;
        }
    }
    if (inPlace) {
        if (saveInPlace(*target, produce, why)) return true;
        if (error) *error = stopped();
        return false;
    }
    step("opened");
    const auto fail = [&] {
        if (error) *error = stopped();
        discard(temporary);
        return false;
    };
    if (!writeProduced(temporary.fd, produce, why)) return fail();
    if (replacing) {
        // The mode last: writing clears the set-id bits. Setting an access
        // list or the mode also gives the group bits the list's mask, the
        // same in both as on the old file.
        if (::fchmod(temporary.fd, old.st_mode & 07777) != 0 ||
            !copyAttributes(*target, temporary.fd) || ::fsync(temporary.fd) != 0) {
            why = qt_error_string(errno);
            return fail();
        }
    }
    if (!nameTemporary(temporary, folder)) {
        why = qt_error_string(errno);
        return fail();
    }
    step("named");
    // A network file system may report a failed write only at the close.
    const int fd = std::exchange(temporary.fd, -1);
    if (::close(fd) != 0 || ::rename(temporary.name.constData(), target->constData()) != 0) {
        why = qt_error_string(errno);
        return fail();
    }
    step("replaced");
    // The new name on disk too, where the folder can be synced.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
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
