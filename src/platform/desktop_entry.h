#pragma once
// The Exec key of a desktop entry, both ways: the program's path quoted as
// the key requires, and the program read back from an entry's text.

#include <QByteArray>
#include <QString>

// An argument of the Exec key: inside double quotes, with a backslash before
// each of the characters " ` $ and backslash, and % doubled.
QString desktopExecQuoted(const QString& arg);

// The program that the first Exec line of a desktop entry (UTF-8 text)
// names: its first word, or the quoted argument unquoted; empty without one.
QString desktopExecProgram(const QByteArray& entry);
