/*
 * Checks that framePicture lays bars of the given colour two pixels thick just inside each edge of
 * a widget, and that hiding the bars it returns leaves the widget as it was.
 */
#include "platform/picture_frame.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PictureFrame, BarsPaintTheirColourTwoPixelsInsideThePicture) {
    QWidget picture;
    picture.resize(49, 49);
    // The background is filled so the grabbed image has a known white wherever the bars do not
    // paint.
    picture.setAutoFillBackground(true);
    QPalette white = picture.palette();
    white.setColor(QPalette::Window, Qt::white);
    picture.setPalette(white);
    const QColor marker(0, 0, 128);
    const auto bars = vorn::platform::framePicture(&picture, marker);

    QImage shown = picture.grab().toImage();
    // Edge, bar (two pixels thick, on every side), inside.
    for (const QPoint at : {QPoint(2, 2), QPoint(3, 24), QPoint(24, 46), QPoint(45, 30)})
        EXPECT_EQ(shown.pixelColor(at), marker) << at.x() << "," << at.y();
    // On the 49-pixel square the bars take columns and rows 2–3 and 45–46, so pixels 1, 4 and 47
    // and the centre stay white.
    for (const QPoint at : {QPoint(1, 1), QPoint(4, 24), QPoint(24, 24), QPoint(47, 47)})
        EXPECT_EQ(shown.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();

    // Hidden, they leave the picture as it was.
    for (QFrame* bar : bars)
        bar->hide();
    shown = picture.grab().toImage();
    EXPECT_EQ(shown.pixelColor(QPoint(2, 2)), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(QPoint(45, 30)), QColor(Qt::white));
}
