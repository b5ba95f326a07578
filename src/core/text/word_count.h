#pragma once
// The word count dialog's statistics of a document's text (bytes, line
// breaks as CR LF). Blank, TAB, CR and LF separate words.

#include <QByteArray>
#include <cstdint>

namespace vorn {

struct WordCount {
    int64_t words = 0;
    int64_t charactersWithoutSpaces = 0; // not a separator
    int64_t charactersWithSpaces = 0;    // anything but CR and LF
    int64_t paragraphs = 0;              // CR LF line breaks
};

WordCount countWords(const QByteArray& text);

} // namespace vorn
