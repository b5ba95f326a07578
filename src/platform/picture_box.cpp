/*
 * Emulates a drawing surface backed by an off-screen RGB32 image_. PSet, Line and PaintPicture
 * draw into it, Cls clears it, and paintEvent copies it to the widget. Coordinates pass through
 * the scale mode (twips, pixels, or a user scale set by Scale or setScaleMode) via toPixels and
 * pixelOf before any pixel is touched. The image follows the widget's size and keeps its drawing
 * at the top left. Cls repaints the background and then the picture given to setPicture.
 */
#include "platform/picture_box.h"

#include "platform/twips.h"
#include "platform/vb_color.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace vorn::platform {

namespace {

// Scale arithmetic in doubles can land a hair below a whole pixel.
constexpr double kEpsilon = 1e-7;

int pixelsOfTwips(int twips) {
    // Rounded to the nearest pixel; a negative size becomes 0.
    return std::max(0, int(std::lround(twips / double(kTwipsPerPixel))));
}

QImage blankImage(QSize size, const QColor& back) {
    // expandedTo turns a negative, invalid size into 0x0 before the image is made.
    QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.fill(back);
    return image;
}

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), back_(palette().color(QPalette::Window)),
      fore_(palette().color(QPalette::WindowText)) {
    // paintEvent covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = blankImage(size(), back_);
}

int PictureBox::widthTwips() const {
    return picturePixelsToTwips(width());
}
int PictureBox::heightTwips() const {
    return picturePixelsToTwips(height());
}

void PictureBox::setSizeTwips(int w, int h) {
    setSizePixels(pixelsOfTwips(w), pixelsOfTwips(h));
}

void PictureBox::setSizePixels(int w, int h) {
    resize(std::max(0, w), std::max(0, h));
    // A hidden widget gets its resize event only when shown: keep the
    // image in step now.
    if (image_.size() != size()) {
        QImage grown = blankImage(size(), back_);
        // Keeps the old drawing at the top left; shrinking cuts off what lies outside. The null
        // checks skip painting into or from a 0x0 image.
        if (!grown.isNull() && !image_.isNull()) QPainter(&grown).drawImage(0, 0, image_);
        image_ = grown;
    }
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Often does nothing: setSizePixels has usually sized the image already when it called resize.
    if (image_.size() != e->size()) setSizePixels(e->size().width(), e->size().height());
}

void PictureBox::setBackColor(const QColor& color) {
    // Like the control: a new background colour clears the drawing.
    back_ = color;
    Cls();
}

void PictureBox::setScaleMode(int mode) {
    if (mode == vbUser) {
        // Keeps the scale in force as the user scale.
        userLeft_ = ScaleLeft();
        userTop_ = ScaleTop();
        userWidth_ = ScaleWidth();
        userHeight_ = ScaleHeight();
    }
    // Any mode other than pixels or user is treated as twips.
    mode_ = mode == vbPixels ? vbPixels : mode == vbUser ? vbUser : vbTwips;
}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    mode_ = vbUser;
    userLeft_ = x1;
    userTop_ = y1;
    // Negative extents are allowed: Scale(0, 100, 100, 0) gives a height of -100, so y grows
    // upward.
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
}

double PictureBox::ScaleLeft() const {
    return mode_ == vbUser ? userLeft_ : 0;
}
double PictureBox::ScaleTop() const {
    return mode_ == vbUser ? userTop_ : 0;
}

double PictureBox::ScaleWidth() const {
    if (mode_ == vbUser) return userWidth_;
    return mode_ == vbPixels ? width() : widthTwips();
}

double PictureBox::ScaleHeight() const {
    if (mode_ == vbUser) return userHeight_;
    return mode_ == vbPixels ? height() : heightTwips();
}

double PictureBox::scaleXToPixels(double w) const {
    const double sw = ScaleWidth();
    // A zero scale width maps every length to 0 rather than dividing by zero.
    return sw == 0 ? 0 : w * width() / sw;
}

double PictureBox::scaleYToPixels(double h) const {
    const double sh = ScaleHeight();
    return sh == 0 ? 0 : h * height() / sh;
}

QPointF PictureBox::toPixels(double x, double y) const {
    return {scaleXToPixels(x - ScaleLeft()), scaleYToPixels(y - ScaleTop())};
}

QPoint PictureBox::pixelOf(double x, double y) const {
    const QPointF p = toPixels(x, y);
    // The epsilon turns 2.9999999 into pixel 3 rather than 2.
    return {int(std::floor(p.x() + kEpsilon)), int(std::floor(p.y() + kEpsilon))};
}

void PictureBox::dot(QPoint p, QRgb rgb) {
    // A drawWidth_-sized square going right and down from p, clipped to the image; a dot entirely
    // off the image draws nothing.
    const QRect square = QRect(p, QSize(drawWidth_, drawWidth_)) & image_.rect();
    for (int y = square.top(); y <= square.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = square.left(); x <= square.right(); ++x)
            line[x] = rgb;
    }
}

void PictureBox::PSet(double x, double y) {
    PSet(x, y, fore_);
}

void PictureBox::PSet(double x, double y, const QColor& color) {
    dot(pixelOf(x, y), color.rgb());
    update();
}

long PictureBox::Point(double x, double y) const {
    const QPoint p = pixelOf(x, y);
    // A point off the image reads as -1.
    if (!image_.rect().contains(p)) return -1;
    return vbColorValue(QColor(image_.pixel(p)));
}

void PictureBox::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, fore_);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& color) {
    // Bresenham, so that lines are as exact as points.
    QPoint a = pixelOf(x1, y1);
    const QPoint b = pixelOf(x2, y2);
    const int dx = std::abs(b.x() - a.x());
    // dy is kept negative, as this form of the error term needs; err weighs both axes.
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    const QRgb rgb = color.rgb();
    for (;;) {
        dot(a, rgb);
        if (a == b) break;
        const int e2 = 2 * err;
        // Steps in x when twice the error has not fallen below dy; the next test can also step in
        // y, giving a diagonal step.
        if (e2 >= dy) {
            err += dy;
            a.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.ry() += sy;
        }
    }
    update();
}

void PictureBox::Cls() {
    // The background comes first, then the picture at the top left, so the picture shows through
    // after each clear.
    image_.fill(back_);
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    Cls();
}

void PictureBox::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
    PaintPicture(picture, x, y, w, h, picture.rect());
}

void PictureBox::PaintPicture(const QImage& picture, double x, double y, double w, double h,
                              const QRect& source) {
    // Only the part of `source` inside the picture is used; an empty overlap draws nothing.
    const QRect src = source & picture.rect();
    if (src.isEmpty()) return;
    // Only the pixels drawn are read: a 32-bit picture in place; an indexed
    // one pixel by pixel through its colour table (what the ARGB32 conversion
    // gives); any other one source row at a time. A large picture is never
    // converted whole.
    const bool opaque = picture.format() == QImage::Format_RGB32;
    const bool direct = opaque || picture.format() == QImage::Format_ARGB32;
    const bool byPixel = picture.format() == QImage::Format_Indexed8 ||
                         picture.format() == QImage::Format_Mono ||
                         picture.format() == QImage::Format_MonoLSB;
    const QPointF origin = toPixels(x, y);
    const double pw = scaleXToPixels(w);
    const double ph = scaleYToPixels(h);
    // A zero width or height draws nothing.
    if (std::abs(pw) < kEpsilon || std::abs(ph) < kEpsilon) return;
    // A negative size mirrors the picture, as the control does.
    const double left = std::min(origin.x(), origin.x() + pw);
    const double top = std::min(origin.y(), origin.y() + ph);
    const double right = left + std::abs(pw);
    const double bottom = top + std::abs(ph);
    // Pixels whose centres lie inside the rectangle take the source pixel
    // under their centre.
    const int x0 = std::max(0, int(std::ceil(left - 0.5)));
    const int x1 = std::min(image_.width(), int(std::ceil(right - 0.5)));
    const int y0 = std::max(0, int(std::ceil(top - 0.5)));
    const int y1 = std::min(image_.height(), int(std::ceil(bottom - 0.5)));
    auto sample = [](double centre, double start, double length, int first, int count,
                     bool mirror) {
        // For centre 10.5, start 10.3, length 10.3 and 4 source pixels: 0.2/10.3*4 is about 0.08,
        // giving source index 0. The clamp guards against the edges.
        int i = int(std::floor((centre - start) / length * count));
        i = std::clamp(i, 0, count - 1);
        // When mirrored, index i reads from the other end: with count 4, i = 0 reads source pixel
        // 3.
        return first + (mirror ? count - 1 - i : i);
    };
    std::vector<int> columns;
    columns.reserve(size_t(std::max(0, x1 - x0)));
    for (int px = x0; px < x1; ++px)
        columns.push_back(sample(px + 0.5, left, right - left, src.left(), src.width(), pw < 0));
    // The drawn row's source pixels, one per drawn column, for a picture
    // that is not read in place.
    std::vector<QRgb> gathered(direct ? 0 : columns.size());
    // Caches the last source row gathered: when enlarging, several drawn rows read the same source
    // row, and it is gathered only once.
    int gatheredRow = -1;
    for (int py = y0; py < y1; ++py) {
        const int sy = sample(py + 0.5, top, bottom - top, src.top(), src.height(), ph < 0);
        if (!direct && sy != gatheredRow) {
            if (byPixel) {
                for (size_t i = 0; i < columns.size(); ++i)
                    gathered[i] = picture.pixel(columns[i], sy);
            } else {
                // Only one source row is copied and converted at a time, never the whole picture.
                const QImage row = picture.copy(src.left(), sy, src.width(), 1)
                                       .convertToFormat(QImage::Format_ARGB32);
                const auto* r = reinterpret_cast<const QRgb*>(row.constScanLine(0));
                for (size_t i = 0; i < columns.size(); ++i)
                    gathered[i] = r[columns[i] - src.left()];
            }
            gatheredRow = sy;
        }
        const auto* from =
            direct ? reinterpret_cast<const QRgb*>(picture.constScanLine(sy)) : nullptr;
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            QRgb s = direct ? from[columns[size_t(px - x0)]] : gathered[size_t(px - x0)];
            // RGB32 leaves the top byte unset, so it is forced to fully opaque.
            if (opaque) s |= 0xFF000000u;
            const int alpha = qAlpha(s);
            if (alpha == 255) {
                to[px] = s;
            } else if (alpha > 0) {
                const QRgb d = to[px];
                auto mix = [alpha](int a, int b) {
                    // Rounds to nearest: alpha 128 mixing 255 over 0 gives (32640 + 127) / 255 =
                    // 128.
                    return (a * alpha + b * (255 - alpha) + 127) / 255;
                };
                to[px] =
                    qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)));
            }
        }
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background fill covers any part of the widget the image does not reach.
    painter.fillRect(rect(), back_);
    painter.drawImage(0, 0, image_);
}

} // namespace vorn::platform
