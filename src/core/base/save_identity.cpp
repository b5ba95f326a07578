// One life of a file, and the lock its saves take. A device and inode
// number outlive the file they named: the next new file, or the first file
// of another disk mounted in the same place, may take them; the birth time
// (or the inode generation) tells the two apart.
#include "core/base/file_name.h"
#include "core/base/save_road.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vorn::save {

namespace {

FileLife lifeFrom(const struct statx& sx, int fd) {
    FileLife life;
    life.device = quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    life.inode = quint64(sx.stx_ino);
    if (saveTestHooks().noFileLife) return life;
    if (sx.stx_mask & STATX_BTIME) {
        life.kind = 'b';
        life.high = quint64(sx.stx_btime.tv_sec);
        life.low = sx.stx_btime.tv_nsec;
        return life;
    }
    unsigned int generation = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0) {
        life.kind = 'g';
        life.high = generation;
    }
    return life;
}

constexpr unsigned kAsked = STATX_TYPE | STATX_INO | STATX_BTIME;

// Folders every user of the machine reaches the same way, for locks: the
// system's own for them first, where every user may write there (some
// systems keep it to root).
constexpr const char* kLockFolders[] = {"/run/lock", "/var/lock", "/tmp"};

QByteArray lockFolder() {
    for (const char* folder : kLockFolders) {
        struct stat st {};
        if (::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) &&
            (st.st_mode & (S_IWOTH | S_ISVTX)) == (S_IWOTH | S_ISVTX))
            return folder;
    }
    return "/tmp";
}

QByteArray hex(quint64 value, int digits) {
    return QByteArray::number(value, 16).rightJustified(digits, '0');
}

QString userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

} // namespace

FileLife lifeOf(int fd) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, kAsked, &sx) != 0) return {};
    return lifeFrom(sx, fd);
}

std::optional<FileLife> lifeAt(const QByteArray& path) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, kAsked, &sx) != 0)
        return std::nullopt;
    if (sx.stx_mask & STATX_BTIME || !S_ISREG(sx.stx_mode)) return lifeFrom(sx, -1);
    // The generation needs the file open; a file that cannot be read has none.
    const int fd =
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    FileLife life = lifeFrom(sx, fd);
    if (fd >= 0) ::close(fd);
    return life;
}

SaveLock::~SaveLock() {
    if (fd_ < 0) return;
    // Its maker takes the name away while still holding it; one who opened
    // it meanwhile sees, once it holds it, that the name is gone, and tries
    // again.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd_, &opened) == 0 && opened.st_uid == ::geteuid() &&
        ::lstat(name_.constData(), &named) == 0 && sameFile(opened, named))
        ::unlink(name_.constData());
    ::close(fd_);
}

bool SaveLock::take(const FileLife& life, uid_t documentOwner, QString& why) {
    name_ = lockFolder() + "/.vorn-save-" + hex(life.device, 16) + '-' + hex(life.inode, 16) + '-' +
            life.kind + hex(life.high, 16) + hex(life.low, 8) + ".lock";
    const QString shown = decodeFileName(name_);
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Opened, not created, where it is: in a shared sticky folder the
        // system refuses to create over another user's file, and a link
        // there is never followed. Read-only is enough to lock it.
        int fd = ::open(name_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(name_.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0444);
            if (fd < 0 && errno == EEXIST) continue;
            // Whoever saves the file next, as any user, opens it to lock it.
            if (fd >= 0) ::fchmod(fd, 0444);
        }
        if (fd < 0) {
            why = errno == ELOOP
                      ? QStringLiteral("The lock that saves of this file take, \"%1\", is a link "
                                       "that another program put there: nothing was written.")
                            .arg(shown)
                      : QStringLiteral("%1: the lock that saves of this file take, \"%2\", "
                                       "cannot be opened; nothing was written.")
                            .arg(systemReason(errno), shown);
            return false;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
            ::close(fd);
            why = QStringLiteral("The lock that saves of this file take, \"%1\", is not a file "
                                 "that this program made: nothing was written.")
                      .arg(shown);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code != EWOULDBLOCK) {
                why = QStringLiteral("%1: the lock that saves of this file take, \"%2\", cannot "
                                     "be taken; nothing was written.")
                          .arg(systemReason(code), shown);
                return false;
            }
            // Only a save of this program takes it; another user's file
            // there may be someone else's doing.
            const uid_t holder = opened.st_uid;
            why = holder == ::geteuid() || holder == 0 || holder == documentOwner
                      ? QStringLiteral("Another save of this file is under way.")
                      : QStringLiteral("The lock that saves of this file take, \"%1\", is held "
                                       "by a program of the user \"%2\": nothing was written.")
                            .arg(shown, userName(holder));
            return false;
        }
        struct stat named {};
        if (::lstat(name_.constData(), &named) == 0 && sameFile(opened, named)) {
            fd_ = fd;
            return true;
        }
        // Its holder took the name away before letting it go.
        ::close(fd);
    }
    why = QStringLiteral("%1: the lock that saves of this file take, \"%2\", cannot be taken; "
                         "nothing was written.")
              .arg(systemReason(EAGAIN), shown);
    return false;
}

} // namespace vorn::save
