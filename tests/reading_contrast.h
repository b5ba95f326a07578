#pragma once
// How plainly what is drawn in a picture stands from its ground, read from
// its pixels: the ground is the picture's most common colour, and what
// stands on it is the pixel furthest from it. Text wants 4.5:1, a mark, a
// glyph or a picture's pixel 3:1.

#include "platform/readable_colour.h"

#include <QColor>
#include <QHash>
#include <QImage>

namespace vorn::test {

struct Reading {
    QColor ground, ink;
    double contrast = 1;
};

// How many pixels of each colour the picture has.
inline QHash<QRgb, int> colourCounts(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return counts;
}

inline QColor mostCommon(const QHash<QRgb, int>& counts) {
    QRgb colour = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), colour = it.key();
    return QColor(colour);
}

inline Reading readingContrast(const QImage& picture) {
    const QHash<QRgb, int> counts = colourCounts(picture);
    Reading r;
    r.ground = r.ink = mostCommon(counts);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double c = platform::contrastRatio(QColor(it.key()), r.ground);
        if (c > r.contrast) r.contrast = c, r.ink = QColor(it.key());
    }
    return r;
}

// How many of the picture's pixels stand at least `ratio` from its ground.
inline int standingPixels(const QImage& picture, double ratio) {
    const QHash<QRgb, int> counts = colourCounts(picture);
    const QColor ground = mostCommon(counts);
    int standing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (platform::contrastRatio(QColor(it.key()), ground) >= ratio) standing += it.value();
    return standing;
}

} // namespace vorn::test
