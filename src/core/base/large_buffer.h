#pragma once
// Buffers of many megabytes that are about to be written whole. Where the
// system maps fresh memory a 4 KB page at a time on first touch, filling tens
// of megabytes costs more in page faults than in writing; such a buffer asks
// for large pages instead (Linux's transparent huge pages, when enabled "on
// request"). Elsewhere they are plain allocations.

#include <QByteArray>
#include <QImage>

class QImageReader;

namespace vorn {

// An array of `size` bytes, not initialised.
QByteArray uninitializedBytes(qsizetype size);

// The picture the reader reads, in memory of that kind when the file's
// header gives its size and format and the reader's allocation limit allows
// it; a null picture when it cannot be read, as QImageReader::read().
QImage readLargePicture(QImageReader& reader);

} // namespace vorn
