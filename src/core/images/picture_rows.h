#pragma once
// A picture's rows as 32-bit pixels, exactly as QImage::convertToFormat would
// give them, without converting the whole picture: a file reader hands over
// 1-bit, indexed, grey or 16-bit-a-channel pictures, and a whole conversion
// of a large one costs far more than the writers' own work (and a copy of
// 4 bytes a pixel). Rows already in the wanted format are read in place;
// 1- and 8-bit ones go through a table of their few values, and opaque
// 16-bit ones through a table per channel, both built by Qt's own conversion
// of a small picture of those values; any other row is converted by Qt, a few
// rows at a time.

#include <QImage>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vorn {

struct SixteenBitTables;

class PictureRows {
public:
    // Qt converts a picture it may change in place (a copy of its own) with
    // other code than one it must leave alone, and for some formats (30-bit
    // ones) the two round differently: the rows are what the one named gives.
    enum class As {
        Converted,     // picture.convertToFormat(format)
        CopyConverted, // picture.copy().convertToFormat(format)
    };

    // format: QImage::Format_RGB32 or QImage::Format_ARGB32. Only the first
    // maxWidth pixels of each row are read.
    PictureRows(const QImage& picture, QImage::Format format, As as = As::Converted,
                int maxWidth = std::numeric_limits<int>::max());
    ~PictureRows();
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Row y (0 <= y < height) as `width` pixels; valid until the next call.
    const QRgb* row(int y);

private:
    enum class Kind { InPlace, OneBit, Table8, Grey16, Rgba64, InPlaceIfOpaque, ByQt };

    const QRgb* byQt(int y);
    QImage converted(QImage part) const;

    QImage picture_;
    QImage::Format format_;
    As as_;
    Kind kind_ = Kind::ByQt;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const SixteenBitTables> tables_; // Grey16, Rgba64
    QRgb small_[256] = {};                           // OneBit, Table8: each value's pixel
    std::vector<QRgb> line_;                         // the row handed out when not in place
    QImage converted_; // rows first_ .. first_ + count_ - 1, converted by Qt
    int first_ = 0, count_ = 0;
};

} // namespace vorn
