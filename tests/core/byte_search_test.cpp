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
            if (other != alone) {
                EXPECT_FALSE(
                    sameText(QByteArray(1, char(alone)), QByteArray(1, char(other)), false))
                    << int(alone) << " " << other;
            }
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

// The search of one stretch: a match must start before the bound, it may end
// past it, and both cases find the same first match as a naive scan.
TEST(ByteSearch, StretchBoundsAgreeWithANaiveScan) {
    const QByteArray text = "abcAbC\r\nab\xE9\xC9"
                            "abc";
    const QByteArray finds[] = {"abc", "ABC", "c\r\na", "\xC9\xE9", "b", "abcabc", "", "\n"};
    for (const QByteArray& find : finds)
        for (bool matchCase : {false, true})
            for (qsizetype from = 0; from <= text.size() + 1; ++from)
                for (qsizetype before = from; before <= text.size() + 2; ++before) {
                    qsizetype naive = -1;
                    for (qsizetype p = from; p < before && naive < 0; ++p)
                        if (matchesAt(text, p, find, matchCase)) naive = p;
                    ASSERT_EQ(findTextBefore(text, find, from, before, matchCase), naive)
                        << find.constData() << " " << matchCase << " " << from << " " << before;
                }
}

TEST(ByteSearch, ReplaceAllMatchesLeftToRight) {
    struct Case {
        QByteArray text, find, with;
        bool matchCase;
        QByteArray result;
        int hits;
        bool lastEndsText;
    };
    const Case cases[] = {
        {"one two one", "one", "1", false, "1 two 1", 2, true},
        {"one two ONE x", "one", "1", true, "1 two ONE x", 1, false},
        // No replacement is searched again.
        {"aaa", "a", "aa", false, "aaaaaa", 3, true},
        {"aaaa", "aa", "a", false, "aa", 2, true},
        {"\xE9t\xE9 \xC9T\xC9", "\xC9t\xC9", "x", false, "x x", 2, true},
        {"ab\r\ncd", "b\r\nc", "-", false, "a-d", 1, false},
        {"abc", "z", "y", false, "abc", 0, false},
    };
    for (const Case& c : cases) {
        const ReplaceAllPass r = replaceAll(c.text, c.find, c.with, c.matchCase, 1 << 20);
        EXPECT_EQ(r.end, ReplaceAllPass::End::Done) << c.text.constData();
        EXPECT_EQ(r.text, c.result) << c.text.constData();
        EXPECT_EQ(int(r.hits.size()), c.hits) << c.text.constData();
        EXPECT_EQ(r.lastEndsText, c.lastEndsText) << c.text.constData();
        // The pass without the replaced text finds the same hits.
        const ReplaceAllPass h = findReplacements(c.text, c.find, c.with, c.matchCase, 1 << 20);
        EXPECT_TRUE(h.text.isEmpty());
        EXPECT_EQ(h.hits.size(), r.hits.size()) << c.text.constData();
        EXPECT_EQ(h.inserted, c.with.repeated(c.hits)) << c.text.constData();
    }
    // Each hit says where it was and what it became.
    const ReplaceAllPass r = replaceAll("xAyA", "a", "bb", false, 100);
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_EQ(r.hits[0].at, 1);
    EXPECT_EQ(r.hits[1].at, 3);
    EXPECT_EQ(r.hits[1].removed, 1);
    EXPECT_EQ(r.hits[1].inserted, 2);
}

// The pass pauses before each stretch; a pause may stop it or change the
// texts, which the rest of the pass then uses.
TEST(ByteSearch, ReplaceAllPausesStopsAndRereads) {
    int pauses = 0;
    ReplaceAllPass r = replaceAll(
        "a-a-a-a-a", "a", "b", false, 100, [&](qsizetype) { return ++pauses < 4; }, 1);
    EXPECT_EQ(r.end, ReplaceAllPass::End::Stopped);
    EXPECT_EQ(r.text, "b-b-a-a-a");
    EXPECT_EQ(r.stoppedAt, 3);

    QByteArray find = "a", with = "b";
    r = replaceAll(
        "a-a-a-a", find, with, false, 100,
        [&](qsizetype at) {
            if (at == 4) with = "c";
            return true;
        },
        1);
    EXPECT_EQ(r.text, "b-b-c-c");
    // An empty find text would match forever at one place: the pass stops.
    r = replaceAll(
        "a-a-a", find, with, false, 100,
        [&](qsizetype at) {
            if (at == 2) find.clear();
            return true;
        },
        1);
    EXPECT_EQ(r.end, ReplaceAllPass::End::Stopped);
    EXPECT_EQ(r.text, "c-a-a");
}

// A result past the limit is refused whole; a text already past it may
// still shrink.
TEST(ByteSearch, ReplaceAllHoldsTheLimit) {
    ReplaceAllPass r = replaceAll("a-a-a", "a", "bb", false, 7);
    EXPECT_EQ(r.end, ReplaceAllPass::End::TooLarge);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.hits.empty());
    r = replaceAll("a-a-a", "a", "bb", false, 8);
    EXPECT_EQ(r.end, ReplaceAllPass::End::Done);
    EXPECT_EQ(r.text, "bb-bb-bb");
    r = replaceAll("aa-aa", "aa", "a", false, 2);
    EXPECT_EQ(r.end, ReplaceAllPass::End::Done);
    EXPECT_EQ(r.text, "a-a");
}
