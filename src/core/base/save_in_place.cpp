// The file itself rewritten, so that its inode, owner, group, access list
// and other names stay. A kill while the file is rewritten leaves it
// neither old nor new, so a whole copy of the old contents is kept first,
// under a name that carries the file's identity: the next open of the file
// finds it under any of the file's names, and no other file takes it.
#include "core/base/file_name.h"
#include "core/base/save_road.h"

#include <QCryptographicHash>
#include <QDir>
#include <QList>
#include <QStandardPaths>
#include <QStringList>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace vorn::save {

namespace {

// A kept copy's name: ".vorn-", the document's device and inode (16
// hexadecimal digits each), a 128-bit hash of the absolute path it was
// saved under (32 digits), and ".bak"; ".old" once the document holds the
// new contents whole, so that a kill then asks nothing at the next open.
constexpr char kCopyPrefix[] = ".vorn-";
constexpr int kIdDigits = 16;
constexpr int kPathHashDigits = 32;
constexpr char kCopySuffix[] = ".bak";
constexpr char kCompleteSuffix[] = ".old";
// withSuffix swaps one for the other in place.
static_assert(sizeof kCopySuffix == sizeof kCompleteSuffix);
constexpr qsizetype kCopyNameLength = qsizetype(sizeof kCopyPrefix - 1) + 2 * (kIdDigits + 1) +
                                      kPathHashDigits + qsizetype(sizeof kCopySuffix - 1);

QByteArray hexDigits(quint64 value) {
    return QByteArray::number(value, 16).rightJustified(kIdDigits, '0');
}

QByteArray absolutePath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    QByteArray here(PATH_MAX, '\0');
    if (!::getcwd(here.data(), size_t(here.size()))) return path;
    here.truncate(qsizetype(qstrlen(here.constData())));
    return here + '/' + path;
}

// `path` with its folder's links and dots resolved, so that the copy's name
// in a question can be found from anywhere and every way to a folder hashes
// alike.
QByteArray resolvedPath(const QByteArray& path) {
    char* folder = ::realpath(folderOf(path).constData(), nullptr);
    if (!folder) return absolutePath(path);
    QByteArray resolved(folder);
    std::free(folder);
    if (!resolved.endsWith('/')) resolved += '/';
    return resolved + path.mid(path.lastIndexOf('/') + 1);
}

QByteArray pathHash(const QByteArray& resolved) {
    return QCryptographicHash::hash(resolved, QCryptographicHash::Sha256)
        .toHex()
        .left(kPathHashDigits);
}

QByteArray copyFileName(const struct stat& doc, const QByteArray& resolved) {
    return kCopyPrefix + hexDigits(quint64(doc.st_dev)) + '-' + hexDigits(quint64(doc.st_ino)) +
           '-' + pathHash(resolved) + kCopySuffix;
}

QByteArray withSuffix(const QByteArray& name, const char* suffix) {
    return name.left(name.size() - qsizetype(std::strlen(kCopySuffix))) + suffix;
}

// Where a copy goes when the document's folder cannot take it: the user's
// own data folder, which cleaners of temporary files leave alone.
QByteArray dataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QByteArray()
                          : encodeFileName(data + QStringLiteral("/vorn/kept-copies"));
}

// The folders a kept copy of the document at `resolved` (its resolvedPath)
// may lie in: beside it, then the data folder.
QList<QByteArray> copyFolders(const QByteArray& resolved) {
    QList<QByteArray> folders{folderOf(resolved)};
    if (const QByteArray data = dataFolder(); !data.isEmpty() && !folders.contains(data))
        folders << data;
    return folders;
}

bool isHex(const char* from, int digits) {
    for (int i = 0; i < digits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(from[i]))) return false;
    return true;
}

// Whether `name` is a kept copy of the document `doc`, whose resolved path
// is `resolved`: made from the same file, or, where the device's number
// changed since (a network or removable one mounted anew), from the same
// inode under the same path. `complete` tells whether it was marked so.
bool namesCopyOf(const char* name, const struct stat& doc, const QByteArray& resolved,
                 bool& complete) {
    const qsizetype prefix = sizeof kCopyPrefix - 1;
    if (qstrlen(name) != size_t(kCopyNameLength) || std::memcmp(name, kCopyPrefix, prefix) != 0)
        return false;
    const char* device = name + prefix;
    const char* inode = device + kIdDigits + 1;
    const char* hash = inode + kIdDigits + 1;
    const char* suffix = hash + kPathHashDigits;
    if (!isHex(device, kIdDigits) || device[kIdDigits] != '-' || !isHex(inode, kIdDigits) ||
        inode[kIdDigits] != '-' || !isHex(hash, kPathHashDigits))
        return false;
    if (std::strcmp(suffix, kCopySuffix) == 0)
        complete = false;
    else if (std::strcmp(suffix, kCompleteSuffix) == 0)
        complete = true;
    else
        return false;
    if (QByteArray(inode, kIdDigits) != hexDigits(quint64(doc.st_ino))) return false;
    return QByteArray(device, kIdDigits) == hexDigits(quint64(doc.st_dev)) ||
           QByteArray(hash, kPathHashDigits) == pathHash(resolved);
}

// A copy counts when it is a lone regular file that the saver or the
// document's owner left: never by its group, which a setgid shared folder
// gives whatever anyone writes there.
bool counts(const struct stat& copy, const struct stat& doc) {
    return S_ISREG(copy.st_mode) && copy.st_nlink == 1 && !sameFile(copy, doc) &&
           (copy.st_uid == ::geteuid() || copy.st_uid == doc.st_uid);
}

// The kept copies of the document `doc` at `target` that count, in the
// order of copyFolders, each with whether it was marked complete.
QList<std::pair<QByteArray, bool>> copiesOf(const QByteArray& target, const struct stat& doc) {
    const QByteArray resolved = resolvedPath(target);
    QList<std::pair<QByteArray, bool>> found;
    const auto take = [&](const QByteArray& name, bool complete) {
        struct stat copy {};
        if (::lstat(name.constData(), &copy) == 0 && counts(copy, doc))
            found.append({name, complete});
    };
    for (const QByteArray& folder : copyFolders(resolved)) {
        DIR* dir = ::opendir(folder.constData());
        if (!dir) {
            // A folder that may be passed but not listed: the name the copy
            // has while the file keeps its name.
            const QByteArray name = folder + '/' + copyFileName(doc, resolved);
            take(name, false);
            take(withSuffix(name, kCompleteSuffix), true);
            continue;
        }
        while (const dirent* entry = ::readdir(dir)) {
            bool complete = false;
            if (namesCopyOf(entry->d_name, doc, resolved, complete))
                take(folder + '/' + entry->d_name, complete);
        }
        ::closedir(dir);
    }
    return found;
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
    const QByteArray resolved = resolvedPath(target);
    const QByteArray fileName = copyFileName(doc, resolved);
    // The first folder's reason is the one to give: the second is a fallback.
    QString first;
    QStringList tried;
    for (const QByteArray& folder : copyFolders(resolved)) {
        const QByteArray name = folder + '/' + fileName;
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

// Whether the copy's name still names this save's copy.
bool stillNamed(const KeptCopy& kept) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(kept.fd, &opened) == 0 && ::lstat(kept.name.constData(), &named) == 0 &&
           sameFile(opened, named);
}

// Renames the kept copy `to`, while its name is still this save's copy.
bool renameCopy(KeptCopy& kept, const QByteArray& to) {
    if (!stillNamed(kept) || ::rename(kept.name.constData(), to.constData()) != 0) return false;
    kept.name = to;
    syncFolder(folderOf(to));
    return true;
}

// Removes the copy of a save that failed but put the old contents back.
void dropCopy(KeptCopy& kept) {
    if (stillNamed(kept)) ::unlink(kept.name.constData());
    ::close(kept.fd);
}

QString whereTheCopyIs(const KeptCopy& kept) {
    return QStringLiteral("\r\nThe document as it was before this save is kept in \"%1\".")
        .arg(decodeFileName(kept.name));
}

// Takes the lock of a save of the open document `fd`. A write lock needs the
// file open for writing, so no mere reader can hold one; a reader's own lock
// (a shared flock, or a read lock) does not stop the save.
bool lockForSave(int fd, QString& why) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) {
        why = systemReason(errno);
        return false;
    }
    // Held: a read lock meets only a writer's lock.
    struct flock held {};
    held.l_type = F_RDLCK;
    held.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &held) != 0) {
        why = systemReason(errno);
        return false;
    }
    if (held.l_type == F_UNLCK) return true;
    why = QStringLiteral("Another save of this file is under way.");
    return false;
}

// Closes the rewritten document; the test hook stands for a network file
// system that reports a failed writing only here.
int closeDocument(int fd) {
    const int closed = ::close(fd);
    if (closed != 0 || !saveTestHooks().failClose) return closed;
    errno = EIO;
    return -1;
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
    if (!lockForSave(fd, why)) {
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
    // Once the new contents are whole and synced, the copy is marked so: a
    // kill from there on leaves the document as the user saved it, and the
    // next open asks nothing.
    bool marked = false;
    written = written && writeProduced(fd, produce, why, [&] {
                  marked = renameCopy(kept, withSuffix(kept.name, kCompleteSuffix));
              });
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
    // file system: the copy stays, offered again.
    if (closeDocument(fd) != 0) {
        why = systemReason(errno);
        if (marked) renameCopy(kept, withSuffix(kept.name, kCopySuffix));
        why += whereTheCopyIs(kept);
        ::close(kept.fd);
        return false;
    }
    step("closed");
    // The caller removes the copy, as it removes any that an earlier save left.
    ::close(kept.fd);
    return true;
}

void removeKeptCopies(const QByteArray& target, const struct stat& doc) {
    for (const auto& [name, complete] : copiesOf(target, doc))
        ::unlink(name.constData());
}

} // namespace vorn::save

namespace vorn {

QString interruptedSaveCopy(const QString& path) {
    QString ignored;
    const std::optional<QByteArray> target = save::resolveTarget(encodeFileName(path), ignored);
    struct stat doc {};
    if (!target || ::lstat(target->constData(), &doc) != 0 || !S_ISREG(doc.st_mode)) return {};
    for (const auto& [name, complete] : save::copiesOf(*target, doc))
        if (!complete && save::contentsDiffer(name, *target)) return decodeFileName(name);
    return {};
}

QString interruptedSaveQuestion(const QString& fileName, const QString& copy) {
    return QStringLiteral("The last save of \"%1\" was interrupted.\r\nA whole copy of the "
                          "document from before that save is in \"%2\".\r\n\r\nOpen that copy?")
        .arg(fileName, copy);
}

} // namespace vorn
