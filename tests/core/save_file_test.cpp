// Files saved piece by piece: every piece in order, and a failed or
// abandoned save that leaves the old file and nothing else behind.
#include "core/base/save_file.h"

#include "core/base/file_name.h"
#include "core/base/read_file.h"
#include "file_size_limit.h"
#include "test_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace vorn;

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SaveFileStreamed, WritesThePiecesInOrderOverTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    test::writeFile(path, "old contents");
    // A piece past the write-back step, and an empty one.
    const QByteArray big(9 << 20, 'b');
    QString error;
    ASSERT_TRUE(saveFileStreamed(
        path,
        [&](const PieceSink& sink) {
            return sink("head") && sink(QByteArrayView()) && sink(big) && sink("tail");
        },
        &error))
        << error.toStdString();
    EXPECT_EQ(test::readFile(path), "head" + big + "tail");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"out.bin"});
}

TEST(SaveFileStreamed, AFailedOrAbandonedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    const QByteArray old(3000, 'o');
    const QByteArray piece(1000, 'n');

    // The disk fills on the third piece: the sink says so, refuses every
    // piece after it, and the system's reason is given.
    test::writeFile(path, old);
    QString error;
    int refusedAfterFailure = 0;
    {
        test::FileSizeLimit limit(2500);
        EXPECT_FALSE(saveFileStreamed(
            path,
            [&](const PieceSink& sink) {
                for (int i = 0; i < 5; ++i)
                    if (!sink(piece)) {
                        refusedAfterFailure += !sink(piece);
                        return false;
                    }
                return true;
            },
            &error));
    }
    EXPECT_EQ(refusedAfterFailure, 1);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"out.bin"});

    // The maker gives up of its own accord after writing some.
    error.clear();
    EXPECT_FALSE(saveFileStreamed(
        path,
        [&](const PieceSink& sink) {
            sink(piece);
            return false;
        },
        &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"out.bin"});

    // A folder that does not exist: the maker is never called.
    bool called = false;
    EXPECT_FALSE(saveFileStreamed(dir.filePath("no/such/out.bin"),
                                  [&](const PieceSink&) { return called = true; }));
    EXPECT_FALSE(called);
}

namespace {

// The name's bytes as a path Qt and the save helpers accept (a name that is
// no UTF-8 keeps its stray bytes as escapes).
QString named(const QTemporaryDir& dir, const QByteArray& name) {
    return decodeFileName(QFile::encodeName(dir.path()) + '/' + name);
}

// Entries read with the system's calls: Qt cannot list a name that is no UTF-8.
QList<QByteArray> rawEntriesOf(const QString& folder) {
    QList<QByteArray> out;
    if (DIR* d = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                out << e->d_name;
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Reads and writes by the name's bytes, as Qt's own file class cannot for a
// name that is no UTF-8.
QByteArray contentsOf(const QString& path) {
    return readFileBytes(path, 100).bytes;
}
void lay(const QString& path, const QByteArray& bytes) {
    FILE* f = std::fopen(encodeFileName(path).constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
    std::fclose(f);
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(encodeFileName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(encodeFileName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(SaveFile, NamesUpToTheSystemsLimitSaveAndLongerOnesGiveItsReason) {
    QTemporaryDir dir;
    // 255 bytes is the longest name the system takes; a temporary name made
    // by adding to it would be refused.
    for (const int length : {249, 255}) {
        SCOPED_TRACE(length);
        const QByteArray name = QByteArray(length - 4, 'n') + ".vnt";
        const QString path = named(dir, name);
        test::writeFile(path, "old");
        QString error;
        EXPECT_TRUE(saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(test::readFile(path), "new");
        EXPECT_EQ(rawEntriesOf(dir.path()), QList<QByteArray>{name});
        QFile::remove(path);
    }
    QString error;
    EXPECT_FALSE(saveFileBytes(named(dir, QByteArray(256, 'n')), "new", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    EXPECT_TRUE(rawEntriesOf(dir.path()).isEmpty());
}

TEST(SaveFile, EveryNameSavesThroughItsLinksAndKeepsTheFilesMode) {
    // A plain name and one that is no UTF-8 take the same road.
    for (const QByteArray& name : {QByteArray("doc.vnt"), QByteArray("caf\xe9.vnt")}) {
        SCOPED_TRACE(name.toHex().constData());
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
        const QByteArray base = QFile::encodeName(dir.path());
        const QByteArray real = base + "/real/" + name;
        const QString document = decodeFileName(real);
        lay(document, "old");
        ASSERT_EQ(::chmod(real.constData(), 0600), 0);
        // A relative link to a link to the document.
        ASSERT_EQ(::symlink(("real/" + name).constData(), (base + "/inner-" + name).constData()),
                  0);
        const QString link = named(dir, "outer-" + name);
        ASSERT_EQ(::symlink(("inner-" + name).constData(), encodeFileName(link).constData()), 0);

        QString error;
        ASSERT_TRUE(saveFileBytes(link, "new", &error)) << error.toStdString();
        EXPECT_EQ(contentsOf(document), "new");
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(contentsOf(link), "new");
        EXPECT_EQ(modeOf(document), 0600u);
        EXPECT_EQ(rawEntriesOf(dir.path() + "/real"), QList<QByteArray>{name});

        // Saved by its own name, as a streamed file: the same.
        ASSERT_EQ(::chmod(real.constData(), 0640), 0);
        ASSERT_TRUE(saveFileStreamed(
            document, [](const PieceSink& sink) { return sink("stream") && sink("ed"); }, &error))
            << error.toStdString();
        EXPECT_EQ(contentsOf(link), "streamed");
        EXPECT_EQ(modeOf(document), 0640u);
        EXPECT_EQ(rawEntriesOf(dir.path() + "/real"), QList<QByteArray>{name});
        // Qt cannot remove what it cannot name.
        for (const QByteArray& left : {real, base + "/inner-" + name, base + "/outer-" + name})
            ::unlink(left.constData());
    }
}

TEST(SaveFile, ANewFileTakesTheUsualModeAndALinkToNothingMakesItsTarget) {
    QTemporaryDir dir;
    const mode_t mask = ::umask(022);
    const QString fresh = dir.filePath("fresh.vnt");
    EXPECT_TRUE(saveFileBytes(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), 0644u);
    // A dangling link: the file it names is made, the link stays.
    ASSERT_EQ(::symlink("made.vnt", QFile::encodeName(dir.filePath("link.vnt")).constData()), 0);
    EXPECT_TRUE(saveFileBytes(dir.filePath("link.vnt"), "y"));
    ::umask(mask);
    EXPECT_EQ(test::readFile(dir.filePath("made.vnt")), "y");
    EXPECT_TRUE(isLink(dir.filePath("link.vnt")));
}

TEST(SaveFile, AReadOnlyFileIsNotReplacedAndTheSystemSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.vnt");
    test::writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Root writes any file: the check runs as a user the bits bind.
    test::runWithoutWriteOverride({dir.path()}, [&] {
        QString error;
        EXPECT_FALSE(saveFileBytes(path, "new", &error));
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EACCES)));
        EXPECT_EQ(test::readFile(path), "old");
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"kept.vnt"});
    });
}

namespace {

bool isLeftover(const QString& name) {
    return QRegularExpression(QStringLiteral("^\\.vorn-[a-z0-9]{8}\\.tmp$")).match(name).hasMatch();
}

// Runs a save of `bytes` to `path` in a child process that is killed at its
// `k`th step; true when it was (false when the save ended first).
bool killedAtStep(int k, const QString& path, const QList<QByteArray>& pieces, bool namedOnly) {
    const pid_t child = ::fork();
    if (child == 0) {
        int steps = 0;
        vorn::saveTestHooks().namedOnly = namedOnly;
        vorn::saveTestHooks().step = [&](const char*) {
            if (++steps == k) ::raise(SIGKILL);
        };
        vorn::saveFileStreamed(path, [&](const PieceSink& sink) {
            for (const QByteArray& piece : pieces)
                if (!sink(piece)) return false;
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(encodeFileName(path).constData(), &st), 0);
    return st.st_ino;
}

// Restores the test hooks whatever the test does.
struct Hooks {
    Hooks(bool namedOnly = false) { vorn::saveTestHooks().namedOnly = namedOnly; }
    ~Hooks() { vorn::saveTestHooks() = {}; }
};

} // namespace

// A save killed at any step leaves the document whole (old, or new once
// renamed) and at most a temporary file, which the next save in that
// folder removes. Both roads: an unnamed temporary file, and a named one
// where the file system has none; and a file rewritten in place (it has a
// second name), whose kept copy holds the old document where the document
// itself may not.
TEST(SaveFile, AKilledSaveLeavesTheWholeDocumentAndTheNextSaveNothingElse) {
    const QByteArray old(200000, 'o');
    const QList<QByteArray> pieces{QByteArray(150000, 'a'), QByteArray(150000, 'b')};
    const QByteArray fresh = pieces[0] + pieces[1];
    enum Road { Unnamed, Named, InPlace };
    for (const Road road : {Unnamed, Named, InPlace}) {
        SCOPED_TRACE(road);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.vnt");
        QStringList names{"doc.vnt"};
        if (road == InPlace) names << "other.vnt";
        // The steps of a whole save, counted.
        int steps = 0;
        {
            const Hooks hooks(road == Named);
            vorn::saveTestHooks().step = [&](const char*) { ++steps; };
            test::writeFile(path, old);
            if (road == InPlace) {
                ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                                 QFile::encodeName(dir.filePath("other.vnt")).constData()),
                          0);
            }
            ASSERT_TRUE(vorn::saveFileBytes(path, fresh));
        }
        ASSERT_GE(steps, 5);
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(k);
            test::writeFile(path, old);
            ASSERT_TRUE(killedAtStep(k, path, pieces, road == Named));
            QStringList left = entriesOf(dir.path());
            const QByteArray now = test::readFile(path);
            if (road == InPlace) {
                // The copy of the old document, where one is left.
                QString copy;
                for (const QString& name : left)
                    if (name.startsWith(".vorn-") && name.endsWith(".bak")) copy = name;
                left.removeAll(copy);
                EXPECT_TRUE(now == old || now == fresh ||
                            (!copy.isEmpty() && test::readFile(dir.filePath(copy)) == old));
                if (!copy.isEmpty()) QFile::remove(dir.filePath(copy));
            } else {
                EXPECT_TRUE(now == old || now == fresh);
                left.removeIf(isLeftover);
            }
            EXPECT_EQ(left, names);
            EXPECT_LE(entriesOf(dir.path()).size(), names.size() + 1);
            // The next save leaves the document alone.
            ASSERT_TRUE(vorn::saveFileBytes(path, "third"));
            EXPECT_EQ(test::readFile(path), "third");
            EXPECT_EQ(entriesOf(dir.path()), names);
        }
    }
}

// Only what killed saves of this user left goes: a live save's temporary
// file, names off the pattern, kept copies, folders and links stay.
TEST(SaveFile, TheNextSaveRemovesOnlyLeftoversOfKilledSaves) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    const QStringList kept{".vorn-abc.tmp", ".vorn-ABCDEFGH.tmp", ".vorn-abcdefgh.bak",
                           "vorn-abcdefgh.tmp", ".vorn-abcdefgh.tmpx"};
    for (const QString& name : kept + QStringList{".vorn-0a1b2c3d.tmp"})
        test::writeFile(dir.filePath(name), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(".vorn-folder00.tmp"));
    ASSERT_TRUE(QFile::link("doc.vnt", dir.filePath(".vorn-linklink.tmp")));
    QStringList alsoKept{".vorn-folder00.tmp", ".vorn-linklink.tmp"};
    if (::geteuid() == 0) {
        // Another user's.
        test::writeFile(dir.filePath(".vorn-others00.tmp"), "x");
        ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(".vorn-others00.tmp")).constData(), 65534,
                          65534),
                  0);
        alsoKept << ".vorn-others00.tmp";
    }
    // Another save in the folder while this one writes, on either road.
    for (const bool namedOnly : {false, true}) {
        const Hooks hooks(namedOnly);
        bool once = false;
        vorn::saveTestHooks().step = [&](const char* step) {
            if (once || std::strcmp(step, "opened") != 0) return;
            once = true;
            EXPECT_TRUE(vorn::saveFileBytes(dir.filePath("other.vnt"), "other"));
        };
        QString error;
        EXPECT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_TRUE(once);
        EXPECT_EQ(test::readFile(path), "new");
    }
    QStringList expected = kept + alsoKept + QStringList{"doc.vnt", "other.vnt"};
    expected.sort();
    QStringList left = entriesOf(dir.path());
    left.sort();
    EXPECT_EQ(left, expected);
}

namespace {

QByteArray attributeOf(const QString& path, const char* name) {
    QByteArray value(4096, '\0');
    const ssize_t n =
        ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return n < 0 ? QByteArray() : value.left(n);
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// The new file has the old one's access list (its named entries and mask,
// so the group bits stay) and extended attributes; a file without an access
// list gets none from its folder's default.
TEST(SaveFile, TheAccessListAndExtendedAttributesStay) {
    if (QStandardPaths::findExecutable("setfacl").isEmpty())
        GTEST_SKIP() << "setfacl (Debian's acl) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    if (!run("setfacl", {"-m", "u:nobody:rw", path}))
        GTEST_SKIP() << "the file system of " << dir.path().toStdString()
                     << " takes no access lists";
    if (::setxattr(QFile::encodeName(path).constData(), "user.x", "y", 1, 0) != 0)
        GTEST_SKIP() << "the file system takes no user attributes: " << std::strerror(errno);
    const QByteArray list = attributeOf(path, "system.posix_acl_access");
    ASSERT_FALSE(list.isEmpty());
    const mode_t mode = modeOf(path);
    ASSERT_EQ(mode, 0660u); // the group bits show the mask
    for (const bool namedOnly : {false, true}) {
        const Hooks hooks(namedOnly);
        QString error;
        ASSERT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(test::readFile(path), "new");
        EXPECT_EQ(attributeOf(path, "system.posix_acl_access"), list);
        EXPECT_EQ(attributeOf(path, "user.x"), "y");
        EXPECT_EQ(modeOf(path), mode);
    }

    // A default list on the folder, a file without a list in it.
    const QString plain = dir.filePath("plain.vnt");
    ASSERT_TRUE(run("setfacl", {"-d", "-m", "u:nobody:rw", dir.path()}));
    test::writeFile(plain, "old");
    ASSERT_TRUE(run("setfacl", {"-b", plain}));
    ASSERT_EQ(::chmod(QFile::encodeName(plain).constData(), 0600), 0);
    ASSERT_TRUE(vorn::saveFileBytes(plain, "new"));
    EXPECT_TRUE(attributeOf(plain, "system.posix_acl_access").isEmpty());
    EXPECT_EQ(modeOf(plain), 0600u);
}

// A file with other names is rewritten in place, so every name sees the
// new text; a failed writing puts the old contents back.
TEST(SaveFile, AFileWithOtherNamesIsRewrittenInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt"), other = dir.filePath("other.vnt");
    test::writeFile(path, "old");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t inode = inodeOf(path);
    QString error;
    ASSERT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(test::readFile(other), "new");
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"doc.vnt", "other.vnt"}));

    const QByteArray old(1000, 'o');
    test::writeFile(path, old);
    {
        test::FileSizeLimit limit(2500);
        EXPECT_FALSE(vorn::saveFileBytes(path, QByteArray(5000, 'n'), &error));
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(test::readFile(other), old);
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"doc.vnt", "other.vnt"}));
}

// Another user's file in a shared folder: the saver cannot give a new file
// that owner, so the file itself is rewritten; it stays the owner's, in its
// group, and loses its set-id bits as any file written by another does.
TEST(SaveFile, AnotherUsersSharedFileKeepsItsOwnerAndGroupAndNoSetIdBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    constexpr uid_t kOwner = 4343, kNobody = 65534;
    constexpr gid_t kShared = 4242;
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString path = dir.filePath("shared.vnt");
    test::writeFile(path, "old");
    const QByteArray file = QFile::encodeName(path);
    ASSERT_EQ(::chown(folder.constData(), 0, kShared), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0775), 0);
    ASSERT_EQ(::chown(file.constData(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(file.constData(), 06775), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // "nobody" in the shared group.
        const gid_t groups[] = {kShared};
        if (::setgroups(1, groups) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(2);
        QString error;
        const bool saved = vorn::saveFileBytes(path, "new", &error);
        if (!saved) std::fprintf(stderr, "%s\n", qPrintable(error));
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    struct stat st {};
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0775u);
    EXPECT_EQ(test::readFile(path), "new");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"shared.vnt"});
}

// A writable file in a folder that cannot be written is rewritten, its
// copy kept meanwhile in the temporary folder; a new file there is refused
// naming the folder.
TEST(SaveFile, AFolderThatCannotBeWrittenTakesItsWritableFileButNoNewOne) {
    QTemporaryDir dir, temporary;
    const QString ro = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(ro));
    const QString path = ro + "/doc.vnt";
    test::writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(ro).constData(), 0555), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    test::runWithoutWriteOverride({dir.path(), temporary.path()}, [&] {
        QString error;
        EXPECT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(test::readFile(path), "new");
        EXPECT_TRUE(entriesOf(temporary.path()).isEmpty());
        EXPECT_FALSE(vorn::saveFileBytes(ro + "/new.vnt", "new", &error));
        EXPECT_EQ(error, "Permission denied: the folder \"" + ro + "\" cannot be written");
        EXPECT_EQ(entriesOf(ro), QStringList{"doc.vnt"});
    });
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    ::chmod(QFile::encodeName(ro).constData(), 0755);
}
