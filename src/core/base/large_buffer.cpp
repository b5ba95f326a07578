#include "core/base/large_buffer.h"

#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vorn {

namespace {

constexpr qsizetype kLargePage = qsizetype(2) << 20;

// Asks for large pages over the whole ones inside [data, data + size); only
// a hint, and a refusal changes nothing.
void adviseLargePages([[maybe_unused]] void* data, [[maybe_unused]] qsizetype size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size < 2 * kLargePage) return;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t page = uintptr_t(kLargePage);
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = (begin + uintptr_t(size)) & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// Maps the first `size` bytes of memory in, a large page at a time, on a
// thread of its own while the caller fills them: fresh memory costs its
// first toucher a fault and the zeroing of each page, which a picture reader
// would otherwise pay row by row between its own work. It only asks the
// system to map pages (their contents are left alone), so it may race the
// writer; it holds the memory until it is done, since the reader may drop
// it. Where the system cannot do it, the faults are left to the writer.
class BackgroundFaulting {
public:
    BackgroundFaulting([[maybe_unused]] std::shared_ptr<void> memory,
                       [[maybe_unused]] qsizetype size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        try {
            thread_ = std::thread([this, memory = std::move(memory), size] {
                auto* begin = static_cast<char*>(memory.get());
                for (qsizetype at = 0; at < size && !stop_.load(std::memory_order_relaxed);
                     at += kLargePage)
                    if (madvise(begin + at, size_t(std::min(kLargePage, size - at)),
                                MADV_POPULATE_WRITE) != 0)
                        break;
            });
        } catch (const std::system_error&) {
            // No thread to spare: the reader takes the faults itself.
        }
#endif
    }
    ~BackgroundFaulting() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    BackgroundFaulting(const BackgroundFaulting&) = delete;
    BackgroundFaulting& operator=(const BackgroundFaulting&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

QByteArray uninitializedBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    adviseLargePages(bytes.data(), size);
    return bytes;
}

QImage readLargePicture(QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isEmpty() || format == QImage::Format_Invalid) return reader.read();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype stride = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    const qsizetype bytes = stride * size.height();
    // Qt checks its limit against the picture it allocates, which may have
    // more bits a pixel than the header says; a reused picture is not
    // checked. Only one that no depth up to 32 bits would put past the limit
    // is made here.
    const qsizetype worst = qsizetype(size.width()) * size.height() * std::max(depth, 32) / 8;
    const qsizetype limit = qsizetype(reader.allocationLimit()) << 20;
    if (bytes < 2 * kLargePage || (limit > 0 && worst > limit)) return reader.read();
    const qsizetype rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* memory = std::aligned_alloc(size_t(kLargePage), size_t(rounded));
    if (!memory) return reader.read();
    adviseLargePages(memory, rounded);
    // The reader fills a picture of the size and format it reads in place;
    // it replaces any other, which lets go of this memory. The picture and
    // the faulting thread share it.
    auto* owner = new std::shared_ptr<void>(memory, std::free);
    QImage picture(
        static_cast<uchar*>(memory), size.width(), size.height(), stride, format,
        [](void* info) { delete static_cast<std::shared_ptr<void>*>(info); }, owner);
    if (picture.isNull()) { // never handed over
        delete owner;
        return reader.read();
    }
    const BackgroundFaulting faulting(*owner, bytes);
    if (!reader.read(&picture)) return {};
    return picture;
}

} // namespace vorn
