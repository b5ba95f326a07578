#include "core/images/bmp_writer.h"

#include "core/base/large_buffer.h"
#include "core/images/gif_writer.h"
#include "core/images/picture_rows.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace vorn {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
// Bytes of rows made and written at a time when a file is streamed.
constexpr qsizetype kPieceBytes = qsizetype(1) << 20;

const std::array<QRgb, 16> kSixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

int rowBytes(int width, int depth) {
    return int((int64_t(width) * depth + 31) / 32 * 4);
}

// The file header, the information header and room for the colour table.
QByteArray fileHead(int width, int height, int depth, int colours) {
    const int table = 4 * colours;
    const quint32 imageSize = quint32(rowBytes(width, depth)) * quint32(height);
    const quint32 offset = kFileHeaderBytes + kInfoHeaderBytes + table;
    QByteArray out(offset, '\0');
    char* p = out.data();
    auto put16 = [&](int v) {
        qToLittleEndian(quint16(v), p);
        p += 2;
    };
    auto put32 = [&](quint32 v) {
        qToLittleEndian(v, p);
        p += 4;
    };
    *p++ = 'B';
    *p++ = 'M';
    put32(offset + imageSize);
    put16(0);
    put16(0);
    put32(offset);
    put32(kInfoHeaderBytes);
    put32(quint32(width));
    put32(quint32(height));
    put16(1);
    put16(depth);
    put32(0); // no compression
    put32(imageSize);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    return out;
}

// Nearest of the sixteen for each colour reduced to 5 bits a channel.
const std::vector<uint8_t>& sixteenTable() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(32768);
        for (int i = 0; i < 32768; ++i) {
            const int r = ((i >> 10) & 31) << 3 | 4, g = ((i >> 5) & 31) << 3 | 4,
                      b = (i & 31) << 3 | 4;
            int best = 0, bestDistance = INT32_MAX;
            for (int k = 0; k < 16; ++k) {
                const int dr = r - qRed(kSixteen[k]), dg = g - qGreen(kSixteen[k]),
                          db = b - qBlue(kSixteen[k]);
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) bestDistance = d, best = k;
            }
            t[i] = uint8_t(best);
        }
        return t;
    }();
    return table;
}

// Writes the palette indices of picture rows [top, bottom), packed from the
// high bit of each byte, the row of bottom - 1 first, each row padded with
// zeros to its stride.
template <int Depth, class Index>
void packRows(PictureRows& rows, int top, int bottom, uint8_t* data, int stride, Index&& index) {
    const int w = rows.width();
    const int used = int((int64_t(w) * Depth + 7) / 8);
    for (int y = top; y < bottom; ++y) {
        const QRgb* line = rows.row(y);
        uint8_t* row = data + qsizetype(stride) * (bottom - 1 - y);
        if constexpr (Depth == 8) {
            for (int x = 0; x < w; ++x)
                row[x] = uint8_t(index(line[x]));
        } else {
            constexpr int perByte = 8 / Depth;
            const int whole = w / perByte;
            for (int i = 0; i < whole; ++i) {
                const QRgb* p = line + i * perByte;
                int byte = 0;
                for (int k = 0; k < perByte; ++k)
                    byte |= index(p[k]) << (8 - Depth * (k + 1));
                row[i] = uint8_t(byte);
            }
            if (whole * perByte < w) {
                int byte = 0;
                for (int k = 0; whole * perByte + k < w; ++k)
                    byte |= index(line[whole * perByte + k]) << (8 - Depth * (k + 1));
                row[whole] = uint8_t(byte);
            }
        }
        std::fill(row + used, row + stride, uint8_t(0));
    }
}

} // namespace

int indexedBitmapDepth(int colourCount) {
    switch (colourCount) {
    case 4:
    case 16:
        return 4;
    case 8:
    case 256:
        return 8;
    default:
        return 1;
    }
}

std::array<QRgb, 256> indexedBitmapPalette(int depth) {
    std::array<QRgb, 256> p;
    p.fill(qRgb(0, 0, 0));
    if (depth == 8) return gifPalette();
    if (depth == 4) {
        std::copy(kSixteen.begin(), kSixteen.end(), p.begin());
        return p;
    }
    p[1] = qRgb(255, 255, 255);
    return p;
}

namespace {

// A BMP file of a picture at one depth: its head (with the colour table of
// an indexed depth) and the filler of its rows.
class BitmapFile {
public:
    BitmapFile(const QImage& picture, int depth)
        : depth_(depth), rows_(picture, QImage::Format_RGB32) {
        const int colours = depth_ <= 8 ? 1 << depth_ : 0;
        stride_ = rowBytes(rows_.width(), depth_);
        head_ = fileHead(rows_.width(), rows_.height(), depth_, colours);
        auto* table =
            reinterpret_cast<uint8_t*>(head_.data()) + kFileHeaderBytes + kInfoHeaderBytes;
        if (colours) {
            const std::array<QRgb, 256> palette = indexedBitmapPalette(depth_);
            for (int i = 0; i < colours; ++i) {
                table[4 * i] = uint8_t(qBlue(palette[i]));
                table[4 * i + 1] = uint8_t(qGreen(palette[i]));
                table[4 * i + 2] = uint8_t(qRed(palette[i]));
                table[4 * i + 3] = 0;
            }
        }
        if (depth_ == 4) sixteen_ = sixteenTable().data();
    }

    // The whole file: one allocation, its size known from the start.
    QByteArray whole() {
        QByteArray out = uninitializedBytes(head_.size() + qsizetype(stride_) * height());
        std::memcpy(out.data(), head_.constData(), size_t(head_.size()));
        fill(0, height(), reinterpret_cast<uint8_t*>(out.data()) + head_.size());
        return out;
    }

    // The head and then the rows, bottom row first, handed to sink in
    // pieces of about kPieceBytes. A piece stays in the cache while it is
    // made and written, and the file is never whole in memory.
    bool stream(const PieceSink& sink) {
        if (!sink(head_)) return false;
        if (height() == 0 || stride_ == 0) return true;
        const int rowsPerPiece = int(std::clamp<qsizetype>(kPieceBytes / stride_, 1, height()));
        std::vector<uint8_t> piece(size_t(rowsPerPiece) * size_t(stride_));
        for (int bottom = height(); bottom > 0;) {
            const int top = std::max(0, bottom - rowsPerPiece);
            fill(top, bottom, piece.data());
            const auto bytes = qsizetype(bottom - top) * stride_;
            if (!sink(QByteArrayView(reinterpret_cast<const char*>(piece.data()), bytes)))
                return false;
            bottom = top;
        }
        return true;
    }

private:
    int height() const { return rows_.height(); }

    // Writes picture rows [top, bottom) at out, the row of bottom - 1 first.
    void fill(int top, int bottom, uint8_t* out) {
        switch (depth_) {
        case 1:
            packRows<1>(rows_, top, bottom, out, stride_,
                        [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) >= 383 ? 1 : 0; });
            break;
        case 4: {
            const uint8_t* sixteen = sixteen_;
            packRows<4>(rows_, top, bottom, out, stride_, [=](QRgb c) {
                return int(sixteen[(c >> 9 & 0x7C00) | (c >> 6 & 0x3E0) | (c >> 3 & 0x1F)]);
            });
            break;
        }
        case 8:
            // The entry 25b + 5g + r of the nearest levels, gifLevel's
            // (c + 32) >> 6 in arithmetic the compiler does for several
            // pixels at once, twice as fast as three table lookups.
            packRows<8>(rows_, top, bottom, out, stride_, [](QRgb c) {
                return 25 * ((qBlue(c) + 32) >> 6) + 5 * ((qGreen(c) + 32) >> 6) +
                       ((qRed(c) + 32) >> 6);
            });
            break;
        default:
            fill24(top, bottom, out);
            break;
        }
    }

    void fill24(int top, int bottom, uint8_t* data) {
        const int w = rows_.width();
        for (int y = top; y < bottom; ++y) {
            const QRgb* line = rows_.row(y);
            uint8_t* row = data + qsizetype(stride_) * (bottom - 1 - y);
            // A pixel's little-endian bytes start with blue, green, red: each
            // store writes four and the next pixel overwrites the fourth. The
            // last pixel goes byte by byte, so nothing lands past the row.
            int x = 0;
            for (; x + 1 < w; ++x) {
                const quint32 le = qToLittleEndian(quint32(line[x]));
                std::memcpy(row + 3 * x, &le, 4);
            }
            if (x < w) {
                row[3 * x] = uint8_t(qBlue(line[x]));
                row[3 * x + 1] = uint8_t(qGreen(line[x]));
                row[3 * x + 2] = uint8_t(qRed(line[x]));
            }
            std::fill(row + 3 * w, row + stride_, uint8_t(0));
        }
    }

    int depth_;
    PictureRows rows_;
    int stride_ = 0;
    QByteArray head_;
    const uint8_t* sixteen_ = nullptr;
};

} // namespace

QByteArray indexedBitmapBytes(const QImage& picture, int colourCount) {
    return BitmapFile(picture, indexedBitmapDepth(colourCount)).whole();
}

bool writeIndexedBitmap(const QImage& picture, int colourCount, const PieceSink& sink) {
    return BitmapFile(picture, indexedBitmapDepth(colourCount)).stream(sink);
}

QByteArray bitmap24Bytes(const QImage& picture) {
    return BitmapFile(picture, 24).whole();
}

bool writeBitmap24(const QImage& picture, const PieceSink& sink) {
    return BitmapFile(picture, 24).stream(sink);
}

} // namespace vorn
