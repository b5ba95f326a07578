#pragma once
// Writes a whole file so that a failed write leaves the old file as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <initializer_list>

namespace vorn {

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
bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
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
                      QString* error = nullptr);

// The reason a save gives where `folder` refuses a new file, for every
// file the program writes alike.
QString folderRefusal(const QString& folder);

// The whole copy of the document at `path` that a save killed while it
// rewrote the document in place left behind, by its absolute path, when it
// differs from the document as it is now; empty when there is none. It is
// found by the file, under any of its names in the folder it was saved in
// and wherever the data folder holds it, and offered to no other file.
QString interruptedSaveCopy(const QString& path);
// What an open asks where there is one: "The last save of "<fileName>" was
// interrupted", where the copy is, and whether to open it.
QString interruptedSaveQuestion(const QString& fileName, const QString& copy);

// For tests: `step` is called at each step of a save with its name, so that
// a test can stop the process there; `namedOnly` makes saves take the road
// of a file system without unnamed temporary files; `linkThroughProc` makes
// an unnamed file take its name through /proc, as it must where linking by
// the descriptor alone needs a privilege; `failClose` makes the close of a
// file rewritten in place fail, as a network file system's may.
struct SaveTestHooks {
    std::function<void(const char* step)> step;
    bool namedOnly = false;
    bool linkThroughProc = false;
    bool failClose = false;
};
SaveTestHooks& saveTestHooks();

} // namespace vorn
