#pragma once
// Reads a whole file that the user named, within a size limit. Only regular
// files are read: a FIFO or a device would block or never end.

#include <QByteArray>
#include <QString>

namespace vorn {

struct FileBytes {
    enum class Failure { None, Open, NotRegular, TooLarge, NoMemory, Read };
    bool ok = false;
    QByteArray bytes;
    Failure failure = Failure::None;
    qint64 size = 0; // the file's size, when known
    QString error;   // why it could not be read, for the user
};

// Reads `path` whole when it is a regular file of at most `limit` bytes.
// Never throws: running out of memory is a failure like any other.
FileBytes readFileBytes(const QString& path, qint64 limit);

// The first `limit` bytes of `path` (all of a shorter file) when it is a
// regular file: for a file whose reader needs only its beginning.
FileBytes readFileHead(const QString& path, qint64 limit);

// True when `path` names something that exists and is not a regular file
// (symbolic links followed).
bool existsButNotRegular(const QString& path);

// "52.0 MB": a size for messages.
QString sizeText(qint64 bytes);

// The messages of the failures above.
QString notRegularFileMessage();
QString tooLargeMessage(qint64 size, qint64 limit);
QString notEnoughMemoryMessage();

} // namespace vorn
