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
    // The user's private lock folder.
    QString ownOf(uid_t uid) const { return own() + '/' + QString::number(uid); }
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
    Neighbour(uid_t uid, const QList<gid_t>& groups, const std::function<bool()>& act) {
        EXPECT_EQ(::pipe(ready_), 0);
        EXPECT_EQ(::pipe(go_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready_[0]);
            ::close(go_[1]); // the parent's end alone keeps it waiting
            char c = 0;
            if (::setgroups(size_t(groups.size()), groups.constData()) != 0 ||
                ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0 || !act() ||
                ::write(ready_[1], "r", 1) != 1)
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

// Makes `name` a file of this process's user, mode 0444, and holds it with
// flock (the descriptor stays open in this process).
bool madeAndHeld(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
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
    struct Case {
        const char* what;
        // What the neighbour does, as "nobody", with the lock's name.
        std::function<bool(const QByteArray& lock, const QString& document)> act;
        // A save of the user's killed first leaves its lock there.
        bool killedSaveFirst = false;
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
        {"the user's lock a killed save left, held",
         [](const QByteArray& lock, const QString&) {
             const int fd = ::open(lock.constData(), O_RDONLY | O_NOFOLLOW);
             return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
         },
         true},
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
                if (c.killedSaveFirst) {
                    ASSERT_TRUE(runAs(user, [&] {
                        EXPECT_TRUE(test::killedSaveAt("lock opened", doc.path, {"lost"}));
                    }));
                    struct stat left {};
                    ASSERT_EQ(::lstat(lock.constData(), &left), 0);
                    ASSERT_EQ(left.st_uid, user);
                }
                const Neighbour nobody(kNobody, {}, [&] { return c.act(lock, doc.path); });
                ASSERT_TRUE(nobody.acted()) << std::strerror(errno);
                EXPECT_TRUE(runAs(user, [&] {
                    QString error;
                    EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
                    EXPECT_EQ(test::readFile(doc.path), "new");
                    // And again, the neighbour's doing still there.
                    EXPECT_TRUE(saveFileBytes(doc.path, "newer", &error)) << error.toStdString();
                    EXPECT_EQ(test::readFile(doc.path), "newer");
                }));
                EXPECT_TRUE(entriesOf(locks.ownOf(user)).isEmpty())
                    << entriesOf(locks.ownOf(user)).join(' ').toStdString();
            }
        }
    }
}

// A full shared lock folder (or any failure to make the lock there, or to
// take the one made) leaves the save to the private lock; nothing is left at
// the lock's name.
TEST(SaveLock, AFullSharedLockFolderStopsNoSave) {
    const uid_t users[] = {::geteuid(), kUser};
    for (const uid_t user : QList<uid_t>(users, users + (::geteuid() == 0 ? 2 : 1)))
        for (const bool inPlace : {false, true})
            for (const bool taking : {false, true}) {
                SCOPED_TRACE(roadName(inPlace));
                SCOPED_TRACE(taking ? "interrupted taking it" : "no room to make it");
                const LockFolders locks;
                const Document doc(user, inPlace);
                (taking ? saveTestHooks().sharedFlockError : saveTestHooks().sharedLockError) =
                    taking ? EINTR : ENOSPC;
                EXPECT_TRUE(runAs(user, [&] {
                    QString error;
                    EXPECT_TRUE(saveFileBytes(doc.path, "new", &error)) << error.toStdString();
                    EXPECT_EQ(test::readFile(doc.path), "new");
                }));
                EXPECT_TRUE(entriesOf(locks.shared()).isEmpty());
                EXPECT_TRUE(entriesOf(locks.ownOf(user)).isEmpty());
            }
}

// A save of the same user under way, held mid-save in another process:
// the second save is refused naming the user and the process and what to
// do, and writes nothing; the first saves whole. So too where a neighbour
// blocks the shared lock's name.
TEST(SaveLock, ASaveUnderWayRefusesTheNextNamingItsUserAndWhatToDo) {
    const uid_t users[] = {::geteuid(), kUser};
    for (const uid_t user : QList<uid_t>(users, users + (::geteuid() == 0 ? 2 : 1)))
        for (const bool inPlace : {false, true})
            for (const bool blocked : {false, ::geteuid() == 0}) {
                SCOPED_TRACE(roadName(inPlace));
                SCOPED_TRACE(blocked ? "a folder of nobody's at the shared name" : "");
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
                    int held[2], go[2];
                    ASSERT_EQ(::pipe(held), 0);
                    ASSERT_EQ(::pipe(go), 0);
                    const pid_t child = ::fork();
                    if (child == 0) {
                        // Its own ends closed, a parent that is gone lets it go.
                        ::close(held[0]);
                        ::close(go[1]);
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

// Another user holds the shared lock: that stops the save only where that
// user may write the document, by its group or its access list; where the
// mode or the list's mask takes the writing away, it stops nothing.
TEST(SaveLock, AnotherUsersHeldLockStopsASaveOnlyWhereThatUserMayWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    // The document is in nobody's own group ("nogroup").
    struct Case {
        const char* what;
        mode_t mode;
        QByteArray acl;
        bool stops;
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
    };
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(roadName(inPlace));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const LockFolders locks;
            const Document doc(kUser, inPlace, c.mode, kNobody);
            if (!c.acl.isEmpty() &&
                ::setxattr(encoded(doc.path).constData(), "system.posix_acl_access",
                           c.acl.constData(), size_t(c.acl.size()), 0) != 0)
                GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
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
            QString error;
            EXPECT_EQ(saveFileBytes(doc.path, "new", &error), !c.stops) << error.toStdString();
            if (c.stops) {
                EXPECT_EQ(error.toStdString(), underWay(kNobody, nobody.pid()).toStdString());
                EXPECT_EQ(test::readFile(doc.path), "old");
            } else {
                EXPECT_EQ(test::readFile(doc.path), "new");
            }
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
    bool once = false;
    saveTestHooks().step = [&](const char* step) {
        if (once || std::strcmp(step, "lock opened") != 0) return;
        once = true;
        EXPECT_EQ(::unlink(lock.constData()), 0);
        EXPECT_TRUE(madeAndHeld(lock)) << std::strerror(errno);
    };
    QString error;
    EXPECT_FALSE(saveFileBytes(doc.path, "new", &error));
    EXPECT_TRUE(once);
    EXPECT_EQ(error.toStdString(), underWay(::geteuid(), ::getpid()).toStdString());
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
