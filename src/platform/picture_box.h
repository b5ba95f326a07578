#pragma once
// The picture box that the picture windows draw into: a widget over a
// persistent image, in the shape the windows are written against. Drawing
// always goes into the image (what is drawn stays and can be read back) and
// the widget shows the image. The box has no border, so its inside is its
// whole size and one unit of a 30-twips scale is exactly 2 x 2 pixels.
//
// Coordinates are in the box's scale: twips, pixels, or a user scale set by
// Scale(). A point stands for the pixel that contains it, so the pixel of
// scale point (x, y) is the square from (x, y) on; points are drawn as
// DrawWidth x DrawWidth squares from that pixel down and to the right, so
// that dots of calculator pixels fill their squares without overlap.
// Colours read back are 32-bit RGB values, red in the low byte (vb_color.h).

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace vorn::platform {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum ScaleModes : int { vbUser = 0, vbTwips = 1, vbPixels = 3 };

    explicit PictureBox(QWidget* parent = nullptr);

    // Size in twips (15 per pixel, rounded to whole pixels) or in pixels. The
    // image keeps what it holds where the old and new sizes overlap; new
    // parts are the background colour.
    int widthTwips() const;
    int heightTwips() const;
    void setSizeTwips(int width, int height);
    void setWidthTwips(int width) { setSizeTwips(width, heightTwips()); }
    void setHeightTwips(int height) { setSizeTwips(widthTwips(), height); }
    void setSizePixels(int width, int height);

    QColor BackColor() const { return back_; }
    void setBackColor(const QColor& color);
    QColor ForeColor() const { return fore_; }
    void setForeColor(const QColor& color) { fore_ = color; }
    // Pen width in pixels for points and lines (at least 1).
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = std::max(1, pixels); }

    // Twips and pixels start at (0, 0) at the top-left corner and follow the
    // box's size; a user scale keeps its corners when the box is resized.
    int ScaleMode() const { return mode_; }
    void setScaleMode(int mode);
    // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // A point of the scale in pixels (not rounded), and lengths likewise.
    QPointF toPixels(double x, double y) const;
    double scaleXToPixels(double width) const;
    double scaleYToPixels(double height) const;

    // A dot in the foreground colour (or the given one).
    void PSet(double x, double y);
    void PSet(double x, double y, const QColor& color);
    // The colour of the pixel at a point; -1 for a point outside the box.
    long Point(double x, double y) const;
    // A line from one point to the other, both ends included.
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, const QColor& color);
    // Clears the image to the background colour, with the loaded picture
    // (if any) at the top-left corner.
    void Cls();
    // Draws a picture stretched into the rectangle (x, y, width, height) of
    // the scale, sampling the nearest source pixel (never smoothing). The
    // source rectangle is in the picture's pixels (the whole picture without
    // one). What falls outside the box is clipped; transparent source
    // pixels leave the box as it was.
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);
    void PaintPicture(const QImage& picture, double x, double y, double width, double height,
                      const QRect& source);

    // The loaded picture: setting it (a null image for none) clears the box
    // with it, as Cls does.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // The persistent image. After drawing into it directly, call update().
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPoint pixelOf(double x, double y) const;
    void dot(QPoint p, QRgb rgb);

    QImage image_;
    QImage picture_;
    QColor back_;
    QColor fore_;
    int drawWidth_ = 1;
    int mode_ = vbTwips;
    double userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
};

} // namespace vorn::platform
