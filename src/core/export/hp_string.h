#pragma once
// The calculator's string object as text: a document becomes one HP48 string
// (a double quote, the characters, a double quote, no quote inside), the
// integrity test reports what it repaired and which graphic cells are
// malformed, the file name is checked as an HP48 variable name, and the
// string is written as an HP48 string file (the text, then CR LF).

#include <QByteArray>
#include <QString>
#include <vector>

namespace vorn {

// What bringing a text into the string form changed. Positions are 1-based
// and count an opening quote that was inserted.
struct HpStringForm {
    QByteArray text;
    bool openingInserted = false;
    bool closingInserted = false;
    std::vector<qsizetype> replacedQuotes; // inner quotes that became Chr(39)
};

// Puts a text into the HP48 string form: a missing opening quote goes in
// front of the whole text, a missing closing quote after its very end, and
// every quote strictly between the first and the last non-blank character
// becomes an apostrophe. Space, CR and LF are blanks when finding the
// delimiters, so blanks around a correct string and a final line break leave
// it correct. An empty text or one of spaces alone stays as it is; one of
// spaces and line breaks gets both quotes.
HpStringForm toHpStringForm(QByteArray text);

// The integrity test of a document: the corrected text, the report (lines
// ended by CR LF) and the number of errors (replaced quotes and malformed
// graphic-cell characters; inserted quotes do not count).
struct HpIntegrityResult {
    QByteArray corrected;
    QByteArray report;
    int errors = 0;
};
// The document is taken by value: a caller that moves it in holds it once.
HpIntegrityResult verifyHpString(QByteArray document);

// The HP48 variable-name check of a file title (the name without its folder).
enum class Hp48NameVerdict {
    Valid,
    InvalidCharacter, // refused
    LeadingDigit,     // refused
    CommandName,      // refused
    ReservedVariable, // allowed after the user confirms
};
struct Hp48NameCheck {
    Hp48NameVerdict verdict = Hp48NameVerdict::Valid;
    QString message; // the message box text; empty when valid
};
// A character with no Windows-1252 code cannot be typed on the calculator
// and is refused as an invalid character.
Hp48NameCheck checkHp48Name(const QString& title);

// The bytes of an HP48 string file: the text, then CR LF.
QByteArray hpStringFileBytes(const QByteArray& text);
// Writes an HP48 string file atomically: a failed write leaves the old file
// (or no file) and returns false with the reason in `error`.
bool writeHpStringFile(const QString& path, const QByteArray& text, QString* error = nullptr);

} // namespace vorn
