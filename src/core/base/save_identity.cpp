// One life of a file. A device and inode number outlive the file they
// named: the next new file, or the first file of another disk mounted in the
// same place, may take them; the birth time (or the inode generation) tells
// the two apart.
#include "core/base/save_road.h"

#include <fcntl.h>
#include <linux/fs.h>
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

} // namespace

FileLife lifeOf(int fd) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, kAsked, &sx) != 0) return {};
    return lifeFrom(sx, fd);
}

QByteArray hexDigits(quint64 value, int digits) {
    return QByteArray::number(value, 16).rightJustified(digits, '0');
}

QByteArray lifeDigits(const FileLife& life) {
    return life.kind + hexDigits(life.high) + hexDigits(life.low, 8);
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

} // namespace vorn::save
