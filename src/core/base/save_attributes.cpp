// What a replaced file keeps: its owner, group, extended attributes (the
// access list among them) and mode.
#include "core/base/save_road.h"

#include <QList>

#include <cerrno>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace vorn::save {

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";
constexpr int kAttempts = 5;

// The names of `from`'s extended attributes, NUL-separated; nullopt when
// they cannot be listed (an empty list where the file system has none).
std::optional<QByteArray> attributeNames(const QByteArray& from) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const ssize_t size = ::llistxattr(from.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
        QByteArray names(size, Qt::Uninitialized);
        const ssize_t n = ::llistxattr(from.constData(), names.data(), size_t(names.size()));
        if (n >= 0) return names.left(n);
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// Sets every extended attribute of `from` that this user can read on `to`,
// and takes away an access list `to` got from its folder that `from` lacks.
// False when one could not be set.
bool copyAttributes(const QByteArray& from, int to) {
    const std::optional<QByteArray> names = attributeNames(from);
    if (!names) return false;
    bool accessList = false;
    for (const QByteArray& name : names->split('\0')) {
        // Only folders have a default access list.
        if (name.isEmpty() || name == "system.posix_acl_default") continue;
        QByteArray value;
        ssize_t n = -1;
        for (int attempt = 0; attempt < kAttempts && n < 0; ++attempt) {
            const ssize_t size = ::lgetxattr(from.constData(), name.constData(), nullptr, 0);
            if (size < 0) break;
            value.resize(size);
            n = ::lgetxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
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

} // namespace

bool takeOwnerAndAttributes(int fd, const QByteArray& target, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return copyAttributes(target, fd);
}

bool takeModeAndAttributes(int fd, const QByteArray& target, const struct stat& old) {
    // The mode last, since writing clears the set-id bits; setting it also
    // gives an access list's mask the group bits, which are the old mask.
    // Writing also took away the file's capabilities (security.capability):
    // the attributes once more put them back.
    return ::fchmod(fd, old.st_mode & 07777) == 0 && copyAttributes(target, fd);
}

void shareLikeDocument(int copy, const QByteArray& document, const struct stat& old) {
    // The group bits only where the copy is in the document's group: in the
    // saver's own group they would let others in. Root gives it the
    // document's owner too, whose copy the owner's next open offers.
    const uid_t owner = ::geteuid() == 0 ? old.st_uid : uid_t(-1);
    struct stat now {};
    const bool sameGroup = (::fchown(copy, owner, old.st_gid) == 0 || errno == EPERM) &&
                           ::fstat(copy, &now) == 0 && now.st_gid == old.st_gid;
    if (::fchmod(copy, old.st_mode & (sameGroup ? 0666 : 0606)) != 0) return;
    // The document's access list too; where it cannot be given, the owner only.
    if (sameGroup && !copyAttributes(document, copy)) ::fchmod(copy, old.st_mode & 0600);
}

} // namespace vorn::save
