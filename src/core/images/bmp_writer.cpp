#include "core/images/bmp_writer.h"

#include "core/images/gif_writer.h"

#include <QtEndian>
#include <vector>

namespace vorn {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

const std::array<QRgb, 16> kSixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

void put16(QByteArray& out, int v) {
    const quint16 le = qToLittleEndian(quint16(v));
    out.append(reinterpret_cast<const char*>(&le), 2);
}
void put32(QByteArray& out, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

int rowBytes(int width, int depth) {
    return int((int64_t(width) * depth + 31) / 32 * 4);
}

QByteArray headers(int width, int height, int depth, int colours) {
    const int table = 4 * colours;
    const quint32 imageSize = quint32(rowBytes(width, depth)) * quint32(height);
    const quint32 offset = kFileHeaderBytes + kInfoHeaderBytes + table;
    QByteArray out;
    out.reserve(offset);
    out.append("BM", 2);
    put32(out, offset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, kInfoHeaderBytes);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, depth);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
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

// Packs each row's palette indices from the high bit of each byte. Calculator
// pictures are runs of one colour, so a colour is looked up once per run.
template <int Depth, class RowOf, class Index>
void packRows(const QImage& image, RowOf&& rowOf, Index&& index) {
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* row = rowOf(y);
        QRgb last = w ? ~line[0] : 0;
        int v = 0;
        auto at = [&](int x) {
            if (line[x] != last) v = index(last = line[x]);
            return v;
        };
        if constexpr (Depth == 8) {
            for (int x = 0; x < w; ++x)
                row[x] = uint8_t(at(x));
        } else {
            constexpr int perByte = 8 / Depth;
            for (int x0 = 0; x0 < w; x0 += perByte) {
                int byte = 0;
                const int n = std::min(perByte, w - x0);
                for (int k = 0; k < n; ++k)
                    byte |= at(x0 + k) << (8 - Depth * (k + 1));
                row[x0 / perByte] = uint8_t(byte);
            }
        }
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

QByteArray indexedBitmapBytes(const QImage& picture, int colourCount) {
    const int depth = indexedBitmapDepth(colourCount);
    const int colours = 1 << depth;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int stride = rowBytes(w, depth);

    QByteArray out = headers(w, h, depth, colours);
    const std::array<QRgb, 256> palette = indexedBitmapPalette(depth);
    for (int i = 0; i < colours; ++i) {
        const char entry[4] = {char(qBlue(palette[i])), char(qGreen(palette[i])),
                               char(qRed(palette[i])), 0};
        out.append(entry, 4);
    }
    const qsizetype data = out.size();
    out.resize(data + qsizetype(stride) * h, '\0');

    uint8_t* data0 = reinterpret_cast<uint8_t*>(out.data() + data);
    auto rowOf = [&](int y) { return data0 + qsizetype(stride) * (h - 1 - y); };
    switch (depth) {
    case 1:
        packRows<1>(image, rowOf,
                    [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) >= 383 ? 1 : 0; });
        break;
    case 4: {
        const std::vector<uint8_t>& sixteen = sixteenTable();
        packRows<4>(image, rowOf, [&](QRgb c) {
            return int(sixteen[(qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3]);
        });
        break;
    }
    default: {
        std::array<uint8_t, 256> level;
        for (int c = 0; c < 256; ++c)
            level[c] = uint8_t(gifLevel(c));
        packRows<8>(image, rowOf, [&](QRgb c) {
            return 25 * level[qBlue(c)] + 5 * level[qGreen(c)] + level[qRed(c)];
        });
        break;
    }
    }
    return out;
}

QByteArray bitmap24Bytes(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int stride = rowBytes(w, 24);
    QByteArray out = headers(w, h, 24, 0);
    const qsizetype data = out.size();
    out.resize(data + qsizetype(stride) * h, '\0');
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* row = out.data() + data + qsizetype(stride) * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
    }
    return out;
}

} // namespace vorn
