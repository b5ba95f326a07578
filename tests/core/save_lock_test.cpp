// The lock of a file's saves: no one who may not write the document can
// stop its saves, by a lock or by anything at the lock's name; saves of
// those who may write it still exclude each other, and the refused one says
// who holds it and what to do.
#include "core/base/save_file.h"

#include "as_user.h"
#include "core/base/save_road.h"
#include "killed_save.h"
#include "test_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace vorn;

namespace {

constexpr uid_t kUser = 4343, kNobody = 65534;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Lock folders of the test's own, shared and private, as the machine's are:
// sticky, every user may write them.
struct LockFolders {
    LockFolders() : saved_(saveLockFolders()) {
        EXPECT_EQ(::chmod(encoded(top_.path()).constData(), 0755), 0);
        for (const QString& folder : {shared(), own()}) {
            EXPECT_TRUE(QDir().mkdir(folder));
            EXPECT_EQ(::chmod(encoded(folder).constData(), 01777), 0);
        }
        saveLockFolders() = {encoded(shared()), encoded(own())};
    }
    ~LockFolders() {
        saveLockFolders() = saved_;
        saveTestHooks() = {};
    }
    LockFolders(const LockFolders&) = delete;
    LockFolders& operator=(const LockFolders&) = delete;
    QString shared() const { return top_.filePath("shared"); }
    QString own() const { return top_.filePath("own"); }
    // What the user's private lock folder holds: the one file of the user's
    // private locks, made once, at most.
    QStringList ownOf(uid_t uid) const {
        const QStringList held =
            entriesOf(own() + '/' + QString::number(uid) + "/.local/share/vorn");
        return held == QStringList{"saves.lock"} ? QStringList() : held;
    }
    // The name of the shared lock of saves of the file at `path`, as
    // anyone who can look at that file can tell it.
    QByteArray lockOf(const QString& path) const {
        const std::optional<save::FileLife> life = save::lifeAt(encoded(path));
        EXPECT_TRUE(life);
        if (!life) return {};
        const auto hex = [](quint64 value, int digits) {
            return QByteArray::number(value, 16).rightJustified(digits, '0');
        };
        return encoded(shared()) + "/.vorn-save-" + hex(life->device, 16) + '-' +
               hex(life->inode, 16) + '-' + life->kind + hex(life->high, 16) + hex(life->low, 8) +
               ".lock";
    }

private:
    QTemporaryDir top_;
    SaveLockFolders saved_;
};

// A document of `owner`'s, "old", in a folder of that user's that everyone
// may read (0755); with a second name where it is saved in place.
struct Document {
    Document(uid_t owner, bool inPlace, mode_t mode = 0644, gid_t group = gid_t(-1)) {
        const QByteArray folder = encoded(dir.path());
        test::writeFile(path, "old");
        if (inPlace) {
            EXPECT_EQ(
                ::link(encoded(path).constData(), encoded(dir.filePath("other.vnt")).constData()),
                0);
        }
        EXPECT_EQ(::chmod(folder.constData(), 0755), 0);
        if (owner != ::geteuid()) {
            EXPECT_EQ(::chown(folder.constData(), owner, owner), 0);
        }
        if (owner != ::geteuid() || group != gid_t(-1)) {
            EXPECT_EQ(::chown(encoded(path).constData(), owner, group != gid_t(-1) ? group : owner),
                      0);
        }
        EXPECT_EQ(::chmod(encoded(path).constData(), mode), 0);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
};

// Runs body as `uid` (in its own group, none other): here where that is
// this process's user, else in a forked child. False where it failed.
bool runAs(uid_t uid, const std::function<void()>& body) {
    // Only the body's own failures count, not the test's before it (which a
    // child inherits).
    const auto failures = [] {
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int count = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            count += result->GetTestPartResult(i).failed();
        return count;
    };
    const int before = failures();
    if (uid == ::geteuid()) {
        body();
        return failures() == before;
    }
    return test::asUser(uid, uid, {}, [&] {
               body();
               return failures() > before ? 1 : 0;
           }) == 0;
}

// A process of another user that acts and then stays, holding what it
// holds, until it is let go.
class Neighbour {
public:
    // `savedRoot`: it may take root's identity back, as a set-user-ID
    // program run by that user does.
    Neighbour(uid_t uid, const QList<gid_t>& groups, const std::function<bool()>& act,
              bool savedRoot = false) {
        EXPECT_EQ(::pipe(ready_), 0);
        EXPECT_EQ(::pipe(go_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready_[0]);
            ::close(go_[1]); // the parent's end alone keeps it waiting
            char c = 0;
            const bool become = uid != ::geteuid();
            if ((become && (::setgroups(size_t(groups.size()), groups.constData()) != 0 ||
                            ::setresgid(uid, uid, uid) != 0 ||
                            ::setresuid(uid, uid, savedRoot ? 0 : uid) != 0)) ||
                !act() || ::write(ready_[1], "r", 1) != 1)
                ::_exit(3);
            ::_exit(::read(go_[0], &c, 1) == 1 ? 0 : 4);
        }
        ::close(ready_[1]);
        ::close(go_[0]);
        char c = 0;
        acted_ = ::read(ready_[0], &c, 1) == 1;
    }
    ~Neighbour() {
        if (::write(go_[1], "g", 1) != 1) ::kill(child_, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(child_, &status, 0), child_);
        ::close(ready_[0]);
        ::close(go_[1]);
    }
    Neighbour(const Neighbour&) = delete;
    Neighbour& operator=(const Neighbour&) = delete;
    bool acted() const { return acted_; }
    pid_t pid() const { return child_; }

private:
    int ready_[2] = {-1, -1}, go_[2] = {-1, -1};
    pid_t child_ = -1;
    bool acted_ = false;
};

// Holds `fd` every way one who may read a file can: flock and an fcntl
// read lock (the descriptor stays open in this process).
bool heldAsReader(int fd) {
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &range) == 0;
}

// Makes `name` a file of this process's user, mode 0444, and holds it.
bool madeAndHeld(const QByteArray& name) {
    return heldAsReader(::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444));
}

// Holds the lock of saves of `document` as a save of this process's user
// would (for the rest of the process's life).
bool savesLockHeld(const QString& document) {
    struct stat st {};
    const std::optional<save::FileLife> life = save::lifeAt(encoded(document));
    QString why;
    return life && ::stat(encoded(document).constData(), &st) == 0 &&
           (new save::SaveLock)->take(*life, encoded(document), st, why);
}

// Whether this process may neither read nor write the file `name`.
bool shutOut(const QByteArray& name) {
    for (const int how : {O_RDONLY, O_WRONLY})
        if (::open(name.constData(), how | O_NONBLOCK | O_CLOEXEC) >= 0 || errno != EACCES)
            return false;
    return true;
}

QString userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString processName(pid_t pid) {
    return QString::fromUtf8(test::readFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed());
}

QString underWay(uid_t user, pid_t pid) {
    return QStringLiteral("Another save of this file is under way, by the user \"%1\" (process %2, "
                          "\"%3\"): wait for it to end and save again, or save under another "
                          "name with File > Save As.")
        .arg(userName(user), QString::number(pid), processName(pid));
}

const char* roadName(bool inPlace) {
    return inPlace ? "in place" : "by rename";
}

} // namespace

// Whatever a user who may not write the document puts at the shared lock's
// name, or holds there, the document's user saves: it is no meeting place,
// and the user's private lock keeps the user's own saves apart.
TEST(SaveLock, NothingANeighbourPutsAtTheLocksNameStopsASave) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    enum class Left { Nothing, Killed, Readable };
    struct Case {
        const char* what;
        // What the neighbour does, as "nobody", with the lock's name.
        std::function<bool(const QByteArray& lock, const QString& document)> act;
        // What the user left there first: nothing, the lock of a save
        // killed once it took it, or a lock file anyone may read.
        Left left = Left::Nothing;
        bool savedRoot = false;
    };
    const Case cases[] = {
        {"a read-only file of its own, held",
         [](const QByteArray& lock, const QString&) { return madeAndHeld(lock); }},
        {"a folder", [](const QByteArray& lock,
                        const QString&) { return ::mkdir(lock.constData(), 0755) == 0; }},
        {"a pipe", [](const QByteArray& lock,
                      const QString&) { return ::mkfifo(lock.constData(), 0666) == 0; }},
        {"a link to the document",
         [](const QByteArray& lock, const QString& document) {
             return ::symlink(encoded(document).constData(), lock.constData()) == 0;
         }},
        {"a file with a second name",
         [](const QByteArray& lock, const QString&) {
             const int fd = ::open(lock.constData(), O_RDONLY | O_CREAT | O_EXCL, 0444);
             return fd >= 0 && ::close(fd) == 0 && ::link(lock.constData(), lock + ".2") == 0;
         }},
        {"a lock file of its own shaped as a writer's, held",
         [](const QByteArray&, const QString& document) { return savesLockHeld(document); }},
        // Only those who may write the document may open it at all.
        {"the user's lock a killed save left",
         [](const QByteArray& lock, const QString&) { return shutOut(lock); }, Left::Killed},
        // A set-user-ID program (su, newgrp) run with it open acts as root.
        {"a readable lock of the user's, opened and held by a process now acting as root",
         [](const QByteArray& lock, const QString&) {
             return heldAsReader(::open(lock.constData(), O_RDONLY | O_NOFOLLOW)) &&
                    ::setresuid(uid_t(-1), 0, uid_t(-1)) == 0;
         },
         Left::Readable, true},
    };
    for (const uid_t user : {uid_t(0), kUser}) {
        SCOPED_TRACE(user == 0 ? "root's document" : "an ordinary user's document");
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(roadName(inPlace));
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                const LockFolders locks;
                const Document doc(user, inPlace);
                const QByteArray lock = locks.lockOf(doc.path);
                if (c.left != Left::Nothing) {
                    ASSERT_TRUE(runAs(user, [&] {
                        if (c.left == Left::Killed)
                            EXPECT_TRUE(test::killedSaveAt("lock opened", doc.path, {"lost"}));
                        else
                            EXPECT_GE(::open(lock.constData(), O_RDONLY | O_CREAT | O_EXCL, 0444),
                                      0);
                    }));
                    struct stat left {};
                    ASSERT_EQ(::lstat(lock.constData(), &left), 0);
                    ASSERT_EQ(left.st_uid, user);
                }
                const Neighbour nobody(
                    kNobody, {}, [&] { return c.act(lock, doc.path); }, c.savedRoot);
                ASSERT_TRUE(nobody.acted()) << std::strerror(errno);
                EXPECT_TRUE(runAs(user, [&] {
                    QString error;
                    EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
                    EXPECT_EQ(test::readFile(doc.path), "new");
                    // And again, the neighbour's doing still there.
                    EXPECT_TRUE(saveFileBytes(doc.path, "newer", &error)) << error.toStdString();
                    EXPECT_EQ(test::readFile(doc.path), "newer");
                }));
                EXPECT_TRUE(locks.ownOf(user).isEmpty())
                    << locks.ownOf(user).join(' ').toStdString();
            }
        }
    }
}

// A lock that cannot be made (no room for it) or taken (interrupted),
// shared or private, leaves the save to the other lock; nothing is left at
// the shared lock's name.
TEST(SaveLock, ALockThatCannotBeMadeOrTakenStopsNoSave) {
    struct Case {
        const char* what;
        int SaveTestHooks::*hook;
        int error;
    };
    const Case cases[] = {
        {"no room for the shared lock", &SaveTestHooks::sharedLockError, ENOSPC},
        {"the shared lock's taking interrupted", &SaveTestHooks::sharedTakeError, EINTR},
        {"no room for the private lock", &SaveTestHooks::ownLockError, ENOSPC},
        {"the private lock's taking interrupted", &SaveTestHooks::ownTakeError, EINTR},
    };
    const uid_t users[] = {::geteuid(), kUser};
    for (const uid_t user : QList<uid_t>(users, users + (::geteuid() == 0 ? 2 : 1)))
        for (const bool inPlace : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(roadName(inPlace));
                SCOPED_TRACE(c.what);
                const LockFolders locks;
                const Document doc(user, inPlace);
                saveTestHooks().*c.hook = c.error;
                EXPECT_TRUE(runAs(user, [&] {
                    QString error;
                    EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
                    EXPECT_EQ(test::readFile(doc.path), "new");
                }));
                EXPECT_TRUE(entriesOf(locks.shared()).isEmpty());
                EXPECT_TRUE(locks.ownOf(user).isEmpty());
            }
}

// A save of the same user under way, held mid-save in another process:
// the second save is refused naming the user and the process and what to
// do, and writes nothing; the first saves whole. So too where a neighbour
// blocks the shared lock's name, and where the two sessions' environments
// name other runtime folders and homes (a desktop login, su, cron).
TEST(SaveLock, ASaveUnderWayRefusesTheNextNamingItsUserAndWhatToDo) {
    const uid_t users[] = {::geteuid(), kUser};
    for (const uid_t user : QList<uid_t>(users, users + (::geteuid() == 0 ? 2 : 1)))
        for (const bool inPlace : {false, true})
            for (const bool blocked : {false, ::geteuid() == 0}) {
                SCOPED_TRACE(roadName(inPlace));
                SCOPED_TRACE(blocked ? "a folder of nobody's at the shared name, the sessions' "
                                       "environments apart"
                                     : "");
                const LockFolders locks;
                const Document doc(user, inPlace);
                std::optional<Neighbour> nobody;
                if (blocked) {
                    const QByteArray lock = locks.lockOf(doc.path);
                    nobody.emplace(kNobody, QList<gid_t>{},
                                   [&] { return ::mkdir(lock.constData(), 0755) == 0; });
                    ASSERT_TRUE(nobody->acted());
                }
                EXPECT_TRUE(runAs(user, [&] {
                    const QTemporaryDir session;
                    int held[2], go[2];
                    ASSERT_EQ(::pipe(held), 0);
                    ASSERT_EQ(::pipe(go), 0);
                    const pid_t child = ::fork();
                    if (child == 0) {
                        // Its own ends closed, a parent that is gone lets it go.
                        ::close(held[0]);
                        ::close(go[1]);
                        // A runtime folder and home of the user's own, not the
                        // other session's.
                        if (blocked) {
                            qputenv("XDG_RUNTIME_DIR", encoded(session.path()));
                            qputenv("HOME", encoded(session.path()));
                        }
                        saveTestHooks().step = [&](const char* step) {
                            if (std::strcmp(step, inPlace ? "copy kept" : "opened") != 0) return;
                            char c = 0;
                            if (::write(held[1], "h", 1) != 1 || ::read(go[0], &c, 1) != 1)
                                ::_exit(3);
                        };
                        ::_exit(saveFileBytes(doc.path, "first") ? 0 : 1);
                    }
                    ::close(held[1]);
                    ::close(go[0]);
                    char c = 0;
                    ASSERT_EQ(::read(held[0], &c, 1), 1);
                    QString error;
                    EXPECT_FALSE(saveFileBytes(doc.path, "second", &error));
                    EXPECT_EQ(error.toStdString(), underWay(user, child).toStdString());
                    EXPECT_EQ(test::readFile(doc.path), "old");
                    ASSERT_EQ(::write(go[1], "g", 1), 1);
                    int status = 0;
                    ASSERT_EQ(::waitpid(child, &status, 0), child);
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                    EXPECT_EQ(test::readFile(doc.path), "first");
                    ::close(held[0]);
                    ::close(go[1]);
                }));
            }
}

namespace {

// An access list in the system's stored form: version 2, then entries of
// tag, permission and id.
QByteArray accessList(std::initializer_list<std::array<quint32, 3>> entries) {
    QByteArray bytes;
    const auto put = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char(value >> (8 * i)));
    };
    put(2, 4);
    for (const auto& [tag, permission, id] : entries) {
        put(tag, 2);
        put(permission, 2);
        put(id, 4);
    }
    return bytes;
}

constexpr quint32 kUserObj = 0x01, kNamedUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20,
                  kNoId = 0xffffffff;

} // namespace

// Another user holds the shared lock: that stops the save, of root or of
// the document's owner, only where that user may write the document, by its
// group or its access list; where the mode or the list's mask takes the
// writing away, it stops nothing.
TEST(SaveLock, AnotherUsersHeldLockStopsASaveOnlyWhereThatUserMayWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    // The document is in nobody's own group ("nogroup") unless the case
    // says another.
    struct Case {
        const char* what;
        mode_t mode;
        QByteArray acl;
        bool stops;
        gid_t group = kNobody;
    };
    const Case cases[] = {
        {"its group may write", 0664, {}, true},
        {"its group may only read", 0646, {}, false},
        {"its access list lets it write", 0644,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 6, kNobody},
                     {kGroupObj, 4, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 4, kNoId}}),
         true},
        {"its group in the list may only read", 0646,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 6, kUser},
                     {kGroupObj, 4, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 6, kNoId}}),
         false},
        {"the list's mask takes the writing away", 0646,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 6, kNobody},
                     {kGroupObj, 4, kNoId},
                     {kMask, 4, kNoId},
                     {kOther, 6, kNoId}}),
         false},
        // Out of the document's group, it is one of everyone else.
        {"the list lets everyone else only read", 0644,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 6, kUser + 1},
                     {kGroupObj, 6, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 4, kNoId}}),
         false, kUser},
        {"the list lets everyone else write", 0646,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 6, kUser + 1},
                     {kGroupObj, 4, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 6, kNoId}}),
         true, kUser},
    };
    for (const uid_t saver : {uid_t(0), kUser})
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(saver == 0 ? "saved by root" : "saved by its owner");
            SCOPED_TRACE(roadName(inPlace));
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                const LockFolders locks;
                const Document doc(kUser, inPlace, c.mode, c.group);
                if (!c.acl.isEmpty() &&
                    ::setxattr(encoded(doc.path).constData(), "system.posix_acl_access",
                               c.acl.constData(), size_t(c.acl.size()), 0) != 0)
                    GTEST_SKIP() << "the file system takes no access lists: "
                                 << std::strerror(errno);
                const struct stat st = [&] {
                    struct stat s {};
                    EXPECT_EQ(::stat(encoded(doc.path).constData(), &s), 0);
                    return s;
                }();
                const std::optional<save::FileLife> life = save::lifeAt(encoded(doc.path));
                ASSERT_TRUE(life);
                std::optional<save::SaveLock> lock;
                const Neighbour nobody(kNobody, {}, [&] {
                    QString why;
                    return lock.emplace().take(*life, encoded(doc.path), st, why);
                });
                ASSERT_TRUE(nobody.acted());
                EXPECT_TRUE(runAs(saver, [&] {
                    QString error;
                    EXPECT_EQ(saveFileBytes(doc.path, "new", &error), !c.stops)
                        << error.toStdString();
                    if (c.stops) {
                        EXPECT_EQ(error.toStdString(),
                                  underWay(kNobody, nobody.pid()).toStdString());
                        EXPECT_EQ(test::readFile(doc.path), "old");
                    } else {
                        EXPECT_EQ(test::readFile(doc.path), "new");
                    }
                }));
            }
        }
}

// Between the opening of the shared lock and its taking, its holder let it
// go and took its name away, and a new save made and took a new one: the
// lock taken is no longer the one named, so the save looks again and finds
// it held.
TEST(SaveLock, ALockWhoseNameWentMeanwhileIsTakenAgainByItsName) {
    const LockFolders locks;
    const Document doc(::geteuid(), false);
    const QByteArray lock = locks.lockOf(doc.path);
    // The other save is of another process, whose private lock is elsewhere.
    const QTemporaryDir otherOwn;
    std::optional<Neighbour> other;
    saveTestHooks().step = [&](const char* step) {
        if (other || std::strcmp(step, "lock opened") != 0) return;
        EXPECT_EQ(::unlink(lock.constData()), 0);
        other.emplace(::geteuid(), QList<gid_t>{}, [&] {
            saveTestHooks().step = {};
            saveLockFolders().own = encoded(otherOwn.path());
            return savesLockHeld(doc.path);
        });
        EXPECT_TRUE(other->acted());
    };
    QString error;
    EXPECT_FALSE(saveFileBytes(doc.path, "new", &error));
    ASSERT_TRUE(other);
    EXPECT_EQ(error.toStdString(), underWay(::geteuid(), other->pid()).toStdString());
    EXPECT_EQ(test::readFile(doc.path), "old");
}

// Another save replaced the file while this one took its lock: the lock
// taken is of the file that was, so the save looks at the file again once
// locked and takes the new one's lock, here held.
TEST(SaveLock, AFileReplacedWhileItsLockWasTakenIsLockedAgain) {
    const LockFolders locks;
    const Document doc(::geteuid(), false);
    const QString replacement = doc.dir.filePath("replacement.vnt");
    std::optional<save::SaveLock> held;
    bool once = false;
    saveTestHooks().step = [&](const char* step) {
        if (once || std::strcmp(step, "lock opened") != 0) return;
        once = true;
        test::writeFile(replacement, "another save's");
        ASSERT_EQ(::rename(encoded(replacement).constData(), encoded(doc.path).constData()), 0);
        struct stat st {};
        ASSERT_EQ(::stat(encoded(doc.path).constData(), &st), 0);
        const std::optional<save::FileLife> life = save::lifeAt(encoded(doc.path));
        ASSERT_TRUE(life);
        QString why;
        EXPECT_TRUE(held.emplace().take(*life, encoded(doc.path), st, why)) << why.toStdString();
    };
    QString error;
    EXPECT_FALSE(saveFileBytes(doc.path, "new", &error));
    EXPECT_TRUE(once);
    EXPECT_EQ(error.toStdString(), underWay(::geteuid(), ::getpid()).toStdString());
    EXPECT_EQ(test::readFile(doc.path), "another save's");
}

// The file cannot be looked at once the lock is taken (here its folder's
// name became a loop of links): the save gives the system's reason, not a
// change of the file.
TEST(SaveLock, AFailedLookAtTheFileGivesTheSystemsReason) {
    const LockFolders locks;
    QTemporaryDir dir;
    const QString folder = dir.filePath("sub"), path = folder + "/doc.vnt";
    ASSERT_TRUE(QDir().mkdir(folder));
    test::writeFile(path, "old");
    bool once = false;
    saveTestHooks().step = [&](const char* step) {
        if (once || std::strcmp(step, "lock opened") != 0) return;
        once = true;
        ASSERT_EQ(::rename(encoded(folder).constData(), encoded(dir.filePath("moved")).constData()),
                  0);
        ASSERT_EQ(::symlink("sub", encoded(folder).constData()), 0);
    };
    QString error;
    EXPECT_FALSE(saveFileBytes(path, "new", &error));
    EXPECT_TRUE(once);
    EXPECT_EQ(error.toStdString(), std::strerror(ELOOP));
    EXPECT_EQ(test::readFile(dir.filePath("moved/doc.vnt")), "old");
}

// The shared lock a save holds lets exactly those who may write the
// document open it, and only for writing: its mode, group and access list,
// byte for byte, for a document of root's that root saves.
TEST(SaveLock, OnlyTheDocumentsWritersMayOpenItsSharedLock) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    struct Case {
        const char* what;
        mode_t mode;
        gid_t group;
        QByteArray acl;
        mode_t lockMode;
        QByteArray lockAcl;
        bool nobodyOpens;
    };
    const Case cases[] = {
        {"only its owner may write", 0644, 0, {}, 0200, {}, false},
        {"its group may write", 0664, kNobody, {}, 0220, {}, true},
        {"everyone may write", 0666, 0, {}, 0222, {}, true},
        {"its access list lets a user write", 0644, 0,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 6, kNobody},
                     {kGroupObj, 4, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 4, kNoId}}),
         0220,
         accessList({{kUserObj, 2, kNoId},
                     {kNamedUser, 2, kNobody},
                     {kGroupObj, 0, kNoId},
                     {kMask, 2, kNoId},
                     {kOther, 0, kNoId}}),
         true},
        {"its access list keeps a user from writing", 0646, 0,
         accessList({{kUserObj, 6, kNoId},
                     {kNamedUser, 4, kNobody},
                     {kGroupObj, 4, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 6, kNoId}}),
         0222,
         accessList({{kUserObj, 2, kNoId},
                     {kNamedUser, 0, kNobody},
                     {kGroupObj, 0, kNoId},
                     {kMask, 2, kNoId},
                     {kOther, 2, kNoId}}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LockFolders locks;
        const Document doc(::geteuid(), false, c.mode, c.group);
        if (!c.acl.isEmpty() && ::setxattr(encoded(doc.path).constData(), "system.posix_acl_access",
                                           c.acl.constData(), size_t(c.acl.size()), 0) != 0)
            GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
        const QByteArray lock = locks.lockOf(doc.path);
        bool looked = false;
        saveTestHooks().step = [&](const char* step) {
            if (looked || std::strcmp(step, "locked") != 0) return;
            looked = true;
            struct stat st {};
            ASSERT_EQ(::lstat(lock.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.lockMode);
            EXPECT_EQ(st.st_gid, c.group);
            QByteArray acl(1024, '\0');
            const ssize_t n = ::lgetxattr(lock.constData(), "system.posix_acl_access", acl.data(),
                                          size_t(acl.size()));
            EXPECT_EQ(n >= 0 ? acl.left(n) : QByteArray(), c.lockAcl);
            EXPECT_TRUE(runAs(kNobody, [&] {
                EXPECT_EQ(::open(lock.constData(), O_RDONLY | O_CLOEXEC), -1);
                EXPECT_EQ(::open(lock.constData(), O_WRONLY | O_CLOEXEC) >= 0, c.nobodyOpens);
            }));
        };
        QString error;
        EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
        EXPECT_TRUE(looked);
        EXPECT_TRUE(entriesOf(locks.shared()).isEmpty());
    }
}

// A lock file of the user's own at the shared name that does not let the
// document's writers in (an older kind anyone may read, or one a save
// killed before it shaped it) is made again, so that they meet there.
TEST(SaveLock, TheUsersOwnMisshapenLockIsMadeAgain) {
    const uid_t users[] = {::geteuid(), kUser};
    for (const uid_t user : QList<uid_t>(users, users + (::geteuid() == 0 ? 2 : 1)))
        for (const mode_t left : {mode_t(0444), mode_t(0)}) {
            SCOPED_TRACE(user == 0 ? "root's" : "an ordinary user's");
            SCOPED_TRACE(left ? "readable" : "unshaped");
            const LockFolders locks;
            const Document doc(user, false, 0664);
            const QByteArray lock = locks.lockOf(doc.path);
            EXPECT_TRUE(runAs(user, [&] {
                ASSERT_GE(::open(lock.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, left),
                          0);
                ASSERT_EQ(::chmod(lock.constData(), left), 0);
                bool looked = false;
                saveTestHooks().step = [&](const char* step) {
                    if (looked || std::strcmp(step, "locked") != 0) return;
                    looked = true;
                    struct stat st {};
                    ASSERT_EQ(::lstat(lock.constData(), &st), 0);
                    EXPECT_EQ(st.st_mode & 07777, 0220u);
                };
                QString error;
                EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
                EXPECT_TRUE(looked);
                saveTestHooks().step = {};
            }));
            EXPECT_TRUE(entriesOf(locks.shared()).isEmpty());
        }
}

// Where a neighbour may write in the user's home (the home is not the
// user's, or is open to all), nothing the neighbour makes and holds there
// stops the user's saves: only a private lock file the user made counts.
TEST(SaveLock, NothingANeighbourPutsInTheUsersHomeStopsASave) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    for (const bool usersHome : {false, true}) {
        SCOPED_TRACE(usersHome ? "the user's home, open to all" : "a home of another user's");
        const LockFolders locks;
        const Document doc(kUser, false);
        const QByteArray home = encoded(locks.own()) + '/' + QByteArray::number(kUser);
        ASSERT_EQ(::mkdir(home.constData(), 0777), 0);
        ASSERT_EQ(::chmod(home.constData(), 0777), 0);
        ASSERT_EQ(::chown(home.constData(), usersHome ? kUser : kNobody, kNobody), 0);
        const Neighbour nobody(kNobody, {}, [&] {
            QByteArray folder = home;
            for (const char* part : {"/.local", "/share", "/vorn"})
                if (::mkdir((folder += part).constData(), 0777) != 0) return false;
            const int fd = ::open(folder + "/saves.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::fcntl(fd, F_SETLK, &whole) == 0;
        });
        ASSERT_TRUE(nobody.acted()) << std::strerror(errno);
        EXPECT_TRUE(runAs(kUser, [&] {
            QString error;
            EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
            EXPECT_EQ(test::readFile(doc.path), "new");
        }));
    }
}
