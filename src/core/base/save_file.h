#pragma once
// Writes a whole file so that a failed write leaves the old file as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace vorn {

// A kept copy that an open offered and the user answered, Yes or No: its
// absolute path and the file it was then. A save of its document removes it
// only where the user took it (opened it in place of the document): a copy
// declined may be another file's whose numbers and life this one has (a
// clone of a disk), and nothing in a name tells the two apart.
struct OfferedCopy {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    // The copy's own life as a copy's name spells one: a file made under its
    // name since, even in its freed inode, is another.
    QByteArray life;
    bool taken = false;
};

// Writes `bytes` to `path` through a temporary file that replaces the old
// one only when every byte landed. Returns false (with the system's reason
// in `error`, when given, e.g. "No space left on device") and leaves the old
// file whole otherwise.
//
// Every name the system takes is saved the same way: a symbolic link is
// followed to the file it names, except where the system itself would not
// follow it (another user's link in a shared folder such as /tmp); the
// temporary file is unnamed where the file system allows, else it has a
// short name of its own beside that file (".vorn-XXXXXXXX.tmp", removed at
// the next save in that folder when a save was killed), so a name of up to
// 255 bytes saves; every byte is written and synced before the rename. The
// new file keeps the old one's owner, group, mode, access list and extended
// attributes. Where it could not (another user's file, one with other hard
// links, a folder that cannot be written), the old file itself is rewritten
// after a synced copy of it is kept under a name interruptedSaveCopy finds;
// the copy goes once the new contents are safely written. A device, a pipe
// or a socket is never written to: the save refuses it.
// `answered` names the copy the document's open offered, if one was; it
// goes with the save only where the user took it.
bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                   const OfferedCopy* answered = nullptr);
// The same for a file made of pieces, written one after the other: a large
// text and its ending go out without a joined copy.
bool saveFilePieces(const QString& path, std::initializer_list<QByteArrayView> pieces,
                    QString* error = nullptr);

// Takes one piece of a file; false once the file cannot be written.
using PieceSink = std::function<bool(QByteArrayView)>;

// The same for a file that `produce` hands to its sink piece by piece as it
// makes them, so that a large file is never whole in memory. produce
// returns false to give up (after a failed piece, or of its own accord);
// then nothing is replaced.
bool saveFileStreamed(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                      QString* error = nullptr, const OfferedCopy* answered = nullptr);

// The reason a save gives where `folder` refuses a new file, for every
// file the program writes alike.
QString folderRefusal(const QString& folder);

// What an open finds of the copies that saves killed while they rewrote the
// document at `path` in place left behind.
struct KeptCopyCheck {
    // The whole copy to offer, when it differs from the document as it is
    // now (the newest where there are several); path empty when none. It is
    // found by the life of the file (its device, inode and birth time or
    // generation), under any of its names in the folder it was saved in and
    // wherever the data folder holds it, and offered to no other file.
    OfferedCopy copy;
    // Copies an older naming kept that may be of this document but cannot
    // be told from another file's: named, not offered.
    QStringList unsure;
    // Where the look could not be made (a folder that could not be listed,
    // or the document's life that could not be read, and the system's
    // reason); empty when it was.
    QString failure;
};
KeptCopyCheck checkKeptCopies(const QString& path);
// The copy checkKeptCopies offers, by its absolute path; empty when none.
QString interruptedSaveCopy(const QString& path);
// What an open says before anything else about the check for the document
// `fileName`: where it could not be made, and the copies named, not
// offered; empty when there is nothing to say.
QString keptCopyNotice(const QString& fileName, const KeptCopyCheck& check);
// What an open asks where there is one: "The last save of "<fileName>" was
// interrupted", where the copy is, and whether to open it.
QString interruptedSaveQuestion(const QString& fileName, const QString& copy);
// What an open asks once the user declined the copy: whether to delete it.
QString deleteKeptCopyQuestion(const QString& fileName, const QString& copy);
// Deletes the kept copy the user declined and asked to delete, only while
// it is still the file that was offered; empty, or why it was not deleted.
QString deleteKeptCopy(const OfferedCopy& copy);

// For tests: `step` is called at each step of a save with its name, so that
// a test can stop the process there; `namedOnly` makes saves take the road
// of a file system without unnamed temporary files; `linkThroughProc` makes
// an unnamed file take its name through /proc, as it must where linking by
// the descriptor alone needs a privilege; `failClose` makes the close of a
// file rewritten in place fail, as a network file system's may;
// `noFileLife` makes files look as on a file system that keeps neither
// birth times nor inode generations; `listingError`, when not 0, is the
// error every listing of a folder of kept copies fails with; `lifeError`,
// when not 0, is the error the next look at a document's life by an open's
// check fails with, once; `sharedLockError`, when not 0, the error the
// making of a lock in the shared lock folder fails with;
// `sharedTakeError`, the error the taking of that lock fails with;
// `ownLockError` and `ownTakeError`, the same for the user's private lock.
struct SaveTestHooks {
    std::function<void(const char* step)> step;
    bool namedOnly = false;
    bool linkThroughProc = false;
    bool failClose = false;
    bool noFileLife = false;
    int listingError = 0;
    int lifeError = 0;
    int sharedLockError = 0;
    int sharedTakeError = 0;
    int ownLockError = 0;
    int ownTakeError = 0;
};
SaveTestHooks& saveTestHooks();

// For tests, set once before any save and kept when the hooks above are
// reset: where saves take their locks instead of the machine's folders.
// `shared` stands for the shared lock folder (/run/lock); in `own`, a
// sticky folder every user may write, a folder named by a user's number
// stands for that user's home, where the user's private locks go. Empty:
// the machine's.
struct SaveLockFolders {
    QByteArray shared;
    QByteArray own;
};
SaveLockFolders& saveLockFolders();

} // namespace vorn
