#include "platform/focus_mark.h"
#include "platform/legible_colour.h"

#include <QColor>

#include <gtest/gtest.h>

using vorn::platform::contrastRatio;
using vorn::platform::legibleOn;
using vorn::platform::shadedOn;

TEST(LegibleColour, KeepsAColourThatReadsElseTakesBlackOrWhite) {
    struct Case {
        QColor colour, ground, expected;
    };
    const Case cases[] = {
        {QColor(0, 0, 128), Qt::white, QColor(0, 0, 128)}, // reads: kept
        {Qt::white, Qt::white, Qt::black},                 // a dark desktop's text on paper
        {Qt::black, QColor(0x3d, 0x3d, 0x3d), Qt::white},  // black on a dark box
        {Qt::white, QColor(255, 224, 192), Qt::black},     // on a light tint
        {QColor(0x76, 0x76, 0x76), Qt::white, QColor(0x76, 0x76, 0x76)}, // 4.54:1, just enough
    };
    for (const Case& c : cases)
        EXPECT_EQ(legibleOn(c.colour, c.ground), c.expected)
            << c.colour.name().toStdString() << " on " << c.ground.name().toStdString();
    // Marks need less: a mid grey stands 3:1 on white.
    EXPECT_EQ(legibleOn(QColor(0x90, 0x90, 0x90), Qt::white, 3.0), QColor(0x90, 0x90, 0x90));
}

TEST(LegibleColour, ShadesAColourOfItsOwnHueUntilItReads) {
    for (const QColor& ground : {QColor(Qt::white), QColor(0x3d, 0x3d, 0x3d), QColor(Qt::black),
                                 QColor(0xc0, 0xc0, 0xc0)}) {
        const QColor red = shadedOn(QColor(255, 0, 0), ground);
        EXPECT_GE(contrastRatio(red, ground), 4.5) << ground.name().toStdString();
        EXPECT_EQ(red.hue(), 0) << red.name().toStdString(); // still red
    }
    EXPECT_EQ(shadedOn(QColor(255, 0, 0), Qt::white), QColor(230, 0, 0));
    EXPECT_EQ(shadedOn(QColor(255, 0, 0), Qt::black), QColor(255, 0, 0)); // 5.3:1 already
}
