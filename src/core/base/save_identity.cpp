// One life of a file, and the lock its saves take. A device and inode
// number outlive the file they named: the next new file, or the first file
// of another disk mounted in the same place, may take them; the birth time
// (or the inode generation) tells the two apart.
#include "core/base/file_name.h"
#include "core/base/limits.h"
#include "core/base/save_road.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>
#include <utility>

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

// Folders every user of the machine reaches the same way, for the shared
// lock: the system's own for them first, where every user may write there
// (some systems keep it to root).
constexpr const char* kLockFolders[] = {"/run/lock", "/var/lock", "/tmp"};

QByteArray sharedLockFolder() {
    if (const QByteArray& test = saveLockFolders().shared; !test.isEmpty()) return test;
    for (const char* folder : kLockFolders) {
        struct stat st {};
        if (::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) &&
            (st.st_mode & (S_IWOTH | S_ISVTX)) == (S_IWOTH | S_ISVTX))
            return folder;
    }
    return "/tmp";
}

// A folder of this user's that no one else may write or even look into.
bool isOwnFolder(const QByteArray& folder) {
    struct stat st {};
    return ::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// A user as the user database has it; nullopt for one it does not know.
struct UserEntry {
    QByteArray name, home;
    gid_t group = 0;
};
std::optional<UserEntry> userEntry(uid_t uid) {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(hint > 0 ? int(hint) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), size_t(buffer.size()), &found) != 0 || !found)
        return std::nullopt;
    return UserEntry{entry.pw_name, entry.pw_dir, entry.pw_gid};
}

// Where this user's private locks go: the session's runtime folder where it
// is this user's alone, else a folder in the data folder of this user's home
// (as the user database has it: with HOME another user's, as under sudo,
// nothing is made in that user's home); empty where there is none.
QByteArray ownLockFolder() {
    QByteArray folder;
    if (const QByteArray& test = saveLockFolders().own; !test.isEmpty()) {
        folder = test + '/' + QByteArray::number(::geteuid());
    } else if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
               runtime.startsWith('/') && isOwnFolder(runtime)) {
        return runtime;
    } else {
        const auto ownHome = [](const QByteArray& dir) {
            struct stat home {};
            return dir.startsWith('/') && ::stat(dir.constData(), &home) == 0 &&
                   home.st_uid == ::geteuid();
        };
        const std::optional<UserEntry> me = userEntry(::geteuid());
        QByteArray dir = me ? me->home : QByteArray();
        // A user the database does not know (as in some containers) by HOME.
        if (!ownHome(dir)) dir = qgetenv("HOME");
        if (!ownHome(dir)) return {};
        const QByteArray data = dir + "/.local/share/vorn";
        QDir().mkpath(decodeFileName(data));
        folder = data + "/locks";
    }
    ::mkdir(folder.constData(), 0700);
    return folder;
}

QString userName(uid_t uid) {
    const std::optional<UserEntry> user = userEntry(uid);
    return user ? QString::fromLocal8Bit(user->name) : QString::number(uid);
}

// A file of the system's, read whole; nothing where it runs past `limit`.
QByteArray readSmall(const char* path, qint64 limit = kMaxLockTableBytes) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (bytes.size() + n > limit) {
            bytes.clear();
            break;
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

// Whom a process, or a user by the user database, acts as on a file.
struct Credentials {
    uid_t uid = 0;
    gid_t gid = gid_t(-1);
    QList<gid_t> groups;
};

Credentials ofUser(uid_t uid) {
    Credentials who;
    who.uid = uid;
    const std::optional<UserEntry> user = userEntry(uid);
    if (!user) return who;
    who.gid = user->group;
    int count = 32;
    who.groups.resize(count);
    if (::getgrouplist(user->name.constData(), user->group, who.groups.data(), &count) < 0) {
        who.groups.resize(count);
        if (::getgrouplist(user->name.constData(), user->group, who.groups.data(), &count) < 0)
            count = 0;
    }
    who.groups.resize(count);
    return who;
}

// A process that holds a lock: its number, its name and whom it acts as.
struct Holder {
    pid_t pid = 0;
    QString name;
    Credentials who;
};

// The process `pid` as /proc shows it; nullopt where it is hidden or gone.
std::optional<Holder> holderOf(pid_t pid) {
    const QByteArray status = readSmall(QByteArray("/proc/" + QByteArray::number(pid) + "/status"));
    Holder holder;
    holder.pid = pid;
    bool uid = false, gid = false;
    for (const QByteArray& line : status.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray key = line.left(colon);
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        // Real, effective, saved and file system ids: files see the effective.
        if (key == "Name") holder.name = QString::fromUtf8(line.mid(colon + 1).trimmed());
        if (key == "Uid" && fields.size() >= 2) holder.who.uid = uid_t(fields[1].toUInt(&uid));
        if (key == "Gid" && fields.size() >= 2) holder.who.gid = gid_t(fields[1].toUInt(&gid));
        if (key == "Groups")
            for (const QByteArray& group : fields)
                if (!group.isEmpty()) holder.who.groups << gid_t(group.toUInt());
    }
    if (!uid || !gid) return std::nullopt;
    return holder;
}

// The processes the system lists as holding a lock on the file `st`.
QList<pid_t> lockHolders(const struct stat& st) {
    QList<pid_t> pids;
    for (const QByteArray& line : readSmall("/proc/locks").split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:5678 0 EOF"; a waiter's line has "->".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] == "->") continue;
        const QList<QByteArray> file = fields[5].split(':');
        bool ok[4] = {};
        const pid_t pid = fields[4].toInt(&ok[0]);
        if (file.size() != 3 || file[0].toUInt(&ok[1], 16) != major(st.st_dev) ||
            file[1].toUInt(&ok[2], 16) != minor(st.st_dev) ||
            file[2].toULongLong(&ok[3]) != quint64(st.st_ino))
            continue;
        if (ok[0] && ok[1] && ok[2] && ok[3] && pid > 0 && !pids.contains(pid)) pids << pid;
    }
    return pids;
}

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Whether `who` may write the document `doc`, whose access list (the
// attribute's bytes) is `acl`, as the system decides: root, its owner
// (who may give itself the right), the named user's entry, then the
// groups', then everyone else's.
bool mayWrite(const Credentials& who, const struct stat& doc, const QByteArray& acl) {
    if (who.uid == 0 || who.uid == ::geteuid() || who.uid == doc.st_uid) return true;
    const auto inGroup = [&](quint32 group) {
        return who.gid == group || who.groups.contains(gid_t(group));
    };
    constexpr quint32 kVersion = 2, kUser = 0x02, kOwningGroup = 0x04, kGroup = 0x08, kMask = 0x10,
                      kOther = 0x20, kWrite = 0x02;
    const qsizetype entries = (acl.size() - 4) / 8;
    if (acl.size() < 4 || (acl.size() - 4) % 8 != 0 || littleEndian(acl, 0, 4) != kVersion) {
        if (inGroup(doc.st_gid)) return doc.st_mode & S_IWGRP;
        return doc.st_mode & S_IWOTH;
    }
    const auto tag = [&](qsizetype i) { return littleEndian(acl, 4 + 8 * i, 2); };
    const auto permission = [&](qsizetype i) { return littleEndian(acl, 6 + 8 * i, 2); };
    const auto id = [&](qsizetype i) { return littleEndian(acl, 8 + 8 * i, 4); };
    quint32 mask = 07, other = 0;
    for (qsizetype i = 0; i < entries; ++i) {
        if (tag(i) == kMask) mask = permission(i);
        if (tag(i) == kOther) other = permission(i);
    }
    for (qsizetype i = 0; i < entries; ++i)
        if (tag(i) == kUser && id(i) == who.uid) return permission(i) & mask & kWrite;
    bool inAGroup = false;
    for (qsizetype i = 0; i < entries; ++i) {
        const bool owning = tag(i) == kOwningGroup;
        if ((owning || tag(i) == kGroup) && inGroup(owning ? quint32(doc.st_gid) : id(i))) {
            if (permission(i) & mask & kWrite) return true;
            inAGroup = true;
        }
    }
    return !inAGroup && (other & kWrite);
}

QByteArray accessListOf(const QByteArray& target) {
    QByteArray acl(1024, '\0');
    for (;;) {
        const ssize_t n = ::lgetxattr(target.constData(), "system.posix_acl_access", acl.data(),
                                      size_t(acl.size()));
        if (n >= 0) return acl.left(n);
        if (errno != ERANGE || acl.size() > (1 << 20)) return {};
        acl.resize(acl.size() * 4);
    }
}

// Removes the lock file `name`, open as `fd`, where it is still that file
// and this user's: its maker takes the name away while still holding it, and
// one who opened it meanwhile sees, once it holds it, that the name is gone.
void removeOwnLock(const QByteArray& name, int fd) {
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && opened.st_uid == ::geteuid() &&
        ::lstat(name.constData(), &named) == 0 && sameFile(opened, named))
        ::unlink(name.constData());
}

enum class Outcome {
    Taken,    // held now, by `fd`
    Held,     // another holds it
    Unusable, // something at the name that does not count
    Failed    // not made or not taken, for the system's reason `code`
};
struct Attempt {
    Outcome outcome = Outcome::Failed;
    int fd = -1;
    int code = 0;
    struct stat st {};
};

// Opens the lock file `name`, made with `mode` where there is none, and
// locks it. Only a lone regular file that `counts` is used. `shared`: the
// name is in the shared folder.
Attempt lockAt(const QByteArray& name, mode_t mode, bool shared,
               const std::function<bool(const struct stat&)>& counts) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Attempt a;
        // Opened, not created, where it is: in a shared sticky folder the
        // system refuses to create over another user's file, and a link is
        // never followed. Read-only is enough to lock it; never blocked by
        // a pipe.
        a.fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        bool made = false;
        if (a.fd < 0 && errno == ENOENT) {
            if (const int injected = shared ? saveTestHooks().sharedLockError : 0)
                errno = injected;
            else
                a.fd = ::open(name.constData(),
                              O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (a.fd < 0 && errno == EEXIST) continue;
            // Beyond the umask: whoever saves the file next opens it to lock it.
            if (a.fd >= 0) ::fchmod(a.fd, mode);
            made = a.fd >= 0;
        }
        if (a.fd < 0) {
            a.code = errno;
            return a;
        }
        if (::fstat(a.fd, &a.st) != 0 || !S_ISREG(a.st.st_mode) || a.st.st_nlink != 1 ||
            !counts(a.st)) {
            ::close(a.fd);
            a.outcome = Outcome::Unusable;
            return a;
        }
        if (shared) step("lock opened");
        const int injected = shared ? saveTestHooks().sharedFlockError : 0;
        if (injected || ::flock(a.fd, LOCK_EX | LOCK_NB) != 0) {
            a.code = injected ? injected : errno;
            if (a.code == EWOULDBLOCK) {
                a.outcome = Outcome::Held;
            } else if (made) {
                removeOwnLock(name, a.fd);
            }
            ::close(a.fd);
            a.fd = -1;
            return a;
        }
        // Its holder may have taken the name away before letting it go.
        struct stat named {};
        if (::lstat(name.constData(), &named) == 0 && sameFile(a.st, named)) {
            a.outcome = Outcome::Taken;
            return a;
        }
        ::close(a.fd);
    }
    return {Outcome::Failed, -1, EAGAIN, {}};
}

QString underWay(const std::optional<Holder>& holder) {
    const QString what = QStringLiteral("wait for it to end and save again, or save under another "
                                        "name with File > Save As.");
    if (!holder) return QStringLiteral("Another save of this file is under way: %1").arg(what);
    return QStringLiteral("Another save of this file is under way, by the user \"%1\" (process "
                          "%2, \"%3\"): %4")
        .arg(userName(holder->who.uid), QString::number(holder->pid), holder->name, what);
}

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

SaveLock::~SaveLock() {
    for (const auto& [fd, name] :
         {std::pair{sharedFd_, sharedName_}, std::pair{ownFd_, ownName_}}) {
        if (fd < 0) continue;
        removeOwnLock(name, fd);
        ::close(fd);
    }
}

bool SaveLock::take(const FileLife& life, const QByteArray& target, const struct stat& doc,
                    QString& why) {
    const QByteArray name = "/.vorn-save-" + hexDigits(life.device) + '-' + hexDigits(life.inode) +
                            '-' + lifeDigits(life) + ".lock";
    // This user's own first: no one else can put anything in its way. A
    // user with no folder of its own for it (no runtime folder, no home)
    // has the shared lock alone.
    if (const QByteArray own = ownLockFolder(); isOwnFolder(own)) {
        ownName_ = own + name;
        const Attempt mine = lockAt(ownName_, 0600, false,
                                    [](const struct stat& st) { return st.st_uid == ::geteuid(); });
        if (mine.outcome == Outcome::Held) {
            std::optional<Holder> holder;
            for (const pid_t pid : lockHolders(mine.st))
                if ((holder = holderOf(pid))) break;
            why = underWay(holder);
            return false;
        }
        if (mine.outcome != Outcome::Taken) {
            why = QStringLiteral("%1: the lock that keeps this user's saves of a file apart "
                                 "cannot be taken in \"%2\"; nothing was written.")
                      .arg(systemReason(mine.outcome == Outcome::Unusable ? EEXIST : mine.code),
                           decodeFileName(own));
            return false;
        }
        ownFd_ = mine.fd;
    }

    // Then where other users' saves of it meet. The access list is read
    // only when another user's part is to be told.
    std::optional<QByteArray> acl;
    const auto writer = [&](const Credentials& who) {
        if (who.uid != 0 && who.uid != ::geteuid() && who.uid != doc.st_uid && !acl)
            acl = accessListOf(target);
        return mayWrite(who, doc, acl.value_or(QByteArray()));
    };
    sharedName_ = sharedLockFolder() + name;
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Attempt shared = lockAt(sharedName_, 0444, true, [&](const struct stat& st) {
            const uid_t maker = st.st_uid;
            return writer(maker == 0 || maker == ::geteuid() || maker == doc.st_uid
                              ? Credentials{maker, gid_t(-1), {}}
                              : ofUser(maker));
        });
        if (shared.outcome == Outcome::Taken) {
            sharedFd_ = shared.fd;
            return true;
        }
        // Anything else there, or no room for it: no meeting place, and the
        // private lock alone keeps this user's saves apart.
        if (shared.outcome != Outcome::Held) return true;
        // Held: only by a save of one who may write the document, where the
        // system shows who holds it.
        const QList<pid_t> pids = lockHolders(shared.st);
        for (const pid_t pid : pids)
            if (const std::optional<Holder> holder = holderOf(pid); holder && writer(holder->who)) {
                why = underWay(holder);
                return false;
            }
        if (!pids.isEmpty()) return true;
        // Let go meanwhile: try again.
    }
    return true;
}

} // namespace vorn::save
