#pragma once
// Pictures held in every format a file reader may hand over, for the tests
// that read any picture as Qt's own conversion would give it.

#include <QImage>
#include <vector>

namespace vorn::test {

// Every pixel format QImage has.
inline std::vector<QImage::Format> everyPictureFormat() {
    std::vector<QImage::Format> formats;
    for (int f = QImage::Format_Mono; f < QImage::NImageFormats; ++f)
        formats.push_back(QImage::Format(f));
    return formats;
}

// 16 bits a channel with what the 8-bit reductions round: pure black and
// white, values a step or two off black, every 8-bit level, a sweep of
// 16-bit values and, from row 5 on, pixels that are not opaque.
inline QImage mixedPicture(int w, int h) {
    QImage img(w, h, QImage::Format_RGBA64);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgba64*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const quint16 sweep = quint16(i * 211 + y);
            const quint16 alpha = y >= 5 && x % 3 == 0 ? quint16(65535 - 97 * x) : 65535;
            switch (i % 7) {
            case 0:
                line[x] = QRgba64::fromRgba64(0, 0, 0, 65535);
                break;
            case 1:
                line[x] = QRgba64::fromRgba64(65535, 65535, 65535, 65535);
                break;
            case 2: // near black
                line[x] = QRgba64::fromRgba64(quint16(x % 200), 0, quint16(y % 130), alpha);
                break;
            case 3: // 8-bit levels
                line[x] = QRgba64::fromRgba64(quint16(257 * (x & 255)), quint16(257 * (y & 255)),
                                              quint16(257 * ((x + y) & 255)), alpha);
                break;
            default:
                line[x] =
                    QRgba64::fromRgba64(sweep, quint16(65535 - sweep), quint16(sweep * 7), alpha);
            }
        }
    }
    return img;
}

} // namespace vorn::test
