// The save road: which file a save writes, and how. Written and synced by
// hand, then renamed over the file: Qt's own temporary name adds to the
// file's, so a name near the system's limit could not be saved, and Qt
// reports a full disk or an exceeded file size as "Unknown error" where the
// system names it.
#include "core/base/save_file.h"

#include "core/base/file_name.h"
#include "core/base/save_road.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vorn {

namespace save {

namespace {
// Bytes written between two hints to start writing them to disk.
constexpr off_t kWritebackStep = off_t(8) << 20;
// The most links a chain may have, as the system allows.
constexpr int kMaxLinkHops = 40;
} // namespace

void step(const char* name) {
    if (const auto& hook = saveTestHooks().step) hook(name);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString systemReason(int code) {
    return qt_error_string(code);
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

bool writeAll(int fd, const char* data, qsizetype left, QString& why) {
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = systemReason(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

bool copyContents(int from, int to, QString& why) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = systemReason(errno);
            return false;
        }
        if (n == 0) return true;
        if (!writeAll(to, buffer.constData(), n, why)) return false;
        at += n;
    }
}

bool writeProduced(int fd, const Producer& produce, QString& why,
                   const std::function<void()>& whenSynced) {
    off_t written = 0, flushed = 0;
    const PieceSink sink = [&](QByteArrayView piece) {
        if (!why.isEmpty()) return false;
        if (!writeAll(fd, piece.data(), piece.size(), why)) return false;
        written += piece.size();
        step("piece written");
        // The sync at the end waits for the disk: a large file starts going
        // out while the rest is still being made. Only a hint; the sync
        // still checks every byte.
        if (written - flushed >= kWritebackStep) {
            ::sync_file_range(fd, flushed, written - flushed, SYNC_FILE_RANGE_WRITE);
            flushed = written;
        }
        return true;
    };
    if (!produce(sink)) return false;
    if (::fsync(fd) != 0) {
        why = systemReason(errno);
        return false;
    }
    if (whenSynced) whenSynced();
    step("synced");
    return true;
}

namespace {

// The system follows a link in a folder that everyone may write and only
// owners may remove from (a sticky folder such as /tmp) only when the link
// is the follower's or the folder owner's: another user's link there could
// send the save into any file the saver may write.
bool followedBySystem(const QByteArray& link, const struct stat& linkStat) {
    struct stat folder {};
    if (::stat(folderOf(link).constData(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

} // namespace

std::optional<QByteArray> resolveTarget(QByteArray path, QString& why) {
    for (int hops = 0; hops < kMaxLinkHops; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (!followedBySystem(path, st)) {
            why = QStringLiteral("\"%1\" is a link that another user made in the shared folder "
                                 "\"%2\": the save does not follow it.")
                      .arg(decodeFileName(path), decodeFileName(folderOf(path)));
            return std::nullopt;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n == target.size()) {
            why = systemReason(n < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.truncate(n);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    why = systemReason(ELOOP);
    return std::nullopt;
}

namespace {

// What a file that is no regular file is, in the user's words.
QString notAFile(const QByteArray& path, const QByteArray& target, mode_t mode) {
    if (S_ISDIR(mode)) return systemReason(EISDIR);
    const QString what = S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("a device")
                         : S_ISFIFO(mode)               ? QStringLiteral("a pipe (FIFO)")
                         : S_ISSOCK(mode)               ? QStringLiteral("a socket")
                                                        : QStringLiteral("a special file");
    if (path == target) return QStringLiteral("It is %1, not a file.").arg(what);
    return QStringLiteral("It is a link to \"%1\", which is %2, not a file.")
        .arg(decodeFileName(target), what);
}

enum class Road {
    Refused,
    Rename, // a new file written beside the old one, renamed over it
    InPlace // the old file itself rewritten after a kept copy
};

// Chooses how the file is written, in this one place. A new file or one
// this user may replace takes the rename, which never leaves it half
// written; the rest is rewritten in place: a file with other names (a
// rename would leave them the old text), a writable file in a folder that
// cannot be written, another user's file or one whose attributes this user
// cannot give a new file. `temporary` is the open new file of the rename.
Road chooseRoad(const QByteArray& folder, const QByteArray& target, const struct stat* old,
                Temporary& temporary, QString& why) {
    if (old && old->st_nlink > 1) return Road::InPlace;
    // A new file is never more open than the one it replaces, not even
    // while it is being written; the old file's mode comes at the end.
    temporary = openTemporary(folder, old ? 0600 : 0666);
    if (temporary.fd < 0) {
        const int code = errno;
        if (old && (code == EACCES || code == EPERM)) return Road::InPlace;
        why = code == EACCES ? vorn::folderRefusal(decodeFileName(folder)) : systemReason(code);
        return Road::Refused;
    }
    if (old && !takeOwnerAndAttributes(temporary.fd, target, *old)) {
        discard(temporary);
        return Road::InPlace;
    }
    return Road::Rename;
}

// Takes the lock of saves of the file at `target`, seen as `old`, and its
// life; where another save replaced the file meanwhile, of the new one.
bool lockFile(const QByteArray& target, struct stat& old, FileLife& life,
              std::optional<SaveLock>& lock, QString& why) {
    // A file gone from its name changed; any other failure to look at it is
    // the system's to tell.
    const auto failed = [&](int code) {
        why = code == 0 || code == ENOENT || code == ENOTDIR
                  ? QStringLiteral("The file changed while it was being saved.")
                  : systemReason(code);
        return false;
    };
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::optional<FileLife> seen = lifeAt(target);
        if (!seen) return failed(errno);
        lock.emplace();
        if (!lock->take(*seen, target, old, why)) return false;
        // Locked, the file is looked at again: the lock is of the life seen.
        const std::optional<FileLife> now = lifeAt(target);
        if (!now) return failed(errno);
        struct stat st {};
        if (::lstat(target.constData(), &st) != 0) return failed(errno);
        if (*now == *seen && S_ISREG(st.st_mode)) {
            old = st;
            life = *seen;
            return true;
        }
        lock.reset();
        if (::lstat(target.constData(), &old) != 0) return failed(errno);
        if (!S_ISREG(old.st_mode)) break;
    }
    return failed(0);
}

bool replaceByRename(Temporary& temporary, const QByteArray& folder, const QByteArray& target,
                     const struct stat* old, const Producer& produce, QString& why) {
    step("opened");
    bool written = writeProduced(temporary.fd, produce, why);
    if (written && old &&
        (!takeModeAndAttributes(temporary.fd, target, *old) || ::fsync(temporary.fd) != 0)) {
        why = systemReason(errno);
        written = false;
    }
    if (written && !nameTemporary(temporary, folder)) {
        why = systemReason(errno);
        written = false;
    }
    if (written) step("named");
    if (!written || !renameTemporary(temporary, target, why)) {
        discard(temporary);
        return false;
    }
    step("replaced");
    // Closed only now, which drops the lock. A failed write showed at the
    // sync (a network file system's too), so the close has nothing to add.
    ::close(std::exchange(temporary.fd, -1));
    syncFolder(folder);
    return true;
}

bool save(const QByteArray& path, const Producer& produce, const OfferedCopy* answered,
          QString& why) {
    const std::optional<QByteArray> target = resolveTarget(path, why);
    if (!target) return false;
    const QByteArray folder = folderOf(*target);
    struct stat old {};
    const bool replacing = ::lstat(target->constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        why = notAFile(path, *target, old.st_mode);
        return false;
    }
    // A file its owner made read-only is not replaced behind that.
    if (replacing && ::access(target->constData(), W_OK) != 0) {
        why = systemReason(errno);
        return false;
    }
    removeLeftovers(folder);
    // Saves of one file exclude each other from here to the end, whatever
    // locks readers hold on it.
    std::optional<SaveLock> lock;
    FileLife life;
    QList<QByteArray> mayGo;
    if (replacing) {
        if (!lockFile(*target, old, life, lock, why)) return false;
        step("locked");
        mayGo = copiesThatMayGo(*target, old, life);
    }
    Temporary temporary;
    const struct stat* existing = replacing ? &old : nullptr;
    QByteArray kept;
    switch (chooseRoad(folder, *target, existing, temporary, why)) {
    case Road::Refused:
        return false;
    case Road::Rename:
        if (!replaceByRename(temporary, folder, *target, existing, produce, why)) return false;
        break;
    case Road::InPlace:
        if (!saveInPlace(*target, old, life, produce, kept, why)) return false;
        break;
    }
    // The document is whole: this save's copy, the one the user answered and
    // those that lose nothing are no longer needed; any other stays.
    if (replacing) removeKeptCopies(*target, old, life, mayGo, kept, answered);
    return true;
}

} // namespace

} // namespace save

QString folderRefusal(const QString& folder) {
    return QStringLiteral("%1: the folder \"%2\" cannot be written")
        .arg(save::systemReason(EACCES), folder);
}

bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error,
                   const OfferedCopy* answered) {
    return saveFileStreamed(
        path, [&](const PieceSink& sink) { return sink(bytes); }, error, answered);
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

bool saveFileStreamed(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                      QString* error, const OfferedCopy* answered) {
    QString why;
    if (save::save(encodeFileName(path), produce, answered, why)) return true;
    if (error) *error = why.isEmpty() ? QStringLiteral("The writing was stopped") : why;
    return false;
}

SaveTestHooks& saveTestHooks() {
    static SaveTestHooks hooks;
    return hooks;
}

SaveLockFolders& saveLockFolders() {
    static SaveLockFolders folders;
    return folders;
}

} // namespace vorn
