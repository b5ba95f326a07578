// The up-down and the box it keeps in step read to a screen reader by the
// caption beside them, which keeps its letter as shown.
#include "platform/up_down.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using vorn::platform::UpDown;

TEST(UpDown, BoxAndArrowsGoByTheCaptionWithoutItsLetterMarkAndColon) {
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {{"Width:", "Width"}, {"&Height :", "Height"}, {"Size", "Size"}};
    for (const auto& c : cases) {
        QWidget window;
        QLabel caption(QString::fromUtf8(c.caption), &window);
        QLineEdit box(&window);
        UpDown arrows(&window);
        arrows.nameAfter(caption, box);
        EXPECT_EQ(caption.text().toStdString(), c.caption);
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name).toStdString(),
            c.name);
        QStringList arrowNames;
        for (const QToolButton* b : arrows.findChildren<QToolButton*>())
            arrowNames << QAccessible::queryAccessibleInterface(const_cast<QToolButton*>(b))
                              ->text(QAccessible::Name);
        EXPECT_EQ(arrowNames.join(", ").toStdString(),
                  std::string(c.name) + " up, " + std::string(c.name) + " down");
    }
}
