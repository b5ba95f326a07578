// The HP48 string form, the integrity report, the variable-name rules and
// the string file.
#include "file_size_limit.h"
#include "test_bytes.h"

#include "core/export/hp_string.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorn;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// Every expected report is built as kHead, then the case's own lines, then tail(errors), as the
// comparison in the loop below assembles it.
const QByteArray kHead = "\r\n** Beginning verification **\r\n\r\n";
// The count in the tail is the errors field, not the number of report lines: the worked example
// lists three lines but ends with tail(1), because the two inserted quotes are not counted as
// errors.
QByteArray tail(int errors) {
    return "\r\n** Verification ended **\r\n\r\nNumber of errors found: " +
           QByteArray::number(errors) + "\r\n";
}
// Reported when the opening (Superior) or closing (Inferior) quote has to be added; the blank
// before CR LF belongs to the expected text.
const QByteArray kSuperior = "-Superior ('') character inserted \r\n";
const QByteArray kInferior = "-Inferior ('') character inserted \r\n";
// The wording must match the report byte for byte. The position is 1-based in the corrected text,
// after any inserted opening quote: in "a\"b\r\n" the quote is the second byte, but it is reported
// at 3 in "\"a'b\r\n\"".
QByteArray illegalQuote(int pos) {
    return "-Ilegal character found (\") in position (" + QByteArray::number(pos) +
           "). Substituted by (')\r\n";
}
// One such line is expected for each of the six digits after a cell byte that is not an upper-case
// hex digit, or is absent; all of them carry the cell's own 1-based position.
QByteArray illegalCell(int pos) {
    return "-Illegal graphical object found at (" + QByteArray::number(pos) + ").\r\n";
}

// One document with its expected corrected text, report body and error count.
struct RepairCase {
    const char* name;
    QByteArray document;
    QByteArray corrected;
    QByteArray lines; // the report between its head and its tail
    // Inserted quotes add report lines but not errors; only replaced quotes and bad cell digits
    // are counted.
    int errors;
};

} // namespace

TEST(HpIntegrity, RepairsAndReportsEachCase) {
    // The cell byte is kept apart from the digits that follow it, because a literal such as
    // "\x9E00ff00" would read all those hex digits into one escape.
    const QByteArray cell = "\x9E";
    const RepairCase cases[] = {
        {"worked example", "a\"b\r\n", "\"a'b\r\n\"", kSuperior + kInferior + illegalQuote(3), 1},
        {"empty document", "", "\"\"", "Empty document\r\n", 0},
        {"blanks only", "   ", "   ", "", 0},
        // Line breaks alone are text that needs its quotes.
        {"line breaks only", "\r\n\r\n", "\"\r\n\r\n\"", kSuperior + kInferior, 0},
        {"lone LF", "\n", "\"\n\"", kSuperior + kInferior, 0},
        {"blanks and a line break", " \r\n ", "\" \r\n \"", kSuperior + kInferior, 0},
        {"single quote", "\"", "\"", "", 0},
        {"plain letters", "abc", "\"abc\"", kSuperior + kInferior, 0},
        {"first line empty", "\r\nabc", "\"\r\nabc\"", kSuperior + kInferior, 0},
        {"ends with a line break", "abc\r\n", "\"abc\r\n\"", kSuperior + kInferior, 0},
        // Blanks and line breaks around a correct string leave it correct.
        {"blanks before the string", "  \"abc\"", "  \"abc\"", "", 0},
        {"correct string, final line break", "\"abc\"\r\n", "\"abc\"\r\n", "", 0},
        {"blanks after the string", "\"abc\"  ", "\"abc\"  ", "", 0},
        {"two inner quotes", "\"a\"\"b\"", "\"a''b\"", illegalQuote(3) + illegalQuote(4), 2},
        {"inner quote of a string inside blanks", " \"a\"b\" ", " \"a'b\" ", illegalQuote(4), 1},
        {"lower-case cell digits", "\"" + cell + "00ff00\"", "\"" + cell + "00ff00\"",
         illegalCell(2) + illegalCell(2), 2},
        {"cell before the closing quote", "\"x" + cell + "\"", "\"x" + cell + "\"",
         illegalCell(3).repeated(6), 6},
        {"correct cell, seventh character ordinary", "\"" + cell + "09AFBEz\"",
         "\"" + cell + "09AFBEz\"", "", 0},
        {"style marks and tabs pass",
         "\"\x0b"
         "B\tx\"",
         "\"\x0b"
         "B\tx\"",
         "", 0},
    };
    // Cases run in order, and SCOPED_TRACE puts the case name on any failure.
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HpIntegrityResult r = verifyHpString(c.document);
        EXPECT_EQ(r.corrected, c.corrected);
        EXPECT_EQ(r.report, kHead + c.lines + tail(c.errors));
        EXPECT_EQ(r.errors, c.errors);
    }
}

// The string form alone differs from verification on empty input: it leaves "" and blank-only text
// unquoted, while verifyHpString turns "" into "\"\"".
TEST(HpIntegrity, StringFormAloneAddsNoQuotesToAnEmptyText) {
    EXPECT_EQ(toHpStringForm("").text, "");
    EXPECT_EQ(toHpStringForm("  ").text, "  ");
    EXPECT_EQ(toHpStringForm("\r\n").text, "\"\r\n\"");
    // A leading blank becomes part of the string, so both quotes are inserted and no quote is
    // replaced.
    const HpStringForm f = toHpStringForm(" abc");
    EXPECT_EQ(f.text, "\" abc\"");
    EXPECT_TRUE(f.openingInserted);
    EXPECT_TRUE(f.closingInserted);
    EXPECT_TRUE(f.replacedQuotes.empty());
}

TEST(HpIntegrity, ReportOfTheWorkedExampleLineByLine) {
    const QByteArray report = verifyHpString("a\"b\r\n").report;
    // Splitting on LF leaves each CR at a line's end and an empty last element, so this checks
    // that every line, including the final count, ends in CR LF.
    const QList<QByteArray> lines = report.split('\n');
    const QList<QByteArray> expected = {
        "\r",
        "** Beginning verification **\r",
        "\r",
        "-Superior ('') character inserted \r",
        "-Inferior ('') character inserted \r",
        "-Ilegal character found (\") in position (3). Substituted by (')\r",
        "\r",
        "** Verification ended **\r",
        "\r",
        "Number of errors found: 1\r",
        ""};
    EXPECT_EQ(lines, expected);
}

namespace {

// One proposed name with the verdict and exact message it must produce.
struct NameCase {
    QString title;
    Hp48NameVerdict verdict;
    QString message;
};

// Messages for an invalid character and a leading digit end without a full stop; the command-name
// message adds one.
const QString kAgain = QStringLiteral("Please re-enter the filename");

QString invalid(const QString& c) {
    return "The filename contains the invalid character (" + c + ") \r\n" + kAgain;
}
// The command name appears upper-cased ("sin" gives SIN), while reserved names keep the title as
// typed.
QString command(const QString& upper) {
    return "Command names are not allowed (" + upper + ") \r\n" + kAgain + ".";
}
// A reserved name is not refused outright: its message ends in a question.
QString reserved(const QString& title) {
    return "The filename (" + title + ") is a reserved variable\r\nContinue ?";
}

} // namespace

// The order of the rules shows in "1x-y": the invalid character is reported before the leading
// digit. Case matters in places: "I" passes while "i" is a command name, and "S10" or "N10" pass
// while "s0" and "N9" are reserved.
TEST(Hp48Name, RulesInTheirOrderWithTheirMessages) {
    using V = Hp48NameVerdict;
    // U+2026, the horizontal ellipsis, which starts one reserved name.
    const QString ellipsis(QChar(0x2026));
    const NameCase cases[] = {
        {"PROG", V::Valid, ""},
        {"I", V::Valid, ""},
        {"S10", V::Valid, ""},
        {"N10", V::Valid, ""},
        {"A1", V::Valid, ""},
        {QString::fromUtf8("\xc3\xa9t\xc3\xa9"), V::Valid, ""}, // été: Latin-1 letters
        {"PROG.TXT", V::InvalidCharacter, invalid(".")},
        {"a b", V::InvalidCharacter, invalid(" ")},
        {"1x-y", V::InvalidCharacter, invalid("-")}, // rule 1 before rule 2
        {"sin x", V::InvalidCharacter, invalid(" ")},
        {QString::fromUtf8("a\xc2\xab"), V::InvalidCharacter,
         invalid(QString::fromUtf8("\xc2\xab"))},
        {QString::fromUtf8("x\xe2\x80\x9e"), V::InvalidCharacter,
         invalid(QString::fromUtf8("\xe2\x80\x9e"))}, // „ is code 132
        // Outside Windows-1252: Greek, CJK and a character beyond the BMP.
        {QString::fromUtf8("a\xce\xb1"), V::InvalidCharacter,
         invalid(QString::fromUtf8("\xce\xb1"))},
        {QString::fromUtf8("\xe6\x97\xa5"), V::InvalidCharacter,
         invalid(QString::fromUtf8("\xe6\x97\xa5"))},
        {QString::fromUtf8("a\xf0\x9f\x98\x80"), V::InvalidCharacter,
         invalid(QString::fromUtf8("\xf0\x9f\x98\x80"))},
        {"9lives", V::LeadingDigit, "The filename cannot begin with a digit (9) \r\n" + kAgain},
        {"sin", V::CommandName, command("SIN")},
        {"Sin", V::CommandName, command("SIN")},
        {"Picture", V::CommandName, command("PICTURE")},
        {"i", V::CommandName, command("I")},
        {QString(QChar(0x2021)), V::CommandName, command(QString(QChar(0x2021)))},
        {"eq", V::ReservedVariable, reserved("eq")},
        {"Eq", V::ReservedVariable, reserved("Eq")},
        {"derive", V::ReservedVariable, reserved("derive")},
        {"DERX", V::ReservedVariable, reserved("DERX")},
        {"s0", V::ReservedVariable, reserved("s0")},
        {"N9", V::ReservedVariable, reserved("N9")},
        {ellipsis + "dat", V::ReservedVariable, reserved(ellipsis + "dat")},
        {"PrtPar", V::ReservedVariable, reserved("PrtPar")},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const Hp48NameCheck check = checkHp48Name(c.title);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.message, c.message);
    }
}

TEST(Hp48Name, EveryListedCodeIsInvalid) {
    // The calculator characters 131-139 are Windows-1252 characters: ƒ „ ˆ ‰ Š ‹.
    const char16_t codes[] = {32,  33,  34,     35,     39,     40,     41,     42,     43,  44, 45,
                              46,  47,  58,     60,     61,     62,     64,     91,     93,  94, 95,
                              123, 125, 0x0192, 0x201E, 0x02C6, 0x2030, 0x0160, 0x2039, 171, 187};
    // Each code follows an "A", so the leading-digit rule cannot apply, and only the
    // invalid-character message is checked.
    for (char16_t code : codes) {
        const QString c(QChar{code});
        EXPECT_EQ(checkHp48Name("A" + c).message, invalid(c)) << int(code);
    }
    // Neighbours of the list pass.
    for (const char* ok : {"A&", "A%", "A$", "A;", "A?", "A|", "A~", "A\\"})
        EXPECT_EQ(checkHp48Name(ok).verdict, Hp48NameVerdict::Valid) << ok;
}

// The text holds bytes 0x80 and 0xFF and an inner CR LF; the file must equal the text plus one CR
// LF, with nothing translated.
TEST(HpStringFile, WritesTheTextThenCrLfByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/PROG";
    // The literal is split so that "\x9E" does not absorb the hex digits "0F0F0F" that follow it.
    const QByteArray text = "\"a\x9E"
                            "0F0F0F\x80\xFF\r\nb\"";
    ASSERT_TRUE(writeHpStringFile(path, text));
    EXPECT_EQ(readFile(path), text + "\r\n");
    // An existing file is replaced whole; an empty text gives CR LF alone.
    ASSERT_TRUE(writeHpStringFile(path, ""));
    EXPECT_EQ(readFile(path), QByteArray("\r\n"));
}

TEST(HpStringFile, FailedWriteLeavesNoPartialFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/PROG";
    writeFile(path, "old\r\n");
    QString error;
    {
        // The limit object lives only inside the braces, so the reads and writes that follow run
        // without it; the 100000-byte text is far beyond 1000.
        vorn::test::FileSizeLimit limit(1000);
        EXPECT_FALSE(writeHpStringFile(path, QByteArray(100000, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // The old content survives the failed write, so the target is not truncated before the write
    // succeeds.
    EXPECT_EQ(readFile(path), QByteArray("old\r\n"));
    // A missing parent directory makes the write fail and leaves no file behind.
    EXPECT_FALSE(writeHpStringFile(dir.path() + "/missing/PROG", "x"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing/PROG"));
}
