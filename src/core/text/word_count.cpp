/*
 * Counts words, characters and CR LF breaks in one pass over the text.
 */
#include "core/text/word_count.h"

namespace vorn {

WordCount countWords(const QByteArray& text) {
    WordCount c;
    bool inWord = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char ch = text[i];
        const bool lineEnd = ch == '\r' || ch == '\n';
        const bool separator = lineEnd || ch == ' ' || ch == '\t';
        // Each CR LF counts once, on its CR; a lone CR or LF counts no paragraph.
        if (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ++c.paragraphs;
        if (!lineEnd) ++c.charactersWithSpaces;
        if (separator) {
            inWord = false;
            continue;
        }
        ++c.charactersWithoutSpaces;
        if (!inWord) ++c.words;
        inWord = true;
    }
    return c;
}

} // namespace vorn
