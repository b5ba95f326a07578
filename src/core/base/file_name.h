#pragma once
// File names as the system gives them (bytes) and as the program holds them
// (QString). Names in the file-name encoding decode as QFile::decodeName
// does; a name that is not (a byte sequence that is no UTF-8) keeps each
// stray byte b as the lone surrogate U+DC00 + b, so that encoding gives the
// very bytes back and any existing file can be opened and saved again.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorn {

QString decodeFileName(const QByteArray& bytes);
QByteArray encodeFileName(const QString& name);

// Program arguments (argv[1] onwards) decoded as file names.
QStringList decodeArguments(int argc, const char* const* argv);

} // namespace vorn
