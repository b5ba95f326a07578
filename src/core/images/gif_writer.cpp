#include "core/images/gif_writer.h"

#include "core/images/picture_rows.h"

#include <QtEndian>
#include <cmath>
#include <vector>

namespace vorn {

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstStringCode = 258;
constexpr int kCodeBits = 9;
// Codes 258..510: a reader adds one entry per code after a clear code, so
// with this many it never reaches 512 and the 9 bits always suffice.
constexpr int kMaxStrings = 253;
constexpr int kProgressRows = 10;

constexpr int kLevels[5] = {0, 64, 128, 192, 255};

void put16(QByteArray& out, int v) {
    const quint16 le = qToLittleEndian(quint16(v));
    out.append(reinterpret_cast<const char*>(&le), 2);
}

// Codes go least significant bit first into bytes filled from bit 0 up, in
// sub-blocks of at most 255 bytes, each after its length byte.
class CodePacker {
public:
    explicit CodePacker(QByteArray& out) : out_(out) {}
    void put(int code) {
        acc_ |= uint32_t(code) << bits_;
        bits_ += kCodeBits;
        while (bits_ >= 8) {
            byte(uint8_t(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Writes the last, partly filled byte and the last sub-block.
    void finish() {
        if (bits_ > 0) byte(uint8_t(acc_));
        acc_ = 0;
        bits_ = 0;
        flush();
    }

private:
    void byte(uint8_t b) {
        block_[++used_] = b;
        if (used_ == 255) flush();
    }
    void flush() {
        if (used_ == 0) return;
        block_[0] = uint8_t(used_);
        out_.append(reinterpret_cast<const char*>(block_), used_ + 1);
        used_ = 0;
    }
    QByteArray& out_;
    uint8_t block_[256] = {};
    int used_ = 0;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

// The string table: the string "prefix code, then pixel" -> its code. An
// entry belongs to the current table only when its stamp is the table's
// generation, so emptying the table is one increment.
class StringTable {
public:
    StringTable()
        : stamp_(size_t(kFirstStringCode + kMaxStrings) * 256, 0), code_(stamp_.size(), 0) {}
    void clear() {
        ++generation_;
        count_ = 0;
    }
    int count() const { return count_; }
    int find(int prefix, int pixel) const {
        const size_t k = size_t(prefix) << 8 | size_t(pixel);
        return stamp_[k] == generation_ ? code_[k] : -1;
    }
    void add(int prefix, int pixel) {
        const size_t k = size_t(prefix) << 8 | size_t(pixel);
        stamp_[k] = generation_;
        code_[k] = uint16_t(kFirstStringCode + count_++);
    }

private:
    std::vector<uint32_t> stamp_;
    std::vector<uint16_t> code_;
    uint32_t generation_ = 1;
    int count_ = 0;
};

int roundHalfEvenPercent(int row, int height) {
    return int(std::nearbyint(double(row) * 100.0 / double(height)));
}

} // namespace

int gifLevel(int c) {
    return c < 32 ? 0 : c < 96 ? 1 : c < 160 ? 2 : c < 224 ? 3 : 4;
}

int gifPaletteIndex(QRgb colour) {
    return 25 * gifLevel(qBlue(colour)) + 5 * gifLevel(qGreen(colour)) + gifLevel(qRed(colour));
}

std::array<QRgb, 256> gifPalette() {
    std::array<QRgb, 256> p;
    p.fill(qRgb(0, 0, 0));
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r)
                p[25 * b + 5 * g + r] = qRgb(kLevels[r], kLevels[g], kLevels[b]);
    return p;
}

QByteArray gifBytes(const QImage& picture, const GifProgress& progress) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return {};
    PictureRows rows(picture, QImage::Format_RGB32);

    QByteArray out;
    out.reserve(800 + qsizetype(w) * h * 9 / 8 / 4 + 16);
    out.append("GIF87a", 6);
    put16(out, w);
    put16(out, h);
    out.append(char(0xF7)); // global table of 256 entries, 8-bit colour resolution
    out.append('\0');       // background index
    out.append('\0');       // aspect ratio
    for (QRgb c : gifPalette()) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(char(0x2C));
    put16(out, 0);
    put16(out, 0);
    put16(out, w);
    put16(out, h);
    out.append(char(0x07)); // no local table, not interlaced
    out.append(char(8));    // minimum code size

    CodePacker codes(out);
    StringTable table;
    // Index of the last colour seen: calculator pictures are long runs.
    QRgb lastColour = 0;
    int lastIndex = gifPaletteIndex(lastColour);
    auto indexOf = [&](QRgb c) {
        if (c != lastColour) lastIndex = gifPaletteIndex(lastColour = c);
        return lastIndex;
    };
    for (int y = 0; y < h; ++y) {
        const QRgb* line = rows.row(y);
        table.clear();
        codes.put(kClearCode);
        int current = indexOf(line[0]);
        for (int x = 1; x < w; ++x) {
            const int pixel = indexOf(line[x]);
            const int longer = table.find(current, pixel);
            if (longer >= 0) {
                current = longer;
                continue;
            }
            codes.put(current);
            if (table.count() == kMaxStrings) {
                codes.put(kClearCode);
                table.clear();
            } else {
                table.add(current, pixel);
            }
            current = pixel;
        }
        codes.put(current);
        const int row = y + 1;
        if (row % kProgressRows == 0 && progress && !progress(roundHalfEvenPercent(row, h)))
            return {};
    }
    codes.put(kEndCode);
    codes.finish();
    out.append('\0');
    out.append(char(0x3B));
    return out;
}

} // namespace vorn
