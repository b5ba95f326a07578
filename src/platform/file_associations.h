#pragma once
// Registering the document types with the desktop, so that a double-click on
// a document starts the program with it, and asking which program opens an
// extension now.

#include <QString>

// An extension the program registers: letters and digits only, not empty.
bool isPlainExtension(const QString& ext);

// Writes the type's four keys (type name, "." + ext, the open command and the
// icon) and makes the association real on the desktop: a MIME type for
// "*.ext" and a desktop entry that opens it with exePath. Returns false with
// the reason in `error` when any step failed.
bool RegisterFileAssociation(const QString& ext, const QString& exePath, const QString& typeName,
                             const QString& iconPath, QString* error = nullptr);

// The program the desktop starts for a file with this extension, or the
// empty text when there is none. It asks about the name of a real, empty
// temporary file: its type by name, then the desktop's default program.
QString GetAssociatedExecutable(const QString& ext);

// A free temporary file name: the folder (the temporary folder, with a
// trailing separator) and "tmp" + n + ext for the smallest free n. The file
// is created empty, so that the name stays ours; false when none could be.
bool MakeTempFileName(const QString& ext, QString& folder, QString& name);

// The MIME type and desktop entry names used for an extension.
QString associationMimeType(const QString& ext);
QString associationDesktopId(const QString& ext);
