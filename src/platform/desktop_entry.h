#pragma once
// The Exec key of a desktop entry, both ways: the program's path quoted as
// the key requires, and the program read back from an entry's text.

#include <QByteArray>
#include <QString>

// An argument of the Exec key as it is written in the file: inside double
// quotes, with a backslash before each of the characters " ` $ and
// backslash, % doubled; then, as for every string value, each backslash
// doubled and tab, CR and LF written as \t, \r and \n. Readers undo the
// string escapes first, so a lone backslash before a quote would make the
// whole entry unreadable to them.
QString desktopExecQuoted(const QString& arg);

// The program that the first Exec line of a desktop entry (UTF-8 text)
// names: its first word, or the quoted argument unquoted; empty without one.
QString desktopExecProgram(const QByteArray& entry);
