// The file a save writes before it replaces anything: its name, its lock
// and the sweep of what killed saves left.
#include "core/base/save_road.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vorn::save {

namespace {

// Temporary names: ".vorn-", 8 letters or digits, ".tmp". Nothing else the
// road names (a kept copy's name is longer, ending ".bak" or ".old")
// matches, so the sweep never takes a copy.
constexpr char kPrefix[] = ".vorn-";
constexpr int kRandomLetters = 8;
constexpr char kSuffix[] = ".tmp";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kAttempts = 100;

QByteArray randomName(const QByteArray& folder) {
    QByteArray name = folder + '/' + kPrefix;
    for (int i = 0; i < kRandomLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name + kSuffix;
}

bool isTemporaryName(const char* name) {
    const size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
    if (std::strlen(name) != prefix + kRandomLetters + suffix) return false;
    if (std::memcmp(name, kPrefix, prefix) != 0) return false;
    for (int i = 0; i < kRandomLetters; ++i)
        if (!std::strchr(kLetters, name[prefix + i])) return false;
    return std::memcmp(name + prefix + kRandomLetters, kSuffix, suffix) == 0;
}

// Locks `fd` when `name` still names it: a sweep may have removed the name
// between its making and the lock.
bool lockedUnderName(int fd, const QByteArray& name) {
    struct stat opened {};
    struct stat named {};
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
           ::lstat(name.constData(), &named) == 0 && sameFile(opened, named);
}

} // namespace

Temporary openTemporary(const QByteArray& folder, mode_t mode) {
    // Opened for reading too: a kept copy is read back when a rewrite fails.
    Temporary t;
    if (!saveTestHooks().namedOnly) {
        t.fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (t.fd >= 0) {
            // Locked before it has a name, so before any sweep can see it.
            ::flock(t.fd, LOCK_EX);
            return t;
        }
        // Refused by the kernel or the file system: the named road.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return t;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        t.name = randomName(folder);
        t.fd = ::open(t.name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (t.fd < 0 && errno == EEXIST) continue;
        if (t.fd < 0) return t;
        step("temporary created");
        if (lockedUnderName(t.fd, t.name)) return t;
        ::close(t.fd);
        t.fd = -1;
    }
    errno = EEXIST;
    return t;
}

bool nameTemporary(Temporary& t, const QByteArray& folder) {
    if (!t.name.isEmpty()) return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(t.fd);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray name = randomName(folder);
        int r = -1;
        errno = ENOENT;
        if (!saveTestHooks().linkThroughProc)
            r = ::linkat(t.fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
        // Linking by the descriptor alone needs a privilege on many kernels;
        // by its name under /proc it needs none.
        if (r != 0 && (errno == ENOENT || errno == EPERM))
            r = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        if (r == 0) {
            t.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool renameTemporary(Temporary& t, const QByteArray& to, QString& why) {
    // The lock stays until the caller closes the file, after the rename: a
    // sweep in between would take the file from under its name.
    step("renaming");
    if (::rename(t.name.constData(), to.constData()) != 0) {
        why = systemReason(errno);
        return false;
    }
    t.name.clear();
    return true;
}

void discard(Temporary& t) {
    if (!t.name.isEmpty()) ::unlink(t.name.constData());
    if (t.fd >= 0) ::close(t.fd);
    t = {};
}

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

} // namespace vorn::save
