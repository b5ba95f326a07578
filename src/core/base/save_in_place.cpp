// The file itself rewritten, so that its inode, owner, group, access list
// and other names stay. A kill while the file is rewritten leaves it
// neither old nor new, so a whole copy of the old contents is kept first,
// under a name the next open of the document finds from its path alone.
#include "core/base/file_name.h"
#include "core/base/save_road.h"

#include <QCryptographicHash>
#include <QDir>
#include <QList>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vorn::save {

namespace {

constexpr int kCopyNameDigits = 16;

QByteArray copyName(const QByteArray& folder, const QByteArray& of) {
    const QByteArray digits =
        QCryptographicHash::hash(of, QCryptographicHash::Sha256).toHex().left(kCopyNameDigits);
    return folder + "/.vorn-" + digits + ".bak";
}

QByteArray absolutePath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    QByteArray here(PATH_MAX, '\0');
    if (!::getcwd(here.data(), size_t(here.size()))) return path;
    here.truncate(qsizetype(qstrlen(here.constData())));
    return here + '/' + path;
}

// Where a copy goes when the document's folder cannot take it: the user's
// own data folder, which cleaners of temporary files leave alone.
QByteArray dataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QByteArray()
                          : encodeFileName(data + QStringLiteral("/vorn/kept-copies"));
}

// The names a kept copy of `target` may have: beside it, named after its
// file name (so it survives a move of the folder), then in the data folder,
// named after its whole path.
QList<QByteArray> copyNames(const QByteArray& target) {
    const QByteArray folder = folderOf(target);
    QList<QByteArray> names{copyName(folder, target.mid(target.lastIndexOf('/') + 1))};
    if (const QByteArray data = dataFolder(); !data.isEmpty())
        names << copyName(data,
                          encodeFileName(QDir::cleanPath(decodeFileName(absolutePath(target)))));
    return names;
}

// A copy of the document `doc` is a regular file that one who may write the
// document left: this user, the document's owner, root, a member of the
// document's group where that group may write it, or anyone where everyone
// may.
bool isCopyOf(const struct stat& copy, const struct stat& doc) {
    return S_ISREG(copy.st_mode) && !sameFile(copy, doc) &&
           (copy.st_uid == ::geteuid() || copy.st_uid == doc.st_uid || copy.st_uid == 0 ||
            (copy.st_gid == doc.st_gid && (doc.st_mode & S_IWGRP)) || (doc.st_mode & S_IWOTH));
}

// Whether the two files' contents differ; true where one cannot be read.
bool contentsDiffer(const QByteArray& a, const QByteArray& b) {
    const int fa = ::open(a.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int fb = ::open(b.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat sa {};
    struct stat sb {};
    bool differ = fa < 0 || fb < 0 || ::fstat(fa, &sa) != 0 || ::fstat(fb, &sb) != 0 ||
                  sa.st_size != sb.st_size;
    QByteArray ba(1 << 20, Qt::Uninitialized), bb(1 << 20, Qt::Uninitialized);
    for (off_t at = 0; !differ;) {
        const ssize_t na = ::pread(fa, ba.data(), size_t(ba.size()), at);
        const ssize_t nb = ::pread(fb, bb.data(), size_t(bb.size()), at);
        if (na <= 0 && nb <= 0 && na == nb) break;
        differ = na != nb || na < 0 || std::memcmp(ba.constData(), bb.constData(), size_t(na)) != 0;
        at += na;
    }
    if (fa >= 0) ::close(fa);
    if (fb >= 0) ::close(fb);
    return differ;
}

// A synced copy of the document, open, under its lasting name.
struct KeptCopy {
    int fd = -1;
    QByteArray name;
};

// Copies the open document `fd` to a new file in the copy's folder, which is
// only then given the copy's name: a kill meanwhile leaves a temporary file
// the next save sweeps, never a part taken for a whole.
bool keepCopy(int fd, const QByteArray& target, const struct stat& doc, KeptCopy& kept,
              QString& why) {
    const QByteArray data = dataFolder();
    // The first folder's reason is the one to give: the second is a fallback.
    QString first;
    QStringList tried;
    for (const QByteArray& name : copyNames(target)) {
        const QByteArray folder = folderOf(name);
        tried << QStringLiteral("\"%1\"").arg(decodeFileName(folder));
        if (folder == data) {
            QDir().mkpath(decodeFileName(folder));
            ::chmod(folder.constData(), 0700);
            removeLeftovers(folder);
        }
        QString reason;
        Temporary copy = openTemporary(folder, 0600);
        if (copy.fd < 0) {
            reason = systemReason(errno);
        } else if (!copyContents(fd, copy.fd, reason) || ::fsync(copy.fd) != 0) {
            if (reason.isEmpty()) reason = systemReason(errno);
        } else {
            step("copy written");
            shareLikeDocument(copy.fd, target, doc);
            // Over an older copy of this document; in a shared folder another
            // user's older copy refuses, and the next folder serves.
            if (!nameTemporary(copy, folder))
                reason = systemReason(errno);
            else if (renameTemporary(copy, name, reason)) {
                syncFolder(folder);
                kept = {copy.fd, name};
                return true;
            }
        }
        discard(copy);
        if (first.isEmpty()) first = reason;
    }
    why = QStringLiteral("%1: a copy of the document is kept while it is rewritten, and no "
                         "folder could take it (%2).")
              .arg(first, tried.join(QStringLiteral(", ")));
    return false;
}

void dropCopy(KeptCopy& kept) {
    struct stat opened {};
    struct stat named {};
    // Only while the name is still this save's copy.
    if (::fstat(kept.fd, &opened) == 0 && ::lstat(kept.name.constData(), &named) == 0 &&
        sameFile(opened, named))
        ::unlink(kept.name.constData());
    ::close(kept.fd);
}

QString whereTheCopyIs(const KeptCopy& kept) {
    return QStringLiteral("\r\nThe document as it was before this save is kept in \"%1\".")
        .arg(decodeFileName(kept.name));
}

} // namespace

bool saveInPlace(const QByteArray& target, const Producer& produce, QString& why) {
    const int fd =
        ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = systemReason(errno);
        return false;
    }
    // Made something else since the save looked at it.
    struct stat doc {};
    if (::fstat(fd, &doc) != 0 || !S_ISREG(doc.st_mode)) {
        why = QStringLiteral("The file changed while it was being saved.");
        ::close(fd);
        return false;
    }
    // Two saves of one file at once would write over each other.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why = QStringLiteral("Another save of this file is under way.");
        ::close(fd);
        return false;
    }
    step("opened");
    KeptCopy kept;
    if (!keepCopy(fd, target, doc, kept, why)) {
        ::close(fd);
        return false;
    }
    step("copy kept");
    bool written = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
    if (!written) why = systemReason(errno);
    step("emptied");
    written = written && writeProduced(fd, produce, why);
    if (!written) {
        // The old contents back; where even that fails the copy stays.
        QString restoring;
        const bool restored = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
                              copyContents(kept.fd, fd, restoring) && ::fsync(fd) == 0;
        if (::close(fd) == 0 && restored) {
            dropCopy(kept);
        } else {
            if (why.isEmpty()) why = QStringLiteral("The writing was stopped");
            why += whereTheCopyIs(kept);
            ::close(kept.fd);
        }
        return false;
    }
    // A complete writing whose close fails may still be short on a network
    // file system: the copy stays.
    if (::close(fd) != 0 || (saveTestHooks().failClose && (errno = EIO))) {
        why = systemReason(errno) + whereTheCopyIs(kept);
        ::close(kept.fd);
        return false;
    }
    step("closed");
    dropCopy(kept);
    step("copy removed");
    return true;
}

void removeKeptCopy(const QByteArray& target) {
    struct stat doc {};
    if (::lstat(target.constData(), &doc) != 0) return;
    for (const QByteArray& name : copyNames(target)) {
        struct stat copy {};
        if (::lstat(name.constData(), &copy) == 0 && isCopyOf(copy, doc))
            ::unlink(name.constData());
    }
}

} // namespace vorn::save

namespace vorn {

QString interruptedSaveCopy(const QString& path) {
    QString ignored;
    const std::optional<QByteArray> target = save::resolveTarget(encodeFileName(path), ignored);
    struct stat doc {};
    if (!target || ::lstat(target->constData(), &doc) != 0 || !S_ISREG(doc.st_mode)) return {};
    for (const QByteArray& name : save::copyNames(*target)) {
        struct stat copy {};
        if (::lstat(name.constData(), &copy) == 0 && save::isCopyOf(copy, doc) &&
            save::contentsDiffer(name, *target))
            return decodeFileName(name);
    }
    return {};
}

QString interruptedSaveQuestion(const QString& fileName, const QString& copy) {
    return QStringLiteral("The last save of \"%1\" was interrupted.\r\nA whole copy of the "
                          "document from before that save is in \"%2\".\r\n\r\nOpen that copy?")
        .arg(fileName, copy);
}

} // namespace vorn
