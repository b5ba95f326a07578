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
// followed to the file it names, which keeps its mode; the temporary file
// has a short name of its own beside that file, so a name of up to 255
// bytes saves; every byte is written and synced before the rename.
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

} // namespace vorn
