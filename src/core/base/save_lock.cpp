// The lock of a file's saves. Two locks, both fcntl write locks: a private
// one in a file of this user's alone, so that this user's saves of a file
// always exclude each other, and a shared one where the saves of every user
// who may write the file meet. A write lock needs the file open for
// writing, and the shared lock file lets only the document's writers open
// it so, no one read it: whoever holds it may write the document, and
// nothing needs judging from what the system says of its holder. Holders
// are named from the lock itself (F_GETLK), in a time that no other user's
// locks on other files change.
#include "core/base/file_name.h"
#include "core/base/limits.h"
#include "core/base/save_road.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vorn::save {

namespace {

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

QString userName(uid_t uid) {
    const std::optional<UserEntry> user = userEntry(uid);
    return user ? QString::fromLocal8Bit(user->name) : QString::number(uid);
}

// ---- who may write the document --------------------------------------------------

// Whom a user acts as on a file, by the user database.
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

// An access list as the system stores it (attribute system.posix_acl_access):
// version 2, then entries of a tag, a permission and an id, little-endian.
constexpr const char* kAccessList = "system.posix_acl_access";
constexpr quint16 kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10,
                  kOther = 0x20, kWrite = 02;
constexpr quint32 kVersion = 2, kNoId = 0xffffffff;

struct AclEntry {
    quint16 tag = 0;
    quint16 permission = 0;
    quint32 id = kNoId;
    friend bool operator==(const AclEntry&, const AclEntry&) = default;
};

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Nullopt for no list, or for bytes that are not one.
std::optional<QList<AclEntry>> parseAccessList(const QByteArray& bytes) {
    if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || littleEndian(bytes, 0, 4) != kVersion)
        return std::nullopt;
    QList<AclEntry> entries;
    for (qsizetype at = 4; at < bytes.size(); at += 8)
        entries << AclEntry{quint16(littleEndian(bytes, at, 2)),
                            quint16(littleEndian(bytes, at + 2, 2)),
                            littleEndian(bytes, at + 4, 4)};
    return entries;
}

QByteArray accessListBytes(const QList<AclEntry>& entries) {
    QByteArray bytes;
    const auto put = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char(value >> (8 * i)));
    };
    put(kVersion, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.permission, 2);
        put(e.id, 4);
    }
    return bytes;
}

// The attribute's bytes, by path (not followed) or of an open file; empty
// where there is none.
QByteArray accessListOf(const QByteArray& path, int fd = -1) {
    QByteArray bytes(1024, '\0');
    for (;;) {
        const ssize_t n = fd >= 0 ? ::fgetxattr(fd, kAccessList, bytes.data(), size_t(bytes.size()))
                                  : ::lgetxattr(path.constData(), kAccessList, bytes.data(),
                                                size_t(bytes.size()));
        if (n >= 0) return bytes.left(n);
        if (errno != ERANGE || bytes.size() > (1 << 20)) return {};
        bytes.resize(bytes.size() * 4);
    }
}

// What the document's mode and access list (`acl`, empty where it has
// none) give each class of user: the owner, named users, the owning group,
// named groups, everyone else; the named and group entries by the mask.
struct Access {
    quint16 owner = 0, group = 0, other = 0;
    std::map<quint32, quint16> users, groups;
};

Access accessOf(const struct stat& doc, const QByteArray& acl) {
    Access a;
    const std::optional<QList<AclEntry>> entries = parseAccessList(acl);
    if (!entries) {
        a.owner = (doc.st_mode >> 6) & 07;
        a.group = (doc.st_mode >> 3) & 07;
        a.other = doc.st_mode & 07;
        return a;
    }
    quint16 mask = 07;
    for (const AclEntry& e : *entries)
        if (e.tag == kMask) mask = e.permission;
    for (const AclEntry& e : *entries) {
        switch (e.tag) {
        case kUserObj:
            a.owner = e.permission;
            break;
        case kUser:
            a.users[e.id] = e.permission & mask;
            break;
        case kGroupObj:
            a.group = e.permission & mask;
            break;
        case kGroup:
            a.groups[e.id] = e.permission & mask;
            break;
        case kOther:
            a.other = e.permission;
            break;
        default:
            break;
        }
    }
    return a;
}

// Whether `who` may write the document `doc`, whose access list is `acl`,
// as the system decides: root, this user and its owner (who may give itself
// the right) always; then the named user's entry, then the groups', then
// everyone else's.
bool mayWrite(const Credentials& who, const struct stat& doc, const QByteArray& acl) {
    if (who.uid == 0 || who.uid == ::geteuid() || who.uid == doc.st_uid) return true;
    const Access a = accessOf(doc, acl);
    if (const auto named = a.users.find(who.uid); named != a.users.end())
        return named->second & kWrite;
    const auto inGroup = [&](quint32 group) {
        return who.gid == group || who.groups.contains(gid_t(group));
    };
    bool inAGroup = inGroup(doc.st_gid);
    bool granted = inAGroup && (a.group & kWrite);
    for (const auto& [group, permission] : a.groups)
        if (inGroup(group)) {
            inAGroup = true;
            granted = granted || (permission & kWrite);
        }
    return inAGroup ? granted : bool(a.other & kWrite);
}

// ---- the shared lock file --------------------------------------------------------

// What a shared lock of saves of `doc` (access list `acl`), owned by `maker`
// in the group `group`, lets each user do: write, never read, and write
// only where the document lets that user write. The document's owner and
// its named users, groups and everyone else keep their right to write in
// the lock's own list; the owning group's, where the lock could not be
// given the document's group, stands as a named group. `entries` is empty
// where the mode says it all.
struct LockAccess {
    mode_t mode = 0200;
    QList<AclEntry> entries;
};

LockAccess lockAccess(const struct stat& doc, const QByteArray& acl, uid_t maker, gid_t group) {
    const Access a = accessOf(doc, acl);
    const auto write = [](quint16 permission) { return quint16(permission & kWrite); };
    std::map<quint32, quint16> users, groups;
    for (const auto& [user, permission] : a.users)
        if (user != maker) users[user] = write(permission);
    if (doc.st_uid != maker) users[doc.st_uid] = kWrite;
    for (const auto& [id, permission] : a.groups)
        groups[id] = write(permission);
    quint16 owningGroup = 0;
    if (group == doc.st_gid)
        owningGroup = write(a.group);
    else
        groups[doc.st_gid] |= write(a.group);
    LockAccess lock;
    const quint16 other = write(a.other);
    if (users.empty() && groups.empty()) {
        lock.mode = mode_t(0200 | owningGroup << 3 | other);
        return lock;
    }
    lock.mode = mode_t(0200 | kWrite << 3 | other);
    lock.entries << AclEntry{kUserObj, kWrite};
    for (const auto& [user, permission] : users)
        lock.entries << AclEntry{kUser, permission, user};
    lock.entries << AclEntry{kGroupObj, owningGroup};
    for (const auto& [id, permission] : groups)
        lock.entries << AclEntry{kGroup, permission, id};
    lock.entries << AclEntry{kMask, kWrite} << AclEntry{kOther, other};
    return lock;
}

// Gives the new lock file `fd` what lockAccess says; where its file system
// takes no access lists, its maker alone may open it.
void shapeLock(int fd, const struct stat& doc, const QByteArray& acl) {
    // The document's group where this user may give it, else the maker's.
    [[maybe_unused]] const int regrouped = ::fchown(fd, uid_t(-1), doc.st_gid);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    const LockAccess lock = lockAccess(doc, acl, st.st_uid, st.st_gid);
    if (!lock.entries.isEmpty()) {
        const QByteArray bytes = accessListBytes(lock.entries);
        if (::fsetxattr(fd, kAccessList, bytes.constData(), size_t(bytes.size()), 0) == 0) return;
    }
    // A list the folder's default gave it goes too.
    ::fremovexattr(fd, kAccessList);
    ::fchmod(fd, lock.entries.isEmpty() ? lock.mode : 0200);
}

// Whether the shared lock file `fd`, seen as `st`, lets no one open it but
// those who may write the document: it is shaped as its maker would have
// shaped it for the document as it is now (or, with no list, as its maker's
// alone), and its maker may write the document.
bool onlyWritersOpen(int fd, const struct stat& st, const struct stat& doc, const QByteArray& acl) {
    const LockAccess want = lockAccess(doc, acl, st.st_uid, st.st_gid);
    const mode_t mode = st.st_mode & 07777;
    const std::optional<QList<AclEntry>> has = parseAccessList(accessListOf({}, fd));
    const bool shaped = has ? (*has == want.entries && mode == want.mode)
                            : mode == (want.entries.isEmpty() ? want.mode : 0200);
    if (!shaped) return false;
    const uid_t maker = st.st_uid;
    return mayWrite(maker == 0 || maker == ::geteuid() || maker == doc.st_uid
                        ? Credentials{maker, gid_t(-1), {}}
                        : ofUser(maker),
                    doc, acl);
}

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

// ---- taking a lock ----------------------------------------------------------------

// A process that holds a lock: its number, its name and its user, as far as
// the system shows them.
struct Holder {
    pid_t pid = 0;
    QString name;
    uid_t uid = 0;
};

// The process `pid` as /proc shows it (a few lines from its start); nullopt
// where it is hidden or gone.
std::optional<Holder> holderOf(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/status";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QByteArray status(int(kMaxProcessStatusBytes), '\0');
    ssize_t n = 0;
    do
        n = ::read(fd, status.data(), size_t(status.size()));
    while (n < 0 && errno == EINTR);
    ::close(fd);
    status.truncate(n > 0 ? int(n) : 0);
    Holder holder;
    holder.pid = pid;
    bool uid = false;
    for (const QByteArray& line : status.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray key = line.left(colon);
        if (key == "Name") holder.name = QString::fromUtf8(line.mid(colon + 1).trimmed());
        // Real, effective, saved and file system ids: the effective acts.
        if (const QList<QByteArray> ids = line.mid(colon + 1).simplified().split(' ');
            key == "Uid" && ids.size() >= 2)
            holder.uid = uid_t(ids[1].toUInt(&uid));
    }
    if (!uid) return std::nullopt;
    return holder;
}

QString underWay(const std::optional<Holder>& holder) {
    const QString what = QStringLiteral("wait for it to end and save again, or save under another "
                                        "name with File > Save As.");
    if (!holder) return QStringLiteral("Another save of this file is under way: %1").arg(what);
    return QStringLiteral("Another save of this file is under way, by the user \"%1\" (process "
                          "%2, \"%3\"): %4")
        .arg(userName(holder->uid), QString::number(holder->pid), holder->name, what);
}

enum class Outcome {
    Taken, // held now
    Held,  // another holds it: `holder`, where the system names it
    Failed // not made, not taken or not one that counts
};
struct Attempt {
    Outcome outcome = Outcome::Failed;
    int code = 0;
    std::optional<Holder> holder = std::nullopt;
};

// Write-locks `length` bytes of `fd` from `start` (0: to the end).
Attempt lockRange(int fd, off_t start, off_t length, int injected) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = start;
        range.l_len = length;
        const int code = injected ? injected : ::fcntl(fd, F_SETLK, &range) == 0 ? 0 : errno;
        if (code == 0) return {Outcome::Taken};
        if (code == EINTR) continue;
        if (code != EAGAIN && code != EACCES) return {Outcome::Failed, code};
        if (::fcntl(fd, F_GETLK, &range) != 0) return {Outcome::Held};
        // Let go meanwhile: try again.
        if (range.l_type == F_UNLCK) continue;
        return {Outcome::Held, code, holderOf(range.l_pid)};
    }
    return {Outcome::Failed, EAGAIN};
}

// Opens the shared lock file `name` for writing, made where there is none,
// and locks it whole. Only a file that only the document's writers may open
// counts; this user's own that does not (a killed save's, or one shaped for
// the document as it was) is made again.
Attempt lockShared(const QByteArray& name, const struct stat& doc, const QByteArray& acl,
                   int& lockFd) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Opened, not created, where it is: in a shared sticky folder the
        // system refuses to create over another user's file, and a link is
        // never followed. Never blocked by a pipe.
        int fd =
            ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        bool made = false;
        if (fd < 0 && errno == ENOENT) {
            if (const int injected = saveTestHooks().sharedLockError) {
                errno = injected;
            } else {
                // No one may open it until it is shaped.
                fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0);
                if (fd >= 0) shapeLock(fd, doc, acl);
            }
            if (fd < 0 && errno == EEXIST) continue;
            made = fd >= 0;
        }
        const auto remakeOwn = [&] {
            struct stat named {};
            return ::lstat(name.constData(), &named) == 0 && named.st_uid == ::geteuid() &&
                   ::unlink(name.constData()) == 0;
        };
        if (fd < 0) {
            const int code = errno;
            if ((code == EACCES || code == EPERM) && remakeOwn()) continue;
            return {Outcome::Failed, code};
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !onlyWritersOpen(fd, st, doc, acl)) {
            ::close(fd);
            if (remakeOwn()) continue;
            return {Outcome::Failed};
        }
        step("lock opened");
        Attempt a = lockRange(fd, 0, 0, saveTestHooks().sharedTakeError);
        if (a.outcome != Outcome::Taken) {
            if (a.outcome != Outcome::Held && made) removeOwnLock(name, fd);
            ::close(fd);
            return a;
        }
        // Its holder may have taken the name away before letting it go.
        struct stat named {};
        if (::lstat(name.constData(), &named) == 0 && sameFile(st, named)) {
            lockFd = fd;
            return a;
        }
        ::close(fd);
    }
    return {Outcome::Failed, EAGAIN};
}

// Where this user's private locks are: one file in the data folder of the
// home that the user database gives this user's number, whatever the
// session's environment (a runtime folder, HOME, su, sudo, cron) says; empty
// where there is no such home of this user's.
QByteArray privateLockFile() {
    QByteArray home;
    if (const QByteArray& test = saveLockFolders().own; !test.isEmpty()) {
        home = test + '/' + QByteArray::number(::geteuid());
        ::mkdir(home.constData(), 0700);
    } else if (const std::optional<UserEntry> me = userEntry(::geteuid())) {
        home = me->home;
    }
    if (!home.startsWith('/')) return {};
    QByteArray folder = home;
    for (const char* part : {"/.local", "/share", "/vorn"}) {
        folder += part;
        ::mkdir(folder.constData(), 0700);
    }
    return folder + "/saves.lock";
}

// What this process holds: the names of the locks of its saves under way
// (fcntl locks do not keep a process's own saves apart), and its private
// lock file, open for as long as it runs (closing any descriptor of a file
// lets go of every fcntl lock the process has on it).
struct ProcessLocks {
    std::mutex mutex;
    pid_t pid = 0; // a forked child holds none of its parent's
    QList<QByteArray> held;
    QByteArray privateName;
    int privateFd = -1;
};

ProcessLocks& processLocks() {
    static ProcessLocks locks;
    if (locks.pid != ::getpid()) {
        locks.pid = ::getpid();
        locks.held.clear();
    }
    return locks;
}

// The private lock file `name`, open; -1 where it cannot be made or is
// not this user's.
int privateLockFd(ProcessLocks& locks, const QByteArray& name) {
    struct stat named {};
    if (locks.privateFd >= 0 && locks.privateName == name &&
        ::lstat(name.constData(), &named) == 0) {
        struct stat opened {};
        if (::fstat(locks.privateFd, &opened) == 0 && sameFile(opened, named))
            return locks.privateFd;
    }
    // Another file: the one open goes once nothing holds a lock on it.
    if (locks.privateFd >= 0 && locks.held.size() <= 1) ::close(locks.privateFd);
    locks.privateFd = -1;
    if (const int injected = saveTestHooks().ownLockError) {
        errno = injected;
        return -1;
    }
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd < 0) return -1;
    // Only one the user made: another who may write the home could lock it.
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    locks.privateName = name;
    locks.privateFd = fd;
    return fd;
}

// Where in the private lock file the lock of `name` lies: one byte of its
// own, far enough apart that two names share one only by a 62-bit chance.
off_t privateOffset(const QByteArray& name) {
    quint64 hash = 14695981039346656037ull; // FNV-1a
    for (const char c : name)
        hash = (hash ^ quint8(c)) * 1099511628211ull;
    return off_t(hash >> 2);
}

} // namespace

SaveLock::~SaveLock() {
    if (sharedFd_ >= 0) {
        removeOwnLock(sharedName_, sharedFd_);
        ::close(sharedFd_);
    }
    ProcessLocks& locks = processLocks();
    const std::lock_guard guard(locks.mutex);
    if (ownFd_ >= 0) {
        struct flock range {};
        range.l_type = F_UNLCK;
        range.l_whence = SEEK_SET;
        range.l_start = privateOffset(name_);
        range.l_len = 1;
        ::fcntl(ownFd_, F_SETLK, &range);
    }
    if (!name_.isEmpty()) locks.held.removeOne(name_);
}

bool SaveLock::take(const FileLife& life, const QByteArray& target, const struct stat& doc,
                    QString& why) {
    const QByteArray name = "/.vorn-save-" + hexDigits(life.device) + '-' + hexDigits(life.inode) +
                            '-' + lifeDigits(life) + ".lock";
    {
        ProcessLocks& locks = processLocks();
        const std::lock_guard guard(locks.mutex);
        if (locks.held.contains(name)) {
            why = underWay(holderOf(::getpid()));
            return false;
        }
        locks.held << name;
        name_ = name;
        // This user's own first: no one else can open it. Where it cannot be
        // had (no home, a full disk before its first save), the shared lock
        // alone keeps saves apart.
        if (const QByteArray file = privateLockFile(); !file.isEmpty()) {
            if (const int fd = privateLockFd(locks, file); fd >= 0) {
                const Attempt mine =
                    lockRange(fd, privateOffset(name), 1, saveTestHooks().ownTakeError);
                if (mine.outcome == Outcome::Held) {
                    why = underWay(mine.holder);
                    return false;
                }
                if (mine.outcome == Outcome::Taken) ownFd_ = fd;
            }
        }
    }
    // Then where the saves of others who may write it meet. Anything else
    // at that name, or no room for it, leaves the save to the private lock.
    sharedName_ = sharedLockFolder() + name;
    const Attempt shared = lockShared(sharedName_, doc, accessListOf(target), sharedFd_);
    if (shared.outcome != Outcome::Held) return true;
    why = underWay(shared.holder);
    return false;
}

} // namespace vorn::save
