/*
 * Tests the fixed list of date and time renderings and the counts shown in the word count dialog.
 * dateTimeRenderings returns kDateTimeRenderings strings in a set order: fixed patterns, one
 * locale long date, and times that use the locale's time separator. countWords gives words,
 * characters with and without spaces, and paragraphs of a byte text.
 */
#include "core/text/date_time_renderings.h"
#include "core/text/word_count.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

TEST(DateTimeRenderings, SeventeenFormsInOrder) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QStringList morning =
        dateTimeRenderings(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)), english);
    // Entry 1 comes from the locale's long format, so the expectation builds it the same way
    // rather than writing it out.
    const QStringList expected = {"13-12-2026",
                                  english.toString(QDate(2026, 12, 13), QLocale::LongFormat),
                                  "13 de December de 2026",
                                  "13-12-26",
                                  "2026-12-13",
                                  "13-Dec-26",
                                  "13/12/2026",
                                  "13 Dec, 2026",
                                  "13/12/26",
                                  "December de 26",
                                  "December-26",
                                  "13-12-2026 9:05",
                                  "13-12-2026 9:05:07",
                                  "9:05",
                                  "9:05:07",
                                  "09:05",
                                  "09:05:07"};
    EXPECT_EQ(morning, expected);
    EXPECT_EQ(morning.size(), kDateTimeRenderings);
    EXPECT_TRUE(morning[1].contains("December")) << morning[1].toStdString();

    // A single-digit day and month, and an afternoon hour on the 24-hour clock.
    const QStringList evening =
        dateTimeRenderings(QDateTime(QDate(2027, 3, 4), QTime(23, 59, 0)), english);
    EXPECT_EQ(evening[0], "04-03-2027");
    EXPECT_EQ(evening[5], "04-Mar-27");
    EXPECT_EQ(evening[6], "04/03/2027");
    EXPECT_EQ(evening[13], "23:59");
    EXPECT_EQ(evening[16], "23:59:00");
}

TEST(DateTimeRenderings, SlashesStayAndTheTimeSeparatorFollowsTheLocale) {
    const QLocale finnish(QLocale::Finnish, QLocale::Finland); // 9.05, dates with dots
    const QStringList r =
        dateTimeRenderings(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)), finnish);
    EXPECT_EQ(r[6], "13/12/2026");
    EXPECT_EQ(r[8], "13/12/26");
    // Slashed dates keep "/", while the time entries take the locale's separator, so 9:05:07
    // becomes 9.05.07.
    EXPECT_EQ(timeSeparator(finnish), ".");
    EXPECT_EQ(r[14], "9.05.07");
}

TEST(WordCount, CountsAsTheDialogShowsThem) {
    struct Case {
        QByteArray text;
        // Expected words, characters without spaces, characters with spaces, and paragraphs.
        int64_t words, without, with, paragraphs;
    } cases[] = {
        {"", 0, 0, 0, 0},
        {"ab cd", 2, 4, 5, 0},
        {"ab\r\ncd\r\n", 2, 4, 4, 2},
        {"ab  cd\tef", 3, 6, 9, 0},
        {"  \t\r\n \r\n", 0, 0, 4, 2},
        {"a\rb", 2, 2, 2, 0}, // a lone CR separates, counts as no character
        {"\xe9t\xe9", 1, 3, 3, 0},
    };
    // CR LF counts as a paragraph but as no character: "ab\r\ncd\r\n" gives 4 with spaces. A tab
    // counts as a space: "ab  cd\tef" is 9 with spaces and 6 without.
    for (const Case& c : cases) {
        const WordCount w = countWords(c.text);
        EXPECT_EQ(w.words, c.words) << c.text.toStdString();
        EXPECT_EQ(w.charactersWithoutSpaces, c.without) << c.text.toStdString();
        EXPECT_EQ(w.charactersWithSpaces, c.with) << c.text.toStdString();
        EXPECT_EQ(w.paragraphs, c.paragraphs) << c.text.toStdString();
    }
}

} // namespace
