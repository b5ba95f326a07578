#include "core/images/picture_rows.h"

#include <QColorSpace>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <mutex>

namespace vorn {

// Tables of every 16-bit value, kept for the last colour space asked for:
// building one converts 65536 pixels.
struct SixteenBitTables {
    QColorSpace space;
    std::vector<QRgb> grey; // Grayscale16 value -> pixel
    // Red, green and blue of an opaque 16-bit pixel; one table when the
    // three are the same, as they are, which keeps the lookups in the cache.
    std::vector<uint8_t> channels;
    int channelStride = 0; // from one channel's table to the next: 0 or 65536
};

namespace {

// Rows converted by Qt at a time: small enough to stay in the cache and for
// Qt to do it on this thread (it hands large conversions to its thread pool,
// which on a busy machine costs far more than the work).
constexpr qsizetype kPixelsPerConversion = 1 << 16;

bool isThirtyTwoBit(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

bool isSixteenBitRgba(QImage::Format f) {
    return f == QImage::Format_RGBX64 || f == QImage::Format_RGBA64 ||
           f == QImage::Format_RGBA64_Premultiplied;
}

// An image of our own converted as Qt converts the picture or its copy.
QImage convertedAs(QImage own, QImage::Format format, PictureRows::As as) {
    if (as == PictureRows::As::Converted) return own.convertToFormat(format);
    return std::move(own).convertToFormat(format);
}

// Every 16-bit value once, in `format`: grey, or an opaque grey pixel.
QImage everySixteenBitValue(QImage::Format format, const QColorSpace& space) {
    constexpr int n = 65536;
    QImage img(n, 1, format);
    if (format == QImage::Format_Grayscale16) {
        auto* p = reinterpret_cast<quint16*>(img.scanLine(0));
        for (int i = 0; i < n; ++i)
            p[i] = quint16(i);
    } else {
        auto* p = reinterpret_cast<QRgba64*>(img.scanLine(0));
        for (int i = 0; i < n; ++i)
            p[i] = QRgba64::fromRgba64(quint16(i), quint16(i), quint16(i), 65535);
    }
    if (space.isValid()) img.setColorSpace(space);
    return img;
}

std::shared_ptr<const SixteenBitTables> sixteenBitTables(QImage::Format source,
                                                         QImage::Format target,
                                                         const QColorSpace& space,
                                                         PictureRows::As as) {
    static std::mutex mutex;
    // Grayscale16 and the three 16-bit RGBA formats, each to RGB32 or ARGB32.
    static std::shared_ptr<const SixteenBitTables> cache[4][2][2];
    const int s = source == QImage::Format_Grayscale16 ? 0
                  : source == QImage::Format_RGBX64    ? 1
                  : source == QImage::Format_RGBA64    ? 2
                                                       : 3;
    const int t = target == QImage::Format_RGB32 ? 0 : 1;
    const int a = as == PictureRows::As::Converted ? 0 : 1;
    std::lock_guard lock(mutex);
    auto& cached = cache[s][t][a];
    if (cached && cached->space == space) return cached;

    auto tables = std::make_shared<SixteenBitTables>();
    tables->space = space;
    constexpr int n = 65536;
    const QImage converted = convertedAs(everySixteenBitValue(source, space), target, as);
    const auto* line = reinterpret_cast<const QRgb*>(converted.constScanLine(0));
    if (source == QImage::Format_Grayscale16) {
        tables->grey.assign(line, line + n);
    } else {
        tables->channels.resize(3 * n);
        for (int i = 0; i < n; ++i) {
            tables->channels[i] = uint8_t(qRed(line[i]));
            tables->channels[n + i] = uint8_t(qGreen(line[i]));
            tables->channels[2 * n + i] = uint8_t(qBlue(line[i]));
        }
        const auto& c = tables->channels;
        const bool same = std::equal(c.begin(), c.begin() + n, c.begin() + n) &&
                          std::equal(c.begin(), c.begin() + n, c.begin() + 2 * n);
        tables->channelStride = same ? 0 : n;
    }
    cached = tables;
    return tables;
}

} // namespace

PictureRows::PictureRows(const QImage& picture, QImage::Format format, As as, int maxWidth)
    : picture_(picture), format_(format), as_(as) {
    width_ = std::max(0, std::min(picture.width(), maxWidth));
    height_ = picture.height();
    const QImage::Format source = picture.format();
    if (width_ == 0 || height_ == 0) return;
    line_.resize(size_t(width_));

    if (source == format) {
        kind_ = Kind::InPlace;
    } else if (isThirtyTwoBit(source)) {
        // RGB32 and ARGB32 hold an opaque pixel alike; a premultiplied one
        // is the same when opaque.
        kind_ = Kind::InPlaceIfOpaque;
    } else if (source == QImage::Format_Mono || source == QImage::Format_MonoLSB) {
        kind_ = Kind::OneBit;
        QImage two(2, 1, source);
        two.setColorTable(picture.colorTable());
        if (picture.colorSpace().isValid()) two.setColorSpace(picture.colorSpace());
        two.scanLine(0)[0] = source == QImage::Format_Mono ? 0x40 : 0x02; // pixel 1 holds 1
        const QImage converted = convertedAs(std::move(two), format, as);
        small_[0] = converted.pixel(0, 0);
        small_[1] = converted.pixel(1, 0);
    } else if (source == QImage::Format_Indexed8 || source == QImage::Format_Grayscale8 ||
               source == QImage::Format_Alpha8) {
        kind_ = Kind::Table8;
        QImage all(256, 1, source);
        if (source == QImage::Format_Indexed8) all.setColorTable(picture.colorTable());
        if (picture.colorSpace().isValid()) all.setColorSpace(picture.colorSpace());
        for (int i = 0; i < 256; ++i)
            all.scanLine(0)[i] = uchar(i);
        const QImage converted = convertedAs(std::move(all), format, as);
        std::copy_n(reinterpret_cast<const QRgb*>(converted.constScanLine(0)), 256, small_);
    } else if (source == QImage::Format_Grayscale16 || isSixteenBitRgba(source)) {
        tables_ = sixteenBitTables(source, format, picture.colorSpace(), as);
        kind_ = source == QImage::Format_Grayscale16 ? Kind::Grey16 : Kind::Rgba64;
    } else {
        kind_ = Kind::ByQt;
    }
}

PictureRows::~PictureRows() = default;

const QRgb* PictureRows::byQt(int y) {
    if (y < first_ || y >= first_ + count_) {
        first_ = y;
        count_ = int(std::clamp<qsizetype>(kPixelsPerConversion / width_, 1, height_ - y));
        QImage rows(picture_.constScanLine(y), width_, count_, picture_.bytesPerLine(),
                    picture_.format());
        if (!picture_.colorTable().isEmpty()) rows.setColorTable(picture_.colorTable());
        if (picture_.colorSpace().isValid()) rows.setColorSpace(picture_.colorSpace());
        // The rows lie in the picture's memory: a copy is ours to convert in place.
        converted_ = convertedAs(as_ == As::Converted ? rows : rows.copy(), format_, as_);
    }
    return reinterpret_cast<const QRgb*>(converted_.constScanLine(y - first_));
}

const QRgb* PictureRows::row(int y) {
    const uchar* in = picture_.constScanLine(y);
    QRgb* out = line_.data();
    const int w = width_;
    switch (kind_) {
    case Kind::InPlace:
        return reinterpret_cast<const QRgb*>(in);
    case Kind::InPlaceIfOpaque: {
        const auto* p = reinterpret_cast<const QRgb*>(in);
        QRgb all = 0xFF000000u;
        for (int x = 0; x < w; ++x)
            all &= p[x];
        return (all & 0xFF000000u) == 0xFF000000u ? p : byQt(y);
    }
    case Kind::OneBit: {
        const QRgb zero = small_[0], one = small_[1];
        if (picture_.format() == QImage::Format_Mono) {
            for (int x = 0; x < w; ++x)
                out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1 ? one : zero;
        } else {
            for (int x = 0; x < w; ++x)
                out[x] = (in[x >> 3] >> (x & 7)) & 1 ? one : zero;
        }
        return out;
    }
    case Kind::Table8:
        for (int x = 0; x < w; ++x)
            out[x] = small_[in[x]];
        return out;
    case Kind::Grey16: {
        const auto* p = reinterpret_cast<const quint16*>(in);
        const QRgb* grey = tables_->grey.data();
        for (int x = 0; x < w; ++x)
            out[x] = grey[p[x]];
        return out;
    }
    case Kind::Rgba64: {
        const auto* p = reinterpret_cast<const QRgba64*>(in);
        const uint8_t* red = tables_->channels.data();
        const uint8_t* green = red + tables_->channelStride;
        const uint8_t* blue = green + tables_->channelStride;
        for (int x = 0; x < w; ++x) {
            const QRgba64 c = p[x];
            if (c.alpha() != 65535) return byQt(y);
            out[x] = 0xFF000000u | uint32_t(red[c.red()]) << 16 | uint32_t(green[c.green()]) << 8 |
                     blue[c.blue()];
        }
        return out;
    }
    case Kind::ByQt:
        break;
    }
    return byQt(y);
}

} // namespace vorn
