#pragma once
// The parts of the save road that save_file.cpp puts together: the
// temporary file, the old file's owner and attributes, and the rewrite in
// place with its kept copy. Paths are the system's bytes.

#include "core/base/save_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace vorn::save {

using Producer = std::function<bool(const PieceSink&)>;

// Tells the test hook that the save reached `name`.
void step(const char* name);

QByteArray folderOf(const QByteArray& path);
// The file a save of `path` writes: `path`, or where it is a symbolic link
// the file its chain of links ends at (perhaps missing), so that the links
// stay. Nullopt, with the reason, for a chain the system would not follow.
std::optional<QByteArray> resolveTarget(QByteArray path, QString& why);
bool sameFile(const struct stat& a, const struct stat& b);
// The system's message for errno `code`.
QString systemReason(int code);
// The name's folder entry on disk too, where the folder can be synced.
void syncFolder(const QByteArray& folder);

// Copies the whole of `from` to `to` from their starts.
bool copyContents(int from, int to, QString& why);
// Writes what `produce` hands over to `fd`, then syncs it; `whenSynced`
// runs once every byte is on disk.
bool writeProduced(int fd, const Producer& produce, QString& why,
                   const std::function<void()>& whenSynced = {});

// ---- save_temporary.cpp: the file being written --------------------------------
// Unnamed until it is complete where the file system allows, else under a
// temporary name; locked from its making until it has replaced the file it
// is for, so that removeLeftovers never takes a live one.
struct Temporary {
    int fd = -1;
    QByteArray name; // empty while unnamed
};
// A new file in `folder`; fd -1 with errno set when none can be made.
Temporary openTemporary(const QByteArray& folder, mode_t mode);
// Gives an unnamed temporary file a temporary name in `folder`.
bool nameTemporary(Temporary& t, const QByteArray& folder);
// Renames it to `to`, still open and locked; the caller closes it.
bool renameTemporary(Temporary& t, const QByteArray& to, QString& why);
// Closes it and removes its name, if it has one.
void discard(Temporary& t);
// Removes what killed saves left in `folder`: unlocked temporary files of
// this user.
void removeLeftovers(const QByteArray& folder);

// ---- save_attributes.cpp: what the old file had ---------------------------------
// Gives `fd` the old file's owner, group and extended attributes (the
// access list among them); false where the system refuses one of them.
bool takeOwnerAndAttributes(int fd, const QByteArray& target, const struct stat& old);
// After the writing: the old file's mode, then its attributes again (the
// writing took its file capabilities away).
bool takeModeAndAttributes(int fd, const QByteArray& target, const struct stat& old);
// Lets whoever may read the document read its kept copy, no one else: the
// document's group where this user can give it, a mode no wider.
void shareLikeDocument(int copy, const QByteArray& document, const struct stat& old);

// ---- save_identity.cpp: one life of a file ------------------------------------
// A file's device and inode, and what tells this life of those numbers from
// the next file's that takes them: its birth time, else its inode
// generation; kind 'n' where the file system gives neither.
struct FileLife {
    quint64 device = 0;
    quint64 inode = 0;
    char kind = 'n';  // 'b' birth time, 'g' generation, 'n' neither
    quint64 high = 0; // the birth's seconds, or the generation
    quint32 low = 0;  // the birth's nanoseconds
    bool told() const { return kind != 'n'; }
    friend bool operator==(const FileLife&, const FileLife&) = default;
};
// A number as `digits` lower-case hexadecimal digits, zeros in front: how
// the names of kept copies and of locks spell device, inode and life.
QByteArray hexDigits(quint64 value, int digits = 16);
// A life as those names spell it: its kind's letter, then 16 and 8 digits.
QByteArray lifeDigits(const FileLife& life);
// The life of the open file `fd`; of the file at `path`, not followed.
FileLife lifeOf(int fd);
std::optional<FileLife> lifeAt(const QByteArray& path);

// ---- save_lock.cpp: the lock of a file's saves ------------------------------------
// The lock that only saves take, one per life of a file, held while it
// lives; a reader's lock on the document, of any kind, neither stops a save
// nor lets two in. It is two fcntl write locks: first a private one in a
// file of this user's home (as the user database has it), which no one else
// can open, so that this user's saves of the file always exclude each other;
// then a shared one in a folder every user reaches the same way, in a file
// that only those who may write the document may open, and only for
// writing: whoever holds it may write the document. Anything else at the
// shared lock's name, or no room for it, leaves the save to the private
// lock alone, and a private lock that cannot be had to the shared one.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();
    // The lock of saves of `life`, the file `target` seen as `doc`. False,
    // writing why, when another save holds it.
    bool take(const FileLife& life, const QByteArray& target, const struct stat& doc, QString& why);

private:
    QByteArray name_; // empty until this process's saves of the life are this one's
    int ownFd_ = -1;
    int sharedFd_ = -1;
    QByteArray sharedName_;
};

// ---- save_in_place.cpp: the file itself rewritten ------------------------------
// What a kept copy's name says, as digits; `life` empty in the older naming.
struct CopyName {
    QByteArray device, inode, life, hash;
    bool complete = false;
};
// The name of a file found in a folder listing, read as a kept copy's;
// nullopt for any other name.
std::optional<CopyName> parseCopyName(const char* name);
// Rewrites the regular file `target`, which was `old` of life `life`, in
// place after a synced copy of its contents is kept where checkKeptCopies
// finds it; the copy stays, by its name in `kept`, for the caller to
// remove. The caller holds the lock of saves of the file.
bool saveInPlace(const QByteArray& target, const struct stat& old, const FileLife& life,
                 const Producer& produce, QByteArray& kept, QString& why);
// Before a save of the document `target`, which is `doc` of life `life`:
// the kept copies that may go once it is saved, since they lose nothing:
// those of exactly that life marked complete, and those whose contents the
// document holds as it is or whose record of a finished save it is.
QList<QByteArray> copiesThatMayGo(const QByteArray& target, const struct stat& doc,
                                  const FileLife& life);
// After a good save of it: removes those, this save's own copy `kept`, and
// the copy `answered` (offered at the document's open) where the user took
// it and it still is that file, in its folder, and a copy of that life. No
// other.
void removeKeptCopies(const QByteArray& target, const struct stat& doc, const FileLife& life,
                      const QList<QByteArray>& mayGo, const QByteArray& kept,
                      const OfferedCopy* answered);

} // namespace vorn::save
