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
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <stdio.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

// Compiled in: the program needs no library of it at run time.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace vorn::save {

namespace {

// A kept copy's name: ".vorn-", the document's device and inode (16
// hexadecimal digits each), its life (a letter, 'b' for a birth time, 'g'
// for an inode generation, 'n' for neither, then 16 and 8 digits), a
// 128-bit hash of the absolute path it was saved under (32 digits), a
// place (one digit, so that a copy never takes another's name) and
// ".bak"; ".old" once the document holds the new contents whole, so that a
// kill then asks nothing at the next open. The older naming had no life and
// no place.
constexpr char kCopyPrefix[] = ".vorn-";
constexpr int kIdDigits = 16;
constexpr int kLifeDigits = 1 + 16 + 8;
constexpr int kPathHashDigits = 32;
constexpr int kPlaces = 16;
constexpr char kCopySuffix[] = ".bak";
constexpr char kCompleteSuffix[] = ".old";
// withSuffix swaps one for the other in place.
static_assert(sizeof kCopySuffix == sizeof kCompleteSuffix);
constexpr qsizetype kPrefixLength = qsizetype(sizeof kCopyPrefix - 1);
constexpr qsizetype kSuffixLength = qsizetype(sizeof kCopySuffix - 1);
constexpr qsizetype kOlderNameLength =
    kPrefixLength + 2 * (kIdDigits + 1) + kPathHashDigits + kSuffixLength;
constexpr qsizetype kCopyNameLength =
    kPrefixLength + 2 * (kIdDigits + 1) + kLifeDigits + 1 + kPathHashDigits + 2 + kSuffixLength;

static_assert(kIdDigits == 16, "hexDigits spells 16 digits unless told");
static_assert(kLifeDigits == 1 + 16 + 8, "lifeDigits spells a life so");

// What a save that rewrote the document records on its kept copy once every
// new byte is on disk: the finished document's size and XXH3-128 hash, as
// "<size in decimal> xxh3-128 <32 hexadecimal digits>". A copy whose record
// is the document as it is lost nothing: the save was killed only after it
// had written the document whole. The hash runs over every byte saved, on
// the window's thread, so it is a fast one rather than a cryptographic one:
// only those who may write the document may write the copy, record and all,
// so contents made to match a record give no one more than they have, and
// a match by chance is one in 2^128. Any other record, an older version's
// too, is none: its copy is offered.
constexpr char kRecordAttribute[] = "user.vorn.saved";
constexpr char kRecordHashName[] = "xxh3-128";
constexpr qsizetype kRecordMax = 20 + 1 + qsizetype(sizeof kRecordHashName - 1) + 1 + 32;

// The record's hash, taken a piece at a time.
class RecordHash {
public:
    RecordHash() { XXH3_128bits_reset(&state_); }
    void add(QByteArrayView piece) {
        XXH3_128bits_update(&state_, piece.data(), size_t(piece.size()));
    }
    // The hash's canonical bytes, the highest first.
    QByteArray result() const {
        XXH128_canonical_t canonical;
        XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_));
        return QByteArray(reinterpret_cast<const char*>(canonical.digest),
                          qsizetype(sizeof canonical.digest));
    }

private:
    XXH3_state_t state_;
};

QByteArray recordOf(qint64 size, const RecordHash& hash) {
    return QByteArray::number(size) + ' ' + kRecordHashName + ' ' + hash.result().toHex();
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

QByteArray copyFileName(const FileLife& life, const QByteArray& hash, int place) {
    return kCopyPrefix + hexDigits(life.device) + '-' + hexDigits(life.inode) + '-' +
           lifeDigits(life) + '-' + hash + '-' + hexDigits(quint64(place), 1) + kCopySuffix;
}

QByteArray olderCopyFileName(const FileLife& life, const QByteArray& hash) {
    return kCopyPrefix + hexDigits(life.device) + '-' + hexDigits(life.inode) + '-' + hash +
           kCopySuffix;
}

QByteArray withSuffix(const QByteArray& name, const char* suffix) {
    return name.left(name.size() - kSuffixLength) + suffix;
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

// The document as its copies' records tell it: hashed only when a record
// of its size asks for it, and then once.
class DocumentNow {
public:
    DocumentNow(const QByteArray& target, const struct stat& doc)
        : target_(target), size_(QByteArray::number(qint64(doc.st_size)) + ' ') {}
    // Whether the copy `copy` records the document as it is now.
    bool recordedBy(const QByteArray& copy) {
        QByteArray record(kRecordMax, '\0');
        const ssize_t n =
            ::lgetxattr(copy.constData(), kRecordAttribute, record.data(), size_t(record.size()));
        if (n <= 0) return false;
        record.truncate(n);
        if (!record.startsWith(size_)) return false;
        if (!digest_) digest_ = digest();
        return !digest_->isEmpty() && record == *digest_;
    }

private:
    // The document's record as it is; empty where it cannot be read.
    QByteArray digest() const {
        const int fd = ::open(target_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return {};
        RecordHash hash;
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::close(fd);
                return {};
            }
            if (n == 0) break;
            hash.add(QByteArrayView(buffer.constData(), n));
            size += n;
        }
        ::close(fd);
        return recordOf(size, hash);
    }

    QByteArray target_;
    QByteArray size_;
    std::optional<QByteArray> digest_;
};

bool isHex(const char* from, int digits) {
    for (int i = 0; i < digits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(from[i]))) return false;
    return true;
}

} // namespace

std::optional<CopyName> parseCopyName(const char* name) {
    // Never past the longest name: its cost does not grow with what it is handed.
    const qsizetype length = qsizetype(::strnlen(name, size_t(kCopyNameLength) + 1));
    const bool older = length == kOlderNameLength;
    if ((!older && length != kCopyNameLength) ||
        std::memcmp(name, kCopyPrefix, size_t(kPrefixLength)) != 0)
        return std::nullopt;
    const char* device = name + kPrefixLength;
    const char* inode = device + kIdDigits + 1;
    const char* life = inode + kIdDigits + 1;
    const char* hash = older ? life : life + kLifeDigits + 1;
    const char* place = hash + kPathHashDigits;
    const char* suffix = older ? place : place + 2;
    if (!isHex(device, kIdDigits) || device[kIdDigits] != '-' || !isHex(inode, kIdDigits) ||
        inode[kIdDigits] != '-' || !isHex(hash, kPathHashDigits))
        return std::nullopt;
    if (!older && (!std::strchr("bgn", life[0]) || !isHex(life + 1, kLifeDigits - 1) ||
                   life[kLifeDigits] != '-' || place[0] != '-' || !isHex(place + 1, 1)))
        return std::nullopt;
    CopyName parsed{QByteArray(device, kIdDigits), QByteArray(inode, kIdDigits),
                    older ? QByteArray() : QByteArray(life, kLifeDigits),
                    QByteArray(hash, kPathHashDigits)};
    if (std::strcmp(suffix, kCopySuffix) == 0)
        parsed.complete = false;
    else if (std::strcmp(suffix, kCompleteSuffix) == 0)
        parsed.complete = true;
    else
        return std::nullopt;
    return parsed;
}

namespace {

enum class Match {
    None,
    Whole, // a copy of this very file
    Unsure // of the older naming, perhaps of this file, perhaps of another that had its numbers
};

// How the copy named `copy` belongs to the document of life `doc` whose
// resolved path hashes to `hash`. Where both tell their lives, a copy is of
// the same life, of the same inode, and on the same device or, where the
// device's number changed since (a disk mounted anew), under the same path.
// Where either cannot tell, the path, device and inode must all match.
Match matchOf(const CopyName& copy, const FileLife& doc, const QByteArray& hash) {
    if (copy.inode != hexDigits(doc.inode)) return Match::None;
    const bool device = copy.device == hexDigits(doc.device), path = copy.hash == hash;
    if (copy.life.isEmpty())
        return device && path ? Match::Whole : device || path ? Match::Unsure : Match::None;
    if (copy.life[0] != 'n' && doc.told())
        return copy.life == lifeDigits(doc) && (device || path) ? Match::Whole : Match::None;
    return device && path ? Match::Whole : Match::None;
}

// Whether a copy marked complete is of exactly the life `doc`.
bool completeOfLife(const CopyName& copy, const FileLife& doc, const QByteArray& hash) {
    return copy.complete && !copy.life.isEmpty() && copy.device == hexDigits(doc.device) &&
           copy.inode == hexDigits(doc.inode) && copy.life == lifeDigits(doc) &&
           (doc.told() || copy.hash == hash);
}

// A copy counts when it is a lone regular file that the saver or the
// document's owner left: never by its group, which a setgid shared folder
// gives whatever anyone writes there.
bool counts(const struct stat& copy, const struct stat& doc) {
    return S_ISREG(copy.st_mode) && copy.st_nlink == 1 && !sameFile(copy, doc) &&
           (copy.st_uid == ::geteuid() || copy.st_uid == doc.st_uid);
}

// Calls `take` with each name in `folder`; 0, or the error that stopped the
// listing.
int listFolder(const QByteArray& folder, const std::function<void(const char*)>& take) {
    if (const int injected = saveTestHooks().listingError) return injected;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return errno;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        take(entry->d_name);
    }
    ::closedir(dir);
    return error;
}

struct Found {
    QByteArray name;
    CopyName parsed;
    struct stat st;
};

// The kept copies that belong to the document `doc` (life `life`) at
// `target`, in the order of copyFolders: those of this file, and those of
// the older naming that cannot be told. Where a folder cannot be listed,
// the names this life gives there are looked at, and `failure` says why
// the look is not whole.
struct Listing {
    QList<Found> whole;
    QList<Found> unsure;
    QString failure;
};

Listing copiesOf(const QByteArray& target, const struct stat& doc, const FileLife& life) {
    const QByteArray resolved = resolvedPath(target);
    const QByteArray hash = pathHash(resolved);
    Listing listing;
    for (const QByteArray& folder : copyFolders(resolved)) {
        QSet<QByteArray> seen;
        const auto take = [&](const char* fileName) {
            const std::optional<CopyName> parsed = parseCopyName(fileName);
            if (!parsed) return;
            const Match match = matchOf(*parsed, life, hash);
            if (match == Match::None) return;
            const QByteArray name = folder + '/' + fileName;
            if (seen.contains(name)) return;
            seen.insert(name);
            Found found{name, *parsed, {}};
            if (::lstat(name.constData(), &found.st) != 0 || !counts(found.st, doc)) return;
            (match == Match::Whole ? listing.whole : listing.unsure).append(found);
        };
        const int error = listFolder(folder, take);
        if (error == 0 || error == ENOENT || error == ENOTDIR) continue;
        // A folder that may be passed but not listed, or whose listing
        // failed: the names this file's copies have while it keeps this name.
        for (int place = 0; place < kPlaces; ++place) {
            const QByteArray name = copyFileName(life, hash, place);
            take(name.constData());
            take(withSuffix(name, kCompleteSuffix).constData());
        }
        take(olderCopyFileName(life, hash).constData());
        if (listing.failure.isEmpty())
            listing.failure = QStringLiteral("the folder \"%1\" could not be listed: %2")
                                  .arg(decodeFileName(folder), systemReason(error));
    }
    return listing;
}

// Whether `name`, seen as `st`, is still the copy `offered` was: its
// numbers, and its life where the open could read it.
bool stillOffered(const QByteArray& name, const struct stat& st, const OfferedCopy& offered) {
    if (quint64(st.st_dev) != offered.device || quint64(st.st_ino) != offered.inode) return false;
    if (offered.life.isEmpty()) return true;
    const std::optional<FileLife> life = lifeAt(name);
    return life && lifeDigits(*life) == offered.life;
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

// Gives the temporary file `from` the name `to` unless `to` is taken.
bool placeWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot rename so: a second name, then the first goes.
    if (::link(from.constData(), to.constData()) != 0) return false;
    ::unlink(from.constData());
    return true;
}

// Copies the open document `fd` to a new file in the copy's folder, which is
// only then given the copy's name, at the first free place: a kill meanwhile
// leaves a temporary file the next save sweeps, never a part taken for a
// whole, and no other copy is ever written over.
bool keepCopy(int fd, const QByteArray& target, const struct stat& doc, const FileLife& life,
              KeptCopy& kept, QString& why) {
    const QByteArray data = dataFolder();
    const QByteArray resolved = resolvedPath(target);
    const QByteArray hash = pathHash(resolved);
    // The first folder's reason is the one to give: the second is a fallback.
    QString first;
    QStringList tried;
    for (const QByteArray& folder : copyFolders(resolved)) {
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
            if (!nameTemporary(copy, folder)) {
                reason = systemReason(errno);
            } else {
                step("renaming");
                int code = EEXIST;
                for (int place = 0; place < kPlaces && code == EEXIST; ++place) {
                    const QByteArray name = folder + '/' + copyFileName(life, hash, place);
                    if (placeWithoutReplacing(copy.name, name)) {
                        syncFolder(folder);
                        kept = {copy.fd, name};
                        return true;
                    }
                    code = errno;
                }
                reason = code == EEXIST
                             ? QStringLiteral("Copies that earlier saves of this file kept fill "
                                              "every place for one in \"%1\"; opening the file "
                                              "offers them")
                                   .arg(decodeFileName(folder))
                             : systemReason(code);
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

// Renames the kept copy `to`, while its name is still this save's copy: over
// a complete copy of this life, but never over one still to be offered.
bool renameCopy(KeptCopy& kept, const QByteArray& to) {
    if (!stillNamed(kept)) return false;
    if (to.endsWith(kCopySuffix) ? !placeWithoutReplacing(kept.name, to)
                                 : ::rename(kept.name.constData(), to.constData()) != 0)
        return false;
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

// Closes the rewritten document; the test hook stands for a network file
// system that reports a failed writing only here.
int closeDocument(int fd) {
    const int closed = ::close(fd);
    if (closed != 0 || !saveTestHooks().failClose) return closed;
    errno = EIO;
    return -1;
}

} // namespace

bool saveInPlace(const QByteArray& target, const struct stat& old, const FileLife& life,
                 const Producer& produce, QByteArray& keptName, QString& why) {
    const int fd =
        ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = systemReason(errno);
        return false;
    }
    // Made something else, or another file, since the save looked at it.
    struct stat doc {};
    if (::fstat(fd, &doc) != 0 || !S_ISREG(doc.st_mode) || !sameFile(doc, old) ||
        lifeOf(fd) != life) {
        why = QStringLiteral("The file changed while it was being saved.");
        ::close(fd);
        return false;
    }
    step("opened");
    KeptCopy kept;
    if (!keepCopy(fd, target, doc, life, kept, why)) {
        ::close(fd);
        return false;
    }
    step("copy kept");
    bool written = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
    if (!written) why = systemReason(errno);
    step("emptied");
    // What the finished document is, counted as it goes out.
    RecordHash hash;
    qint64 size = 0;
    const Producer counted = [&](const PieceSink& sink) {
        return produce([&](QByteArrayView piece) {
            if (!sink(piece)) return false;
            hash.add(piece);
            size += piece.size();
            return true;
        });
    };
    // Once the new contents are whole and synced, the copy records what they
    // are, then is marked complete: a kill from there on leaves the document
    // as the user saved it, and the next open asks nothing. Where the copy
    // can take no record, only the mark tells.
    bool marked = false;
    written =
        written && writeProduced(fd, counted, why, [&] {
            const QByteArray record = recordOf(size, hash);
            ::fsetxattr(kept.fd, kRecordAttribute, record.constData(), size_t(record.size()), 0);
            step("recorded");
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
        ::fremovexattr(kept.fd, kRecordAttribute);
        if (marked) renameCopy(kept, withSuffix(kept.name, kCopySuffix));
        why += whereTheCopyIs(kept);
        ::close(kept.fd);
        return false;
    }
    step("closed");
    // The caller removes the copy, with those an earlier save left that may go.
    if (stillNamed(kept)) keptName = kept.name;
    ::close(kept.fd);
    return true;
}

QList<QByteArray> copiesThatMayGo(const QByteArray& target, const struct stat& doc,
                                  const FileLife& life) {
    const QByteArray hash = pathHash(resolvedPath(target));
    DocumentNow now(target, doc);
    QList<QByteArray> names;
    for (const Found& found : copiesOf(target, doc, life).whole) {
        // A copy of this life whose contents the document holds as it is
        // loses nothing: a save killed before it emptied the document, or
        // once it had written it whole.
        const bool redundant = !found.parsed.complete && !found.parsed.life.isEmpty() &&
                               found.parsed.life == lifeDigits(life) &&
                               (!contentsDiffer(found.name, target) || now.recordedBy(found.name));
        if (redundant || completeOfLife(found.parsed, life, hash)) names << found.name;
    }
    return names;
}

void removeKeptCopies(const QByteArray& target, const struct stat& doc, const FileLife& life,
                      const QList<QByteArray>& mayGo, const QByteArray& kept,
                      const OfferedCopy* answered) {
    QList<QByteArray> names = mayGo;
    if (!kept.isEmpty()) names << kept;
    if (answered && answered->taken && !answered->path.isEmpty()) {
        // Only the copy the user took, and only while it is still the file
        // that was offered, and a copy of this very life in one of its
        // folders: another program's save may have left a new one under
        // that name since.
        const QByteArray name = encodeFileName(answered->path);
        const QByteArray resolved = resolvedPath(target);
        const std::optional<CopyName> parsed = parseCopyName(name.mid(name.lastIndexOf('/') + 1));
        struct stat st {};
        if (parsed && copyFolders(resolved).contains(folderOf(name)) &&
            matchOf(*parsed, life, pathHash(resolved)) == Match::Whole &&
            ::lstat(name.constData(), &st) == 0 && stillOffered(name, st, *answered) &&
            counts(st, doc))
            names << name;
    }
    for (const QByteArray& name : names)
        ::unlink(name.constData());
}

} // namespace vorn::save

namespace vorn {

KeptCopyCheck checkKeptCopies(const QString& path) {
    QString ignored;
    const std::optional<QByteArray> target = save::resolveTarget(encodeFileName(path), ignored);
    struct stat doc {};
    if (!target || ::lstat(target->constData(), &doc) != 0 || !S_ISREG(doc.st_mode)) return {};
    // A life that cannot be read hides no copy: the copies are looked for
    // as for a file that tells none, by its path, device and inode.
    std::optional<save::FileLife> life;
    int lifeError = std::exchange(saveTestHooks().lifeError, 0);
    if (lifeError == 0) {
        life = save::lifeAt(*target);
        if (!life) lifeError = errno;
    }
    if (!life) life = save::FileLife{quint64(doc.st_dev), quint64(doc.st_ino)};
    const save::Listing listing = save::copiesOf(*target, doc, *life);
    KeptCopyCheck check;
    save::DocumentNow now(*target, doc);
    // The newest: the document as it was just before the last save that
    // was killed. The older ones stay, offered once it is answered.
    const save::Found* offered = nullptr;
    for (const save::Found& found : listing.whole) {
        if (found.parsed.complete || !save::contentsDiffer(found.name, *target) ||
            now.recordedBy(found.name))
            continue;
        const auto newer = [](const struct stat& a, const struct stat& b) {
            return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                        : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
        };
        if (!offered || newer(found.st, offered->st)) offered = &found;
    }
    if (offered) {
        const std::optional<save::FileLife> copyLife = save::lifeAt(offered->name);
        check.copy = {decodeFileName(offered->name), quint64(offered->st.st_dev),
                      quint64(offered->st.st_ino),
                      copyLife ? save::lifeDigits(*copyLife) : QByteArray()};
    } else if (lifeError != 0) {
        check.failure = QStringLiteral("the file \"%1\" could not be looked at: %2")
                            .arg(decodeFileName(*target), save::systemReason(lifeError));
    } else {
        check.failure = listing.failure;
    }
    for (const save::Found& found : listing.unsure)
        if (!found.parsed.complete && save::contentsDiffer(found.name, *target))
            check.unsure << decodeFileName(found.name);
    return check;
}

QString interruptedSaveCopy(const QString& path) {
    return checkKeptCopies(path).copy.path;
}

QString keptCopyNotice(const QString& fileName, const KeptCopyCheck& check) {
    QStringList said;
    if (!check.failure.isEmpty())
        said << QStringLiteral("Whether a save of \"%1\" was interrupted, leaving a whole copy "
                               "of the document, could not be checked: %2.")
                    .arg(fileName, check.failure);
    for (const QString& copy : check.unsure)
        said << QStringLiteral("An interrupted save of an older version of this program kept a "
                               "copy in \"%1\" of a file that had the numbers of \"%2\" then. "
                               "It is not offered: it cannot be told whether it is of this "
                               "document or of another file that had them before.")
                    .arg(copy, fileName);
    return said.join(QStringLiteral("\r\n\r\n"));
}

QString interruptedSaveQuestion(const QString& fileName, const QString& copy) {
    return QStringLiteral("The last save of \"%1\" was interrupted.\r\nA whole copy of the "
                          "document from before that save is in \"%2\".\r\n\r\nOpen that copy?")
        .arg(fileName, copy);
}

QString deleteKeptCopyQuestion(const QString& fileName, const QString& copy) {
    return QStringLiteral("Delete the kept copy \"%1\"?\r\nIt holds \"%2\" as it was before "
                          "the interrupted save. No keeps it where it is.")
        .arg(copy, fileName);
}

QString deleteKeptCopy(const OfferedCopy& copy) {
    const QByteArray name = encodeFileName(copy.path);
    struct stat st {};
    QString why;
    if (::lstat(name.constData(), &st) != 0) {
        // Gone already: as the user asked.
        if (errno == ENOENT) return {};
        why = save::systemReason(errno);
    } else if (!S_ISREG(st.st_mode) || !save::stillOffered(name, st, copy)) {
        why = QStringLiteral("it is no longer the file that was offered");
    } else if (::unlink(name.constData()) != 0) {
        why = save::systemReason(errno);
    } else {
        save::syncFolder(save::folderOf(name));
        return {};
    }
    return QStringLiteral("The kept copy \"%1\" was not deleted: %2.").arg(copy.path, why);
}

} // namespace vorn
