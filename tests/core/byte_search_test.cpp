#include "core/text/byte_search.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(ByteSearch, MatchCaseBothWays) {
    const QByteArray text = "one two ONE";
    EXPECT_EQ(findText(text, "one", 1, true), -1);
    EXPECT_EQ(findText(text, "one", 1, false), 8);
    EXPECT_EQ(findText(text, "one", 0, true), 0);
    EXPECT_EQ(findText(text, "ONE", 0, true), 8);
    EXPECT_EQ(findText(text, "xyz", 0, false), -1);
    // A candidate that would run past the end never matches.
    EXPECT_FALSE(matchesAt(text, 9, "ONE", true));
    EXPECT_FALSE(matchesAt(text, 12, "E", true));
    EXPECT_TRUE(matchesAt(text, 11, "", true));
    EXPECT_FALSE(matchesAt(text, -1, "", true));
}

// Without case, the code page's letter pairs compare equal; letters without
// a capital of one byte match only themselves.
TEST(ByteSearch, LetterPairsOfTheCodePage) {
    struct Pair {
        unsigned char small, capital;
    };
    const Pair pairs[] = {{'a', 'A'},   {'z', 'Z'},   {0xE9, 0xC9}, {0xE0, 0xC0}, {0xFE, 0xDE},
                          {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (auto [s, c] : pairs) {
        const QByteArray small(1, char(s)), capital(1, char(c));
        EXPECT_TRUE(sameText(small, capital, false)) << int(s);
        EXPECT_FALSE(sameText(small, capital, true)) << int(s);
    }
    for (unsigned char alone : {0xDF, 0xF7, 0xD7, 0xB5, 0x83}) {
        for (int other = 0; other < 256; ++other)
            if (other != alone)
                EXPECT_FALSE(
                    sameText(QByteArray(1, char(alone)), QByteArray(1, char(other)), false))
                    << int(alone) << " " << other;
    }
    // A graphic cell matches the same digits after the capital of its mark.
    EXPECT_EQ(findText("x\x8E"
                       "00FF00",
                       "\x9E"
                       "00ff00",
                       0, false),
              1);
    EXPECT_EQ(findText("x\x8E"
                       "00FF00",
                       "\x9E"
                       "00FF00",
                       0, true),
              -1);
    EXPECT_FALSE(sameText("SS", "\xDF", false));
}
