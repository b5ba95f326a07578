// libFuzzer target for the textual document file (*.vnt). Any bytes decode;
// decoding is a fixed point of encode-then-decode, a text without a lone CR
// reads back exactly, the progress figures never go back, and the lines and
// longest line that the open limits are held against are those of the text.

#include "core/base/limits.h"
#include "core/text/text_document_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using vorn::TextDocumentFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    int last = -1;
    const QByteArray text = TextDocumentFile::decode(input, [&](int percent) {
        if (percent < last || percent < 0) std::abort();
        last = percent;
    });
    // A decoded text holds no lone CR: every CR starts a CR LF.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) std::abort();
    const QByteArray file = TextDocumentFile::encode(text);
    if (!file.endsWith("\r\n") || file.size() != text.size() + 2) std::abort();
    if (TextDocumentFile::decode(file) != text) std::abort();

    // The input itself as a text: it reads back when it has no lone CR.
    bool loneCr = false;
    for (qsizetype i = 0; i < input.size(); ++i)
        if (input[i] == '\r' && (i + 1 >= input.size() || input[i + 1] != '\n')) loneCr = true;
    if (!loneCr && TextDocumentFile::decode(TextDocumentFile::encode(input)) != input) std::abort();

    if (TextDocumentFile::progressPercent(qint64(size), 0) != 0) std::abort();

    // The longest line is the longest piece between CR LF pairs.
    qint64 longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < input.size(); ++i)
        if (input[i] == '\r' && input[i + 1] == '\n') {
            longest = std::max<qint64>(longest, i - start);
            start = i + 2;
            ++i;
        }
    longest = std::max<qint64>(longest, input.size() - start);
    if (TextDocumentFile::longestLine(input) != longest) std::abort();

    // The shape read from a file's bytes is the shape of what they decode to,
    // and the file is refused exactly when that passes a limit.
    const TextDocumentFile::Shape shape = TextDocumentFile::shape(input);
    if (shape.lines != text.count("\r\n") + 1) std::abort();
    if (shape.longestLine != TextDocumentFile::longestLine(text)) std::abort();
    const bool refused = !TextDocumentFile::openRefusal(input).isEmpty();
    if (refused !=
        (shape.lines > vorn::kMaxTextDocumentLines || shape.longestLine > vorn::kMaxTextLineBytes))
        std::abort();
    // Save asks about exactly the files that Open refuses.
    if (TextDocumentFile::saveQuestion(input).isEmpty() == refused) std::abort();
    return 0;
}
