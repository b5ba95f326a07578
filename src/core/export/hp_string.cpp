/*
 * Brings a document into the calculator's string form, tests it with a report whose lines end in
 * CR LF, checks a file title as an HP48 variable name and writes the string file. verifyHpString
 * first runs toHpStringForm and turns its flags and recorded quote positions into report lines,
 * then scans the corrected text for graphic cells. The name check and the two writers do not
 * depend on the rest.
 */
#include "core/export/hp_string.h"

#include "core/base/byte_text.h"
#include "core/base/save_file.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace vorn {

namespace {

constexpr char kQuote = '"';
constexpr char kApostrophe = '\'';
constexpr unsigned char kCellLead = 158;
const QByteArray kCrLf = "\r\n";

// Only space, CR and LF count as blanks; a tab is content, so a text that starts with a tab gets
// an opening quote.
bool isBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

// Upper-case only: a cell digit written as a lower-case letter counts as malformed.
bool isCellDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

QByteArray number(qsizetype n) {
    return QByteArray::number(qlonglong(n));
}

} // namespace

HpStringForm toHpStringForm(QByteArray text) {
    HpStringForm form;
    const auto first = std::find_if_not(text.cbegin(), text.cend(), isBlank);
    if (first == text.cend()) {
        // Spaces alone are no string to mend; a line break is content the
        // calculator reads only inside quotes.
        if (text.contains('\r') || text.contains('\n')) {
            text.prepend(kQuote);
            text.append(kQuote);
            form.openingInserted = form.closingInserted = true;
        }
        form.text = std::move(text);
        return form;
    }
    // lastPos cannot fall below firstPos: the backward scan stops at the latest non-blank, and one
    // exists because first was found.
    qsizetype firstPos = first - text.cbegin();
    qsizetype lastPos = text.size() - 1;
    while (isBlank(text[lastPos]))
        --lastPos;

    // The opening quote goes in front of the whole text, blanks included: two spaces then ab
    // becomes a quote, the two spaces, ab and a closing quote.
    form.openingInserted = text[firstPos] != kQuote;
    form.closingInserted = text[lastPos] != kQuote;
    if (form.openingInserted || form.closingInserted) {
        // One new text of the final size: a large document is held twice
        // only for the moment of the copy.
        QByteArray quoted;
        quoted.reserve(text.size() + 2);
        if (form.openingInserted) quoted += kQuote;
        quoted += text;
        if (form.closingInserted) quoted += kQuote;
        text = std::move(quoted);
        // Re-aims the delimiters at the new text: an inserted opening quote sits at 0 and shifts
        // the old last position by one, and an inserted closing quote is the very last byte.
        if (form.openingInserted) {
            firstPos = 0;
            ++lastPos;
        }
        if (form.closingInserted) lastPos = text.size() - 1;
    }
    // Only quotes strictly inside the string: the delimiters themselves and
    // whatever blanks surround them stay.
    char* data = text.data();
    // Example: a, quote, b becomes quote, a, quote, b, quote, with firstPos 0 and lastPos 4; the
    // quote at index 2 becomes an apostrophe, and 3 is recorded, 1-based in the new text.
    for (qsizetype i = firstPos + 1; i < lastPos; ++i) {
        if (data[i] == kQuote) {
            data[i] = kApostrophe;
            form.replacedQuotes.push_back(i + 1);
        }
    }
    form.text = std::move(text);
    return form;
}

HpIntegrityResult verifyHpString(QByteArray document) {
    HpIntegrityResult r;
    QByteArray& report = r.report;
    report += kCrLf + "** Beginning verification **" + kCrLf + kCrLf;

    QByteArray working = std::move(document);
    // An empty document is tested as the empty string, two quotes, so it reports no inserted
    // quote.
    if (working.isEmpty()) {
        working = QByteArray(2, kQuote);
        report += "Empty document" + kCrLf;
    }

    HpStringForm form = toHpStringForm(std::move(working));
    if (form.openingInserted) report += "-Superior ('') character inserted " + kCrLf;
    if (form.closingInserted) report += "-Inferior ('') character inserted " + kCrLf;
    for (qsizetype pos : form.replacedQuotes) {
        report += "-Ilegal character found (\") in position (" + number(pos) +
                  "). Substituted by (')" + kCrLf;
        ++r.errors;
    }

    // Graphic cells: Chr(158) and six upper-case hexadecimal digits. A cell
    // that runs past the end counts each missing digit.
    const QByteArray& text = form.text;
    const qsizetype n = text.size();
    // Starts at 1 and stops before the last byte, so a lead in the first or last place is not
    // examined. Each of the six following places that is past the end or not a cell digit adds one
    // report line and one error: a lead followed by three digits and then the end yields three.
    for (qsizetype i = 1; i < n - 1; ++i) {
        if (static_cast<unsigned char>(text[i]) != kCellLead) continue;
        for (qsizetype k = i + 1; k <= i + 6; ++k) {
            if (k < n && isCellDigit(text[k])) continue;
            report += "-Illegal graphical object found at (" + number(i + 1) + ")." + kCrLf;
            ++r.errors;
        }
    }

    report += kCrLf + "** Verification ended **" + kCrLf;
    report += kCrLf + "Number of errors found: " + number(r.errors) + kCrLf;
    r.corrected = std::move(form.text);
    return r;
}

Hp48NameCheck checkHp48Name(const QString& title) {
    static constexpr std::array<int, 32> kInvalid = {
        32, 33, 34, 35, 39, 40, 41,  42,  43,  44,  45,  46,  47,  58,  60,  61,
        62, 64, 91, 93, 94, 95, 123, 125, 131, 132, 136, 137, 138, 139, 171, 187};
    const QString again = QStringLiteral("Please re-enter the filename");

    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title[i];
        const int code = unicodeToCp1252(c);
        // A code below 0 fails this test and is refused like a listed code.
        if (code >= 0 && std::find(kInvalid.begin(), kInvalid.end(), code) == kInvalid.end())
            continue;
        // Show a character outside the Basic Multilingual Plane whole.
        const qsizetype len = c.isHighSurrogate() && i + 1 < title.size() ? 2 : 1;
        return {Hp48NameVerdict::InvalidCharacter, "The filename contains the invalid character (" +
                                                       title.mid(i, len) + ") \r\n" + again};
    }

    // Tested only after every character has passed, so a title with both faults reports the
    // invalid character.
    if (!title.isEmpty() && title[0] >= u'0' && title[0] <= u'9')
        return {Hp48NameVerdict::LeadingDigit,
                "The filename cannot begin with a digit (" + title.left(1) + ") \r\n" + again};

    static const QStringList kCommands = {
        "RAD", "SWAP", "POLAR", "ASIN",    "ACOS", "ATAN", "SIN",   "COS", "TAN",
        "LOG", "VAR",  "LN",    "MENU",    "HOME", "RCL",  "CLEAR", "STO", "TIME",
        "NUM", "DROP", "EVAL",  "PICTURE", "PICT", "CONT", "OFF",   "TEXT"};
    const QString upper = title.toUpper();
    // Command names are compared upper-cased, so swap is refused; i and U+2021 are compared as
    // given, so only a lower-case i is refused.
    if (kCommands.contains(upper) || title == u"i" || title == QString(QChar(0x2021)))
        return {Hp48NameVerdict::CommandName,
                "Command names are not allowed (" + upper + ") \r\n" + again + "."};

    // Chr(133) is the ellipsis in Windows-1252.
    const QString ellipsis(QChar(0x2026));
    static const QStringList kReserved = {
        "EQ",   "CST",  ellipsis + "DAT", "ALRMDAT", ellipsis + "PAR",
        "PPAR", "VPAR", "PRTPAR",         "IOPAR"};
    // S or N followed by a single digit, such as S3, or n7 once upper-cased; the DER test refuses
    // any title that starts with those three letters in any case.
    const bool numbered = upper.size() == 2 && (upper[0] == u'S' || upper[0] == u'N') &&
                          upper[1] >= u'0' && upper[1] <= u'9';
    // The only verdict the caller may accept, hence the question instead of the request to
    // re-enter.
    if (kReserved.contains(upper) || numbered || upper.left(3) == u"DER")
        return {Hp48NameVerdict::ReservedVariable,
                "The filename (" + title + ") is a reserved variable\r\nContinue ?"};
    return {};
}

QByteArray hpStringFileBytes(const QByteArray& text) {
    return text + kCrLf;
}

bool writeHpStringFile(const QString& path, const QByteArray& text, QString* error) {
    // Writes the same bytes that hpStringFileBytes returns, handed to saveFilePieces as two
    // pieces.
    return saveFilePieces(path, {QByteArrayView(text), QByteArrayView(kCrLf)}, error);
}

} // namespace vorn
