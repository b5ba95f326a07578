#pragma once
// Start-up: the entry point Main and the opening of the document named on the
// command line.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a textual document opened from the command line, for both edit
// boxes of the textual window.
inline QByteArray gStartupFileText;

// The command line as one text: the arguments (without the program) joined by
// one blank, the way the program receives one document path split up.
QString commandLineFromArguments(const QStringList& arguments);
void setCommandLine(const QString& text);
QString commandLine();

// What the command line names: the document path holder's file name (the
// command line without its enclosing quotes when it ends in a quote), the
// document name (after the last folder separator), the file to read (without
// the enclosing quotes when it begins with one) and the edition by extension
// (1 textual .vnt, 2 graphical .vng, 0 to ask; case ignored).
struct CommandLineDocument {
    QString fileName;
    QString name;
    QString path;
    int edition = 0;
};
CommandLineDocument parseCommandLine(const QString& commandLine);

// Sets the seven gAssoc values (common/handover.h).
void setFileTypeConstants();

// The textual document file's text (TextDocumentFile::decode). `noLine` is
// set for a file of no bytes.
QByteArray decodeStartupText(const QByteArray& bytes, bool* noLine = nullptr);

enum class OpenResult { Opened, OpenedEmpty, Failed, AskEdition };

// Opens the command-line document by its extension; a document of another
// type asks in which edition. A document that cannot be opened is reported
// in a message box naming it and the reason.
OpenResult OpenCommandLineDocument();
// The same in a chosen edition (1 or 2), for the open-as dialog too: a
// failure is handed back in `failure` and not shown (an empty failure: the
// user declined to open it, nothing to report).
OpenResult openCommandLineDocumentAs(int edition, QString* failure);

// The entry point: splash, settings, main window, start dialog or the named
// document, registration of the document types on the first run.
void Main();

// The start dialog (textual or graphical edition): start-up without a
// document, File > New and the no-document toolbar's New.
void offerStartDialog();
