// Files saved piece by piece: every piece in order, and a failed or
// abandoned save that leaves the old file and nothing else behind.
#include "core/base/save_file.h"

#include "as_user.h"
#include "core/base/file_name.h"
#include "core/base/read_file.h"
#include "core/base/save_road.h"
#include "file_size_limit.h"
#include "killed_save.h"
#include "test_bytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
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

bool isKeptCopy(const QString& name) {
    return QRegularExpression(QStringLiteral("^\\.vorn-[0-9a-f]{16}-[0-9a-f]{16}-[bgn][0-9a-f]{24}-"
                                             "[0-9a-f]{32}-[0-9a-f]\\.(bak|old)$"))
        .match(name)
        .hasMatch();
}

// The roads a save takes: a new file unnamed until it is complete (named by
// its descriptor, or through /proc as an ordinary user on many kernels
// must), a new file with a temporary name where the file system has no
// unnamed ones, and the file itself rewritten (it has a second name).
enum class Road { Unnamed, Named, ThroughProc, InPlace };
const char* nameOf(Road road) {
    switch (road) {
    case Road::Unnamed:
        return "unnamed";
    case Road::Named:
        return "named";
    case Road::ThroughProc:
        return "through /proc";
    case Road::InPlace:
        return "in place";
    }
    return "";
}
constexpr Road kRoads[] = {Road::Unnamed, Road::Named, Road::ThroughProc, Road::InPlace};

void takeRoad(Road road) {
    vorn::saveTestHooks().namedOnly = road == Road::Named;
    vorn::saveTestHooks().linkThroughProc = road == Road::ThroughProc;
}

// Restores the test hooks whatever the test does.
struct Hooks {
    explicit Hooks(Road road = Road::Unnamed) { takeRoad(road); }
    ~Hooks() { vorn::saveTestHooks() = {}; }
};

// Killed at its `k`th step on `road`.
bool killedAtStep(int k, const QString& path, const QList<QByteArray>& pieces, Road road) {
    const vorn::SaveTestHooks before = vorn::saveTestHooks();
    takeRoad(road);
    int steps = 0;
    const bool killed = test::killedSave(path, pieces, [&](const char*) { return ++steps == k; });
    vorn::saveTestHooks() = before;
    return killed;
}

using test::killedSaveAt;

ino_t inodeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(encodeFileName(path).constData(), &st), 0);
    return st.st_ino;
}

void hardLink(const QString& from, const QString& to) {
    ASSERT_EQ(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0)
        << std::strerror(errno);
}

// Points the user's data folder (where copies go that cannot lie beside
// their document) at `folder` while it lives.
struct DataFolder {
    explicit DataFolder(const QString& folder) : saved_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    }
    ~DataFolder() {
        if (saved_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved_);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    QByteArray saved_;
};

// Whether files in `folder` take the record a save keeps on its copy (an
// extended attribute of the user's).
bool recordsKept(const QString& folder) {
    QTemporaryFile probe(folder + "/probe-XXXXXX");
    return probe.open() && ::fsetxattr(probe.handle(), "user.vorn.probe", "1", 1, 0) == 0;
}

} // namespace

// A save killed at any step leaves the document whole (old, or new once
// renamed) and at most a temporary file, which the next save in that
// folder removes. A file rewritten in place may be left neither old nor
// new: then the copy the next open offers holds the whole old document;
// once the new contents are whole, the open offers nothing.
TEST(SaveFile, AKilledSaveLeavesTheWholeDocumentOrItsCopyAndTheNextSaveNothingElse) {
    const QTemporaryDir data;
    const DataFolder dataFolder(data.path());
    const QByteArray old(200000, 'o');
    const QList<QByteArray> pieces{QByteArray(150000, 'a'), QByteArray(150000, 'b')};
    const QByteArray fresh = pieces[0] + pieces[1];
    for (const Road road : kRoads) {
        SCOPED_TRACE(nameOf(road));
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.vnt");
        QStringList names{"doc.vnt"};
        if (road == Road::InPlace) names << "other.vnt";
        // The steps of a whole save.
        QStringList steps;
        {
            const Hooks hooks(road);
            vorn::saveTestHooks().step = [&](const char* step) { steps << step; };
            test::writeFile(path, old);
            if (road == Road::InPlace) hardLink(path, dir.filePath("other.vnt"));
            ASSERT_TRUE(vorn::saveFilePieces(path, {pieces[0], pieces[1]}));
        }
        ASSERT_GE(steps.size(), 5);
        for (int k = 1; k <= steps.size(); ++k) {
            SCOPED_TRACE(std::to_string(k) + ": " + steps[k - 1].toStdString());
            test::writeFile(path, old);
            ASSERT_TRUE(killedAtStep(k, path, pieces, road));
            QStringList left = entriesOf(dir.path());
            const QByteArray now = test::readFile(path);
            const QString copy = vorn::interruptedSaveCopy(path);
            // Offered where the document is not the old one.
            if (now != old && now != fresh) {
                ASSERT_FALSE(copy.isEmpty()) << "the document is lost";
            }
            // Nothing asked where it is the old document, or the new one
            // whole and synced, the copy marked so or, where it can take
            // one, its record of the new document kept.
            const bool recorded = road == Road::InPlace && recordsKept(dir.path()) &&
                                  steps.mid(0, k).contains("recorded");
            if (now == old || steps.mid(0, k).contains("synced") || recorded) {
                EXPECT_TRUE(copy.isEmpty()) << copy.toStdString();
            }
            if (!copy.isEmpty()) {
                EXPECT_EQ(test::readFile(copy), old);
            }
            // A kept copy holds the old document whole, even one that
            // equals the document and so is not offered.
            for (const QString& name : left)
                if (isKeptCopy(name)) {
                    EXPECT_EQ(test::readFile(dir.filePath(name)), old);
                }
            left.removeIf(isLeftover);
            left.removeIf(isKeptCopy);
            EXPECT_EQ(left, names);
            EXPECT_LE(entriesOf(dir.path()).size(), names.size() + 1);
            // The next save, the copy offered taken, leaves the document alone.
            vorn::OfferedCopy offered = vorn::checkKeptCopies(path).copy;
            offered.taken = true;
            ASSERT_TRUE(vorn::saveFileBytes(path, "third", nullptr, &offered));
            EXPECT_EQ(test::readFile(path), "third");
            EXPECT_EQ(entriesOf(dir.path()), names);
            EXPECT_TRUE(vorn::interruptedSaveCopy(path).isEmpty());
        }
    }
    EXPECT_TRUE(entriesOf(data.path()).isEmpty());
}

// A second save while one is under way, at each of its steps: into the same
// folder, whose sweep of leftovers must leave this save's temporary files
// alone, and of the same file. Every save that says so is whole, and
// nothing is left.
TEST(SaveFile, ASaveWithinASaveAtEachOfItsStepsLeavesBothWhole) {
    for (const Road road : kRoads) {
        SCOPED_TRACE(nameOf(road));
        QStringList steps;
        {
            QTemporaryDir dir;
            const Hooks hooks(road);
            const QString path = dir.filePath("doc.vnt");
            test::writeFile(path, "old");
            if (road == Road::InPlace) hardLink(path, dir.filePath("other.vnt"));
            vorn::saveTestHooks().step = [&](const char* step) { steps << step; };
            ASSERT_TRUE(vorn::saveFileBytes(path, "outer"));
        }
        for (int k = 0; k < steps.size(); ++k) {
            for (const bool sameFile : {false, true}) {
                SCOPED_TRACE(steps[k].toStdString() + (sameFile ? ", the same file" : ""));
                QTemporaryDir dir;
                const QString path = dir.filePath("doc.vnt");
                const QString inner = sameFile ? path : dir.filePath("next.vnt");
                QStringList names{"doc.vnt"};
                test::writeFile(path, "old");
                if (road == Road::InPlace) {
                    hardLink(path, dir.filePath("other.vnt"));
                    names << "other.vnt";
                }
                if (!sameFile) names << "next.vnt";
                names.sort();
                const Hooks hooks(road);
                bool inside = false;
                int seen = 0;
                std::optional<bool> innerSaved;
                QString innerError;
                vorn::saveTestHooks().step = [&](const char*) {
                    if (inside || seen++ != k) return;
                    inside = true;
                    innerSaved = vorn::saveFileBytes(inner, "inner", &innerError);
                    inside = false;
                };
                QString error;
                EXPECT_TRUE(vorn::saveFileBytes(path, "outer", &error)) << error.toStdString();
                ASSERT_TRUE(innerSaved.has_value());
                // A save lets no other save of its file in; once a new file
                // replaced it, a save of that one comes after.
                const bool replaced = steps.mid(0, k + 1).contains("replaced");
                if (sameFile && !replaced) {
                    EXPECT_FALSE(*innerSaved);
                    EXPECT_TRUE(innerError.startsWith("Another save of this file is under way"))
                        << innerError.toStdString();
                } else {
                    EXPECT_TRUE(*innerSaved) << innerError.toStdString();
                }
                EXPECT_EQ(test::readFile(path), sameFile && replaced ? "inner" : "outer");
                if (!sameFile) {
                    EXPECT_EQ(test::readFile(inner), "inner");
                }
                QStringList left = entriesOf(dir.path());
                left.sort();
                EXPECT_EQ(left, names);
            }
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
    for (const Road road : {Road::Unnamed, Road::Named}) {
        const Hooks hooks(road);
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
    for (const Road road : {Road::Unnamed, Road::Named}) {
        const Hooks hooks(road);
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
// copy kept meanwhile in the user's data folder (never in the temporary
// folder, which cleaners empty); a new file there is refused naming the
// folder.
TEST(SaveFile, AFolderThatCannotBeWrittenTakesItsWritableFileButNoNewOne) {
    QTemporaryDir dir, temporary, data;
    const QString ro = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(ro));
    const QString path = ro + "/doc.vnt";
    test::writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(ro).constData(), 0555), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    test::runWithoutWriteOverride({dir.path(), temporary.path(), data.path()}, [&] {
        const DataFolder dataFolder(data.path());
        const QString copies = data.path() + "/vorn/kept-copies";
        QString error;
        EXPECT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(test::readFile(path), "new");
        EXPECT_TRUE(entriesOf(temporary.path()).isEmpty());
        EXPECT_TRUE(entriesOf(copies).isEmpty());
        EXPECT_EQ(modeOf(copies), 0700u);

        // Killed half way: the copy is found there, and, taken, goes with the
        // next save.
        ASSERT_TRUE(killedSaveAt("piece written", path, {"newer", " and longer"}));
        const QString copy = vorn::interruptedSaveCopy(path);
        EXPECT_TRUE(copy.startsWith(copies + "/.vorn-")) << copy.toStdString();
        EXPECT_EQ(test::readFile(copy), "new");
        // Through a linked folder too.
        EXPECT_TRUE(QFile::link(ro, dir.filePath("alias")));
        EXPECT_EQ(vorn::interruptedSaveCopy(dir.filePath("alias/doc.vnt")), copy);
        vorn::OfferedCopy offered = vorn::checkKeptCopies(path).copy;
        offered.taken = true;
        EXPECT_TRUE(vorn::saveFileBytes(path, "newest", &error, &offered)) << error.toStdString();
        EXPECT_TRUE(entriesOf(copies).isEmpty());
        EXPECT_TRUE(entriesOf(temporary.path()).isEmpty());

        EXPECT_FALSE(vorn::saveFileBytes(ro + "/new.vnt", "new", &error));
        EXPECT_EQ(error, "Permission denied: the folder \"" + ro + "\" cannot be written");
        EXPECT_EQ(entriesOf(ro), QStringList{"doc.vnt"});

        // Nowhere to keep a copy: the file is not rewritten.
        const DataFolder nowhere(ro + "/data");
        EXPECT_FALSE(vorn::saveFileBytes(path, "lost?", &error));
        EXPECT_EQ(error, "Permission denied: a copy of the document is kept while it is "
                         "rewritten, and no folder could take it (\"" +
                             ro + "\", \"" + ro + "/data/vorn/kept-copies\").");
        EXPECT_EQ(test::readFile(path), "newest");
        EXPECT_EQ(entriesOf(ro), QStringList{"doc.vnt"});
    });
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    ::chmod(QFile::encodeName(ro).constData(), 0755);
}

namespace {

constexpr uid_t kOwner = 4343, kStranger = 4344, kNobody = 65534;
constexpr gid_t kShared = 4242;

// Runs body as "nobody", in the shared group or in none, in a forked child;
// the child's exit status.
int asNobody(bool inSharedGroup, const std::function<int()>& body) {
    return test::asUser(kNobody, kNobody, inSharedGroup ? QList<gid_t>{kShared} : QList<gid_t>{},
                        body);
}

} // namespace

// The copy kept while another user's shared file is rewritten lets in those
// the document lets in and no one else: the document's group where the
// saver may give it, a mode no wider, no execution or set-id bits.
TEST(SaveFile, AKeptCopyIsOpenToWhomTheDocumentIsAndToNoOneElse) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    struct Case {
        mode_t document;
        bool saverInGroup;
        mode_t copy;
    };
    // The saver must read the document to copy it, and write it.
    for (const Case& c : {Case{0660, true, 0660}, Case{0664, true, 0664}, Case{06774, true, 0664},
                          Case{0666, false, 0606}, Case{0606, false, 0606}}) {
        SCOPED_TRACE(QString::number(c.document, 8).toStdString());
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
        const QString path = dir.filePath("shared.vnt");
        test::writeFile(path, "old");
        const QByteArray file = QFile::encodeName(path);
        ASSERT_EQ(::chown(file.constData(), kOwner, kShared), 0);
        ASSERT_EQ(::chmod(file.constData(), c.document), 0);
        EXPECT_EQ(asNobody(c.saverInGroup,
                           [&] {
                               vorn::saveTestHooks().step = [](const char* step) {
                                   if (std::strcmp(step, "piece written") == 0) ::raise(SIGKILL);
                               };
                               return vorn::saveFilePieces(path, {"new", "er"}) ? 0 : 1;
                           }),
                  128 + SIGKILL);
        // The saver's copy, which only the saver's and the owner's opens offer.
        QStringList copies = entriesOf(dir.path()).filter(QRegularExpression("^\\.vorn-"));
        ASSERT_EQ(copies.size(), 1);
        const QString copy = dir.filePath(copies[0]);
        EXPECT_EQ(test::readFile(copy), "old");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, c.saverInGroup ? kShared : kNobody);
        EXPECT_EQ(st.st_mode & 07777, c.copy);
    }
}

// A folder that may be passed but not listed still shows the copy to the
// file under the name it was saved by.
TEST(SaveFile, AKeptCopyInAFolderThatCannotBeListedIsFound) {
    if (::geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    hardLink(path, dir.filePath("other.vnt"));
    ASSERT_EQ(::chown(folder.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    EXPECT_EQ(asNobody(false,
                       [&] {
                           if (!killedSaveAt("piece written", path, {"new", "er"})) return 1;
                           if (::chmod(folder.constData(), 0333) != 0) return 2;
                           const QString copy = vorn::interruptedSaveCopy(path);
                           return copy.startsWith(dir.path() + "/.vorn-") &&
                                          test::readFile(copy) == "old"
                                      ? 0
                                      : 3;
                       }),
              0);
    ::chmod(folder.constData(), 0700);
}

// Root's copy of another user's file is that user's, so that the owner's
// next open offers it too.
TEST(SaveFile, RootsCopyOfAUsersFileIsTheOwners) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    hardLink(path, dir.filePath("other.vnt"));
    ASSERT_TRUE(killedSaveAt("piece written", path, {"new", "er"}));
    const QString copy = vorn::interruptedSaveCopy(path);
    ASSERT_FALSE(copy.isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Only what one who may write the document left under a copy's name is
// offered: not a link, not a folder, not a stranger's file, nor a copy
// that is the document as it is.
TEST(SaveFile, OnlyACopyOfTheDocumentIsOffered) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    hardLink(path, dir.filePath("other.vnt"));
    ASSERT_TRUE(killedSaveAt("piece written", path, {"new", "er"}));
    const QString copy = vorn::interruptedSaveCopy(path);
    ASSERT_FALSE(copy.isEmpty());
    const QByteArray name = QFile::encodeName(copy);
    // The copy's name is ".vorn-<device>-<inode>-<path hash>.bak".
    const qsizetype device = name.lastIndexOf("/.vorn-") + 7, inode = device + 17;
    QByteArray anotherFile = name, renumbered = name;
    anotherFile[inode + 15] = anotherFile[inode + 15] == '0' ? '1' : '0';
    renumbered[device + 15] = renumbered[device + 15] == '0' ? '1' : '0';
    const QString elsewhere = dir.filePath("elsewhere");
    test::writeFile(elsewhere, "planted");
    struct Case {
        const char* name;
        std::function<void()> make;
        const QByteArray* offered; // under which name, or none
    };
    const Case cases[] = {
        {"the saver's", [] {}, &name},
        {"a stranger's", [&] { ASSERT_EQ(::chown(name.constData(), kStranger, kStranger), 0); },
         nullptr},
        {"the document owner's", [&] { ASSERT_EQ(::chown(name.constData(), kOwner, 0), 0); },
         &name},
        // As a setgid shared folder gives whatever a neighbour writes there.
        {"a group member's, where the group writes the document",
         [&] {
             ASSERT_EQ(::chown(name.constData(), kStranger, kShared), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
         },
         nullptr},
        {"another name of the saver's own file",
         [&] {
             ASSERT_EQ(::unlink(name.constData()), 0);
             hardLink(elsewhere, copy);
         },
         nullptr},
        {"a copy of another file under this one's path",
         [&] { ASSERT_EQ(::rename(name.constData(), anotherFile.constData()), 0); }, nullptr},
        {"this file's, on a device numbered anew since",
         [&] { ASSERT_EQ(::rename(name.constData(), renumbered.constData()), 0); }, &renumbered},
        {"a group member's, where the group only reads the document",
         [&] {
             ASSERT_EQ(::chown(name.constData(), kStranger, kShared), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
         },
         nullptr},
        {"a link",
         [&] {
             ASSERT_EQ(::unlink(name.constData()), 0);
             ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), name.constData()), 0);
         },
         nullptr},
        {"a folder",
         [&] {
             ASSERT_EQ(::unlink(name.constData()), 0);
             ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
         },
         nullptr},
        {"the document as it is", [&] { test::writeFile(copy, "new"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QByteArray& left : {name, anotherFile, renumbered}) {
            ::rmdir(left.constData());
            ::unlink(left.constData());
        }
        test::writeFile(copy, "old");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kShared), 0);
        ASSERT_EQ(::chown(name.constData(), 0, 0), 0);
        c.make();
        EXPECT_EQ(vorn::interruptedSaveCopy(path),
                  c.offered ? QFile::decodeName(*c.offered) : QString());
    }
}

// A rewrite whose close fails (a network file system may say only then that
// the writing failed) keeps the copy, says where it is, and the next open
// offers it.
TEST(SaveFile, ARewriteWhoseCloseFailsKeepsTheCopyAndSaysWhere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    hardLink(path, dir.filePath("other.vnt"));
    QString error;
    {
        Hooks hooks(Road::InPlace);
        vorn::saveTestHooks().failClose = true;
        EXPECT_FALSE(vorn::saveFileBytes(path, "new", &error));
    }
    const QString copy = vorn::interruptedSaveCopy(path);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(test::readFile(copy), "old");
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)) +
                         "\r\nThe document as it was before this save is kept in \"" + copy +
                         "\".");
}

// A copy the open offered goes with the next save of its document that is
// told the user took it, whichever road that takes (here the document lost
// its other name, so it is replaced), and with no other save.
TEST(SaveFile, TheNextSaveOfTheDocumentRemovesItsCopyOnAnyRoad) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt"), other = dir.filePath("other.vnt");
    test::writeFile(path, "old");
    hardLink(path, other);
    ASSERT_TRUE(killedSaveAt("piece written", path, {"new", "er"}));
    vorn::OfferedCopy offered = vorn::checkKeptCopies(path).copy;
    offered.taken = true;
    ASSERT_FALSE(offered.path.isEmpty());
    ASSERT_TRUE(QFile::remove(other));
    ASSERT_TRUE(vorn::saveFileBytes(dir.filePath("next.vnt"), "next", nullptr, &offered));
    EXPECT_EQ(vorn::interruptedSaveCopy(path), offered.path);
    ASSERT_TRUE(vorn::saveFileBytes(path, "newest", nullptr, &offered));
    EXPECT_TRUE(vorn::interruptedSaveCopy(path).isEmpty());
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"doc.vnt", "next.vnt"}));
}

// The copy belongs to the file, not to a name: the file's other name, its
// new name after a move and a way through a linked folder find it, by its
// absolute path from wherever the program runs; a new file under the old
// name does not, and its save leaves the copy alone.
TEST(SaveFile, AKeptCopyIsFoundUnderEveryNameOfItsFileAndGoesToNoOther) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("sub");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString a = folder + "/a.vnt", b = folder + "/b.vnt", c = folder + "/c.vnt";
    test::writeFile(a, "old");
    hardLink(a, b);
    ASSERT_TRUE(killedSaveAt("piece written", a, {"new", "er"}));
    const QString copy = vorn::interruptedSaveCopy(a);
    ASSERT_TRUE(copy.startsWith(folder + "/.vorn-")) << copy.toStdString();
    EXPECT_EQ(test::readFile(copy), "old");
    ASSERT_TRUE(QFile::link(folder, dir.filePath("alias")));
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(vorn::interruptedSaveCopy("sub/a.vnt"), copy);
    EXPECT_EQ(vorn::interruptedSaveCopy("alias/b.vnt"), copy);
    ASSERT_TRUE(QDir::setCurrent(here));
    EXPECT_EQ(vorn::interruptedSaveCopy(b), copy);

    ASSERT_EQ(::rename(QFile::encodeName(a).constData(), QFile::encodeName(c).constData()), 0);
    EXPECT_EQ(vorn::interruptedSaveCopy(c), copy);
    EXPECT_TRUE(vorn::interruptedSaveCopy(a).isEmpty());
    test::writeFile(a, "another");
    EXPECT_TRUE(vorn::interruptedSaveCopy(a).isEmpty());
    vorn::OfferedCopy offered = vorn::checkKeptCopies(b).copy;
    offered.taken = true;
    ASSERT_EQ(offered.path, copy);
    // Told of the copy, a save of another file leaves it all the same.
    ASSERT_TRUE(vorn::saveFileBytes(a, "another, saved", nullptr, &offered));
    EXPECT_EQ(vorn::interruptedSaveCopy(c), copy);
    EXPECT_EQ(test::readFile(copy), "old");
    ASSERT_TRUE(vorn::saveFileBytes(b, "newest", nullptr, &offered));
    EXPECT_TRUE(vorn::interruptedSaveCopy(c).isEmpty());
    EXPECT_EQ(entriesOf(folder), (QStringList{"a.vnt", "b.vnt", "c.vnt"}));
}

// Only another save holds the lock a save takes: a reader's shared lock or
// read lock, or another program's lock on the document, stops none.
TEST(SaveFile, AReadersLockStopsNoSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    hardLink(path, dir.filePath("other.vnt"));
    const QByteArray file = QFile::encodeName(path);
    const auto lockWith = [&](int mode, short type) {
        const int fd = ::open(file.constData(), mode | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = type;
        EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0) << std::strerror(errno);
        return fd;
    };
    const int shared = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(shared, LOCK_SH), 0);
    const int reading = lockWith(O_RDONLY, F_RDLCK);
    QString error;
    EXPECT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(test::readFile(path), "new");
    ::close(reading);
    ::close(shared);
    const int writing = lockWith(O_RDWR, F_WRLCK);
    EXPECT_TRUE(vorn::saveFileBytes(path, "newer", &error)) << error.toStdString();
    ::close(writing);
    EXPECT_EQ(test::readFile(path), "newer");
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"doc.vnt", "other.vnt"}));
}

// In a folder that everyone may write and only owners may remove from (mode
// 1777, as /tmp), a link is followed only where the system itself would
// follow it: the saver's or the folder owner's. Another user's link, to a
// file or to nothing, is refused, named, and nothing is written anywhere.
TEST(SaveFile, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's link needs root";
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared"), mine = dir.filePath("private");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(mine));
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), kStranger, kStranger), 0);
    const QString privateFile = mine + "/mine.vnt", missing = mine + "/missing.vnt";
    const QString link = shared + "/b.vnt";
    struct Case {
        const char* name;
        mode_t folder;
        uid_t linkOwner;
        bool toNothing;
        bool followed;
    };
    for (const Case& c : {
             Case{"another user's link", 01777, kOwner, false, false},
             Case{"another user's link to nothing", 01777, kOwner, true, false},
             Case{"the saver's own link", 01777, 0, false, true},
             Case{"the folder owner's link", 01777, kStranger, false, true},
             Case{"a folder that is not sticky", 0777, kOwner, false, true},
             Case{"a sticky folder others cannot write", 01775, kOwner, true, true},
         }) {
        SCOPED_TRACE(c.name);
        test::writeFile(privateFile, "private");
        QFile::remove(missing);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folder), 0);
        const QString to = c.toNothing ? missing : privateFile;
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(link).constData()),
                  0);
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
        QString error;
        const bool saved = vorn::saveFileBytes(link, "document", &error);
        EXPECT_EQ(saved, c.followed) << error.toStdString();
        if (c.followed) {
            EXPECT_EQ(test::readFile(to), "document");
        } else {
            EXPECT_EQ(error, "\"" + link +
                                 "\" is a link that another user made in the shared "
                                 "folder \"" +
                                 shared + "\": the save does not follow it.");
            EXPECT_EQ(test::readFile(privateFile), "private");
            EXPECT_FALSE(QFileInfo::exists(missing));
        }
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(rawEntriesOf(shared), QList<QByteArray>{"b.vnt"});
        QStringList expected{"mine.vnt"};
        if (c.followed && c.toNothing) expected << "missing.vnt";
        EXPECT_EQ(entriesOf(mine), expected);
        ASSERT_EQ(::unlink(QFile::encodeName(link).constData()), 0);
    }
}

// What is not a file (a device, a pipe, a socket, or a link to one) is
// never written to nor replaced: the save says what it is.
TEST(SaveFile, ADevicePipeOrSocketIsRefusedSayingWhatItIs) {
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    ASSERT_EQ(::mkfifo(base + "/pipe.vnt", 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = base + "/socket.vnt";
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("pipe.vnt", base + "/link.vnt"), 0);
    struct Case {
        const char* name;
        QString message;
    };
    QList<Case> cases{
        {"pipe.vnt", "It is a pipe (FIFO), not a file."},
        {"socket.vnt", "It is a socket, not a file."},
        {"link.vnt", "It is a link to \"" + dir.filePath("pipe.vnt") +
                         "\", which is a pipe (FIFO), not a file."},
        {"folder", QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // The null device, where this user may make one.
    if (::mknod(base + "/null.vnt", S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases << Case{"null.vnt", "It is a device, not a file."};
    const QStringList before = entriesOf(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct stat was {};
        ASSERT_EQ(::lstat(base + '/' + c.name, &was), 0);
        for (const Road road : kRoads) {
            const Hooks hooks(road);
            QString error;
            EXPECT_FALSE(vorn::saveFileBytes(dir.filePath(c.name), "document", &error));
            EXPECT_EQ(error, c.message);
        }
        struct stat now {};
        ASSERT_EQ(::lstat(base + '/' + c.name, &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino);
        EXPECT_EQ(now.st_mode, was.st_mode);
    }
    EXPECT_EQ(entriesOf(dir.path()), before);
    ::close(sock);
}

// The writing takes a file's capabilities (security.capability) away, as it
// takes its set-id bits: the attributes are given again after it.
TEST(SaveFile, AFilesCapabilitiesStay) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    // A version 2 capability set: CAP_NET_BIND_SERVICE permitted.
    const unsigned char capability[20] = {0, 0, 0, 2, 0, 4, 0, 0};
    const QByteArray value(reinterpret_cast<const char*>(capability), sizeof capability);
    if (::setxattr(QFile::encodeName(path).constData(), "security.capability", value.constData(),
                   size_t(value.size()), 0) != 0)
        GTEST_SKIP() << "no file capabilities here: " << std::strerror(errno);
    for (const Road road : {Road::Unnamed, Road::Named}) {
        SCOPED_TRACE(nameOf(road));
        const Hooks hooks(road);
        QString error;
        ASSERT_TRUE(vorn::saveFileBytes(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(test::readFile(path), "new");
        EXPECT_EQ(attributeOf(path, "security.capability"), value);
    }
}

namespace {

// The copy of `path` that a save killed half way through left, a second
// name of it keeping it to the rewrite in place.
QString killedHalfWay(const QString& path, const QString& other) {
    test::writeFile(path, "old");
    hardLink(path, other);
    EXPECT_TRUE(killedSaveAt("piece written", path, {"new", "er"}));
    const QString copy = vorn::interruptedSaveCopy(path);
    EXPECT_FALSE(copy.isEmpty());
    return copy;
}

// The name `copy` with the field that begins `at` characters into its
// file name made `value`.
QString withField(const QString& copy, int at, const QString& value) {
    QString name = copy;
    const qsizetype start = name.lastIndexOf("/.vorn-") + 1 + at;
    return name.replace(start, value.size(), value);
}

// The copy at `name` as the open that offered it tells a save, the user
// having taken it.
vorn::OfferedCopy told(const QString& name) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(name).constData(), &st), 0);
    return {name, quint64(st.st_dev), quint64(st.st_ino), {}, true};
}

void renameFile(const QString& from, const QString& to) {
    ASSERT_EQ(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0)
        << std::strerror(errno);
}

// Runs body in the shared group as "nobody" too, where the tests run as
// root: a folder of nobody's own.
void asRootAndAsNobody(const std::function<void(const QString& folder)>& body) {
    {
        SCOPED_TRACE("as this user");
        QTemporaryDir dir;
        body(dir.path());
    }
    if (::geteuid() != 0) return;
    SCOPED_TRACE("as nobody");
    QTemporaryDir dir;
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody), 0);
    const QTemporaryDir data;
    ASSERT_EQ(::chown(QFile::encodeName(data.path()).constData(), kNobody, kNobody), 0);
    const DataFolder dataFolder(data.path());
    EXPECT_EQ(asNobody(false,
                       [&] {
                           body(dir.path());
                           return ::testing::Test::HasFailure() ? 1 : 0;
                       }),
              0);
}

} // namespace

// A device and inode number outlive their file: ext4 gives a freed inode to
// the next new file. That file is not offered the copy of the one before,
// and its save leaves that copy, the only whole text of the old file.
TEST(SaveFile, AKeptCopyGoesToNoLaterFileThatTakesItsInode) {
    asRootAndAsNobody([](const QString& folder) {
        const QString a = folder + "/a.vnt", b = folder + "/b.vnt";
        const QString copy = killedHalfWay(a, b);
        const ino_t inode = inodeOf(a);
        ASSERT_TRUE(QFile::remove(a));
        ASSERT_TRUE(QFile::remove(b));
        QString letter;
        for (int i = 0; i < 200 && letter.isEmpty(); ++i) {
            const QString next = folder + QStringLiteral("/letter%1.vnt").arg(i);
            test::writeFile(next, "letter");
            if (inodeOf(next) == inode) letter = next;
        }
        if (letter.isEmpty()) GTEST_SKIP() << "the file system gave the inode to no new file";
        EXPECT_TRUE(vorn::interruptedSaveCopy(letter).isEmpty());
        hardLink(letter, folder + "/letter, linked.vnt");
        ASSERT_TRUE(vorn::saveFileBytes(letter, "letter, saved"));
        EXPECT_EQ(test::readFile(copy), "old");
        EXPECT_EQ(test::readFile(letter), "letter, saved");
    });
}

// Another disk mounted where the first was, whose first file has the same
// inode, on the same device number or on another one under the same path
// (as a device numbered anew): another life of the numbers, by its birth
// time, so neither offered the copy nor let remove it. Where the file
// system keeps no birth time nor generation, only the same path, device
// and inode find a copy; copies of the older naming are offered under that
// rule alone, and named, not offered, where only part of it holds.
TEST(SaveFile, ACopyIsOfferedOnlyToTheLifeOfTheFileItWasKeptOf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt"), other = dir.filePath("other.vnt");
    const QString copy = killedHalfWay(path, other);
    // ".vorn-" 6, device 16, "-", inode 16, "-", life 25, "-", hash 32, "-", place.
    constexpr int device = 6, life = 40;
    const QString anotherDevice = QStringLiteral("00000000deadbeef");
    const QString anotherBirth = QStringLiteral("b0000000012345678");
    struct Case {
        const char* name;
        QString renamedTo;
        bool offered;
    };
    const QString renumbered = withField(copy, device, anotherDevice);
    const Case cases[] = {
        {"this life", copy, true},
        {"this life, on a device numbered anew", renumbered, true},
        {"another life of the inode", withField(copy, life, anotherBirth), false},
        {"another life, on another device, under the same path",
         withField(renumbered, life, anotherBirth), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renameFile(copy, c.renamedTo);
        EXPECT_EQ(vorn::interruptedSaveCopy(path), c.offered ? c.renamedTo : QString());
        // Told of it, a save removes only a copy of its own life.
        const vorn::OfferedCopy answered = told(c.renamedTo);
        ASSERT_TRUE(vorn::saveFileBytes(path, "new", nullptr, &answered));
        EXPECT_EQ(QFile::exists(c.renamedTo), !c.offered);
        if (!c.offered) renameFile(c.renamedTo, copy);
        test::writeFile(path, "half");
        if (c.offered) test::writeFile(copy, "old");
    }

    // Neither a birth time nor a generation.
    Hooks hooks;
    vorn::saveTestHooks().noFileLife = true;
    ASSERT_TRUE(QFile::remove(copy));
    test::writeFile(path, "old");
    ASSERT_TRUE(killedSaveAt("piece written", path, {"new", "er"}));
    const QString weak = vorn::interruptedSaveCopy(path);
    EXPECT_TRUE(weak.contains(QRegularExpression("-n0{24}-"))) << weak.toStdString();
    EXPECT_TRUE(vorn::interruptedSaveCopy(other).isEmpty()) << "another path";
    // Not removed through another name either, even when told.
    const vorn::OfferedCopy answered = told(weak);
    ASSERT_TRUE(vorn::saveFileBytes(other, "half", nullptr, &answered));
    EXPECT_EQ(test::readFile(weak), "old");
    // A file that tells its life meets the copy that tells none by the same rule.
    vorn::saveTestHooks().noFileLife = false;
    EXPECT_EQ(vorn::interruptedSaveCopy(path), weak);
    EXPECT_TRUE(vorn::interruptedSaveCopy(other).isEmpty());

    // The older naming: ".vorn-<device>-<inode>-<path hash>.bak".
    const QString olderName = QFileInfo(weak).fileName();
    const QString olderCopy = dir.filePath(olderName.left(40) + olderName.mid(66, 32) + ".bak");
    renameFile(weak, olderCopy);
    EXPECT_EQ(vorn::interruptedSaveCopy(path), olderCopy);
    const vorn::KeptCopyCheck fromOther = vorn::checkKeptCopies(other);
    EXPECT_TRUE(fromOther.copy.path.isEmpty());
    EXPECT_EQ(fromOther.unsure, QStringList{olderCopy});
    EXPECT_TRUE(vorn::keptCopyNotice("other.vnt", fromOther).contains(olderCopy));
    ASSERT_TRUE(vorn::saveFileBytes(other, "newer"));
    EXPECT_EQ(test::readFile(olderCopy), "old");
}

// Two saves of one file at once, while readers hold every kind of lock on
// it: the second is refused, saying so, and writes nothing; the first
// saves whole, its copy untouched by the second.
TEST(SaveFile, TwoSavesOfOneFileNeverMixWhateverLocksReadersHold) {
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "by rename");
        asRootAndAsNobody([&](const QString& folder) {
            const QString path = folder + "/doc.vnt";
            const QByteArray old(86000, 'o'), first(86005, 'f');
            test::writeFile(path, old);
            if (inPlace) hardLink(path, folder + "/other.vnt");
            const QByteArray file = QFile::encodeName(path);
            const int shared = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(shared, LOCK_SH), 0);
            const int reading = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_RDLCK;
            ASSERT_EQ(::fcntl(reading, F_SETLK, &lock), 0) << std::strerror(errno);
            int held[2], go[2];
            ASSERT_EQ(::pipe(held), 0);
            ASSERT_EQ(::pipe(go), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                vorn::saveTestHooks().step = [&](const char* step) {
                    if (std::strcmp(step, inPlace ? "copy kept" : "opened") != 0) return;
                    char c = 0;
                    if (::write(held[1], "h", 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(3);
                };
                ::_exit(vorn::saveFileBytes(path, first) ? 0 : 1);
            }
            char c = 0;
            ASSERT_EQ(::read(held[0], &c, 1), 1);
            QString error;
            EXPECT_FALSE(vorn::saveFileBytes(path, "second", &error));
            EXPECT_TRUE(error.startsWith("Another save of this file is under way"))
                << error.toStdString();
            EXPECT_EQ(test::readFile(path), old);
            ASSERT_EQ(::write(go[1], "g", 1), 1);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(test::readFile(path), first);
            QStringList left = entriesOf(folder);
            left.sort();
            EXPECT_EQ(left,
                      inPlace ? QStringList({"doc.vnt", "other.vnt"}) : QStringList({"doc.vnt"}));
            for (const int fd : {shared, reading, held[0], held[1], go[0], go[1]})
                ::close(fd);
        });
    }
}

// A listing of the copies' folder that fails never reads as "no copy":
// the names the file's life gives are looked at, and where the copy is
// under another, the open says the check could not be made. A save
// meanwhile keeps the copy it was not told of, and never writes over one.
TEST(SaveFile, AFailedListingHidesNoCopyAndASaveKeepsCopiesItWasNotTold) {
    asRootAndAsNobody([](const QString& folder) {
        const QString path = folder + "/doc.vnt", other = folder + "/other.vnt";
        const QString copy = killedHalfWay(path, other);
        Hooks hooks;
        vorn::saveTestHooks().listingError = EIO;
        EXPECT_EQ(vorn::interruptedSaveCopy(path), copy);
        const vorn::KeptCopyCheck check = vorn::checkKeptCopies(other);
        EXPECT_TRUE(check.copy.path.isEmpty());
        EXPECT_EQ(check.failure, QStringLiteral("the folder \"%1\" could not be listed: %2")
                                     .arg(folder, QString::fromLocal8Bit(std::strerror(EIO))));
        EXPECT_EQ(vorn::keptCopyNotice("other.vnt", check),
                  "Whether a save of \"other.vnt\" was interrupted, leaving a whole copy of the "
                  "document, could not be checked: " +
                      check.failure + ".");
        // By another name; by the copy's own, and killed again.
        ASSERT_TRUE(vorn::saveFileBytes(other, "typed"));
        EXPECT_EQ(test::readFile(copy), "old");
        ASSERT_TRUE(vorn::saveFileBytes(path, "typed"));
        EXPECT_EQ(test::readFile(copy), "old");
        ASSERT_TRUE(killedSaveAt("piece written", path, {"new", "er"}));
        EXPECT_EQ(test::readFile(copy), "old");
        vorn::saveTestHooks().listingError = 0;
        // The newest copy first; once it is answered and the document saved,
        // the older one.
        vorn::OfferedCopy newest = vorn::checkKeptCopies(path).copy;
        newest.taken = true;
        EXPECT_NE(newest.path, copy);
        EXPECT_EQ(test::readFile(newest.path), "typed");
        ASSERT_TRUE(vorn::saveFileBytes(path, "saved", nullptr, &newest));
        EXPECT_EQ(vorn::interruptedSaveCopy(path), copy);
    });
}

// A copy the user declined may be the only whole text of another file that
// has this document's numbers and life (a clone of its disk mounted in its
// place): no save removes it, only the user's word, and that only while it
// is still the file offered.
TEST(SaveFile, ADeclinedCopyStaysUntilTheUserHasItDeleted) {
    asRootAndAsNobody([](const QString& folder) {
        const QString path = folder + "/doc.vnt";
        const QString copy = killedHalfWay(path, folder + "/other.vnt");
        const vorn::OfferedCopy declined = vorn::checkKeptCopies(path).copy;
        ASSERT_EQ(declined.path, copy);
        EXPECT_FALSE(declined.taken);
        ASSERT_TRUE(vorn::saveFileBytes(path, "typed", nullptr, &declined));
        EXPECT_EQ(test::readFile(copy), "old");
        EXPECT_EQ(vorn::interruptedSaveCopy(path), copy);
        // Another file under its name since: left, and said so.
        test::writeFile(folder + "/another", "another's");
        renameFile(folder + "/another", copy);
        EXPECT_EQ(vorn::deleteKeptCopy(declined),
                  "The kept copy \"" + copy +
                      "\" was not deleted: it is no longer the file that was offered.");
        EXPECT_EQ(test::readFile(copy), "another's");
        const vorn::OfferedCopy again = vorn::checkKeptCopies(path).copy;
        ASSERT_EQ(again.path, copy);
        EXPECT_EQ(vorn::deleteKeptCopy(again), QString());
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_EQ(vorn::deleteKeptCopy(again), QString()) << "gone already, as asked";
        EXPECT_EQ(entriesOf(folder), (QStringList{"doc.vnt", "other.vnt"}));
    });
}

// One look at the document's life that fails hides no copy: the copy is
// looked for as for a file that tells no life, by its path, device and
// inode; opened by another name, where it cannot be found so, the open
// says the check could not be made. The look fails once.
TEST(SaveFile, AFailedLookAtTheDocumentsLifeHidesNoCopy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.vnt"), other = dir.filePath("b.vnt");
    const QString copy = killedHalfWay(path, other);
    Hooks hooks;
    vorn::saveTestHooks().lifeError = EIO;
    const vorn::KeptCopyCheck byOther = vorn::checkKeptCopies(other);
    EXPECT_TRUE(byOther.copy.path.isEmpty());
    EXPECT_EQ(byOther.failure, "the file \"" + other + "\" could not be looked at: " +
                                   QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(vorn::saveTestHooks().lifeError, 0);
    EXPECT_EQ(vorn::interruptedSaveCopy(other), copy);
    ASSERT_TRUE(QFile::remove(other));
    vorn::saveTestHooks().lifeError = EIO;
    const vorn::KeptCopyCheck check = vorn::checkKeptCopies(path);
    EXPECT_EQ(check.copy.path, copy);
    EXPECT_TRUE(check.failure.isEmpty());
}

// Killed once the new document is whole and synced but before its copy is
// marked so, a rewrite has left on the copy its record of the new document
// ("<size> xxh3-128 <XXH3-128>", the hash as `xxhsum -H2` spells it):
// while the document is that, the next open asks nothing and the next save
// removes the copy. Changed since, it is offered.
TEST(SaveFile, ACopyThatRecordsTheDocumentAsItIsIsNotOffered) {
    asRootAndAsNobody([](const QString& folder) {
        if (!recordsKept(folder)) GTEST_SKIP() << "the file system keeps no user attributes";
        const QString path = folder + "/doc.vnt";
        test::writeFile(path, "old");
        hardLink(path, folder + "/other.vnt");
        ASSERT_TRUE(killedSaveAt("recorded", path, {"new", "er"}));
        EXPECT_EQ(test::readFile(path), "newer");
        const QStringList copies = entriesOf(folder).filter(QRegularExpression("\\.bak$"));
        ASSERT_EQ(copies.size(), 1);
        const QString copy = folder + "/" + copies[0];
        EXPECT_EQ(test::readFile(copy), "old");
        EXPECT_EQ(attributeOf(copy, "user.vorn.saved"),
                  "5 xxh3-128 8c23f0d627495ee0fa195e68d65ce643");
        EXPECT_TRUE(vorn::interruptedSaveCopy(path).isEmpty());
        // The same size, other bytes; then the recorded document again.
        test::writeFile(path, "newet");
        EXPECT_EQ(vorn::interruptedSaveCopy(path), copy);
        test::writeFile(path, "newer");
        EXPECT_TRUE(vorn::interruptedSaveCopy(path).isEmpty());
        ASSERT_TRUE(vorn::saveFileBytes(path, "newest"));
        EXPECT_EQ(entriesOf(folder), (QStringList{"doc.vnt", "other.vnt"}));
    });
}

// A record of the document as it is in any other form, the older versions'
// among them, is no record: the copy is offered, and no save removes it.
TEST(SaveFile, ARecordOfAnotherFormSparesNoCopy) {
    QTemporaryDir dir;
    if (!recordsKept(dir.path())) GTEST_SKIP() << "the file system keeps no user attributes";
    const QString path = dir.filePath("doc.vnt");
    test::writeFile(path, "old");
    hardLink(path, dir.filePath("other.vnt"));
    ASSERT_TRUE(killedSaveAt("recorded", path, {"new", "er"}));
    const QStringList copies = entriesOf(dir.path()).filter(QRegularExpression("\\.bak$"));
    ASSERT_EQ(copies.size(), 1);
    const QString copy = dir.filePath(copies[0]);
    const QByteArray name = QFile::encodeName(copy);
    const QByteArray hash = "8c23f0d627495ee0fa195e68d65ce643";
    const auto record = [&](const QByteArray& value) {
        ASSERT_EQ(::setxattr(name.constData(), "user.vorn.saved", value.constData(),
                             size_t(value.size()), 0),
                  0);
    };
    const QByteArray others[] = {
        "5 " + QCryptographicHash::hash("newer", QCryptographicHash::Blake2b_256).toHex(),
        "5 " + QCryptographicHash::hash("newer", QCryptographicHash::Sha256).toHex(),
        "5 " + hash,
        "5 xxh3-128 " + hash.toUpper(),
        "5 xxh3-128 " + hash + "\n",
        "05 xxh3-128 " + hash,
        "5 xxh3-128 " + hash.left(16),
    };
    for (const QByteArray& other : others) {
        record(other);
        EXPECT_EQ(vorn::interruptedSaveCopy(path), copy) << other.constData();
        ASSERT_TRUE(vorn::saveFileBytes(path, "newer"));
        EXPECT_TRUE(QFile::exists(copy)) << other.constData();
    }
    record("5 xxh3-128 " + hash);
    EXPECT_TRUE(vorn::interruptedSaveCopy(path).isEmpty());
    ASSERT_TRUE(vorn::saveFileBytes(path, "newer"));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"doc.vnt", "other.vnt"}));
}

// The copy the user took goes with the document's save only while it is
// still the file offered, in the folder it was offered in: another running
// copy of the program that removed it and was then killed while saving
// left a new copy under that name, the only whole text of the document as
// it was before.
TEST(SaveFile, ATakenCopyGoesOnlyWhileItIsTheFileOfferedWhereItWasOffered) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.vnt");
    const QString copy = killedHalfWay(path, dir.filePath("other.vnt"));
    vorn::OfferedCopy taken = vorn::checkKeptCopies(path).copy;
    taken.taken = true;
    {
        // Held open, so that the new copy cannot take its inode.
        QFile held(copy);
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        // The other program's good save, then its killed one.
        ASSERT_TRUE(vorn::saveFileBytes(path, "theirs", nullptr, &taken));
        ASSERT_FALSE(QFile::exists(copy));
        ASSERT_TRUE(killedSaveAt("piece written", path, {"their", "s, again"}));
        ASSERT_EQ(vorn::interruptedSaveCopy(path), copy) << "the first free place";
        ASSERT_TRUE(vorn::saveFileBytes(path, "mine", nullptr, &taken));
        EXPECT_EQ(test::readFile(copy), "theirs");
    }
    // The copy offered, moved out of its folder since, under its own name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    const QString moved = dir.filePath("elsewhere/" + QFileInfo(copy).fileName());
    renameFile(copy, moved);
    taken = told(moved);
    ASSERT_TRUE(vorn::saveFileBytes(path, "mine again", nullptr, &taken));
    EXPECT_EQ(test::readFile(moved), "theirs");
    // A new copy under its name in its freed inode: another life.
    renameFile(moved, copy);
    {
        const vorn::OfferedCopy offered = vorn::checkKeptCopies(path).copy;
        ASSERT_EQ(offered.path, copy);
        const ino_t inode = inodeOf(copy);
        ASSERT_TRUE(QFile::remove(copy));
        // Past the tick of the clock that timed the copy's birth.
        ::usleep(20000);
        QString reused;
        for (int i = 0; i < 200 && reused.isEmpty(); ++i) {
            const QString next = dir.filePath(QStringLiteral("theirs%1").arg(i));
            test::writeFile(next, "theirs");
            if (inodeOf(next) == inode) reused = next;
        }
        if (!reused.isEmpty()) {
            renameFile(reused, copy);
            taken = offered;
            taken.taken = true;
            ASSERT_TRUE(vorn::saveFileBytes(path, "mine", nullptr, &taken));
            EXPECT_EQ(test::readFile(copy), "theirs");
        }
        for (const QString& name : QDir(dir.path()).entryList({"theirs*"}))
            QFile::remove(dir.filePath(name));
    }
}
