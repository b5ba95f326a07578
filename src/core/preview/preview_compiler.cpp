#include "core/preview/preview_compiler.h"

#include "core/base/progress_steps.h"
#include "core/preview/preview_cell_picture.h"
#include "core/text/calculator_characters.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vorn::preview {

namespace {

constexpr uchar kStyleMark = 11;
constexpr uchar kCellMark = 158;

// The stop checks of one phase: now() asks at once, step() every
// kStopCheckStride calls.
class StopChecks {
public:
    explicit StopChecks(const CompileHooks& hooks) : hooks_(hooks) {}
    bool now() {
        left_ = kStopCheckStride;
        return hooks_.shouldStop && hooks_.shouldStop();
    }
    bool step() { return --left_ <= 0 && now(); }

private:
    const CompileHooks& hooks_;
    int left_ = kStopCheckStride;
};

// The letters in the order the styles phase tests them.
constexpr std::array<char, 8> kStyleOrder = {'V', 'B', 'D', '/', '|', 'U', 'E', 'I'};

} // namespace

QString faceName(Face face) {
    switch (face) {
    case Face::None:
    case Face::Base:
        return QStringLiteral("VORN");
    case Face::Inverse:
        return QStringLiteral("VORNInverse");
    case Face::Bold:
        return QStringLiteral("VORNBold");
    case Face::Double:
        return QStringLiteral("VORNDouble");
    case Face::ItalicRight:
        return QStringLiteral("VORNItalicRight");
    case Face::ItalicLeft:
        return QStringLiteral("VORNItalicLeft");
    case Face::Underline:
        return QStringLiteral("VORNUnderline");
    case Face::Exponent:
        return QStringLiteral("VORNExponent");
    case Face::Index:
        return QStringLiteral("VORNIndice");
    }
    return QStringLiteral("VORN");
}

Face faceOfLetter(char letter) {
    switch (letter) {
    case 'V':
        return Face::Inverse;
    case 'B':
        return Face::Bold;
    case 'D':
        return Face::Double;
    case '/':
        return Face::ItalicRight;
    case '|':
        return Face::ItalicLeft;
    case 'U':
        return Face::Underline;
    case 'E':
        return Face::Exponent;
    case 'I':
        return Face::Index;
    default:
        return Face::None;
    }
}

bool progressDue(qint64 position) {
    return position >= 100 && (position / 10) % 10 == 0;
}

QString phaseProgressText(int phase, qint64 position, qint64 length) {
    return QStringLiteral("Fase %1/4 - [%2%]").arg(phase).arg(progressStep(0, length, position));
}

QByteArray stripStringQuotes(QByteArray text) {
    if (!text.isEmpty() && text.front() == '"') text.remove(0, 1);
    if (!text.isEmpty() && text.back() == '"') text.chop(1);
    text.replace('"', '\'');
    return text;
}

// ---------------------------------------------------------------- phase 1

std::optional<QByteArray> breakLines(const QByteArray& s, const CompileHooks& hooks) {
    const qint64 n = s.size();
    // 1-based access; -1 past either end, as reading past a string gives nothing.
    auto at = [&](qint64 p) -> int { return p >= 1 && p <= n ? uchar(s[p - 1]) : -1; };
    auto lineEndAt = [&](qint64 p) { return at(p) == '\r' && at(p + 1) == '\n'; };
    auto append = [&](QByteArray& out, qint64 p, qint64 count) {
        if (count <= 0 || p > n) return;
        out.append(s.constData() + (p - 1), std::min(count, n - p + 1));
    };

    if (hooks.phaseStarted) hooks.phaseStarted(1, n);
    StopChecks stops(hooks);
    if (stops.now()) return std::nullopt;
    QByteArray out;
    out.reserve(n + n / 16 + 2);
    qint64 p = 1, k = 1;
    // The first line end at or after p, found by a scan that only moves
    // forward (p never goes back), so the look-ahead below costs O(1)
    // amortised instead of a rescan of up to 18 - k bytes, which is the whole
    // line when many Chr(158) bytes have driven k far below zero.
    constexpr qint64 kNoLineEnd = std::numeric_limits<qint64>::max();
    qint64 scanned = 1, nextLineEnd = 0;
    auto firstLineEndFrom = [&](qint64 from) {
        if (nextLineEnd >= from) return nextLineEnd;
        scanned = std::max(scanned, from);
        while (scanned < n && !lineEndAt(scanned))
            ++scanned;
        nextLineEnd = scanned < n ? scanned : kNoLineEnd;
        return nextLineEnd;
    };
    for (;;) {
        if (stops.step()) return std::nullopt;
        if (at(p) == kCellMark) k -= 7;
        if (lineEndAt(p)) k = -1;
        if (at(p) == kStyleMark) {
            const int c = at(p + 1);
            if (c == 'V' || c == 'B' || c == '|' || c == '/' || c == 'U' || c == 'E' || c == 'I')
                k -= 2;
        }
        if (at(p) == kStyleMark && at(p + 1) == 'D') {
            // A double-width run must fit in the columns left: break before it
            // unless its line ends within reach.
            const qint64 lineEnd = firstLineEndFrom(p);
            const bool lineEndsSoon = lineEnd != kNoLineEnd && lineEnd <= p + 18 - k;
            if (!lineEndsSoon) {
                const qint64 count = k > 18 ? 0 : 19 - k;
                append(out, p, count);
                out.append("\r\n");
                p += count;
            }
        }
        if (k == 33 && at(p + 1) == '\r') k -= 2;
        if (k == 33) {
            append(out, p, 1);
            out.append("\r\n");
            k = 1;
            ++p;
        }
        ++k;
        append(out, p, 1);
        ++p;
        if (p >= n) break;
        if (hooks.progress && progressDue(p)) hooks.progress(1, p, n);
    }
    if (hooks.lineBreakingFinished) hooks.lineBreakingFinished(n);
    if (stops.now()) return std::nullopt;
    return out;
}

// ------------------------------------------------------------- phases 2-4

namespace {

// The working text of phase 2. Removing marks and replacing blocks only marks
// characters dead, so every edit costs what it touches; positions are counted
// over the live characters.
class WorkingText {
public:
    struct Item {
        uchar byte;
        Face face;
        bool dead;
        int32_t picture;
    };

    explicit WorkingText(const QByteArray& text) : live_(text.size()) {
        items_.reserve(size_t(text.size()));
        for (char c : text)
            items_.push_back({uchar(c), Face::None, false, -1});
        noneFrom_.fill(kNever);
    }

    qint64 size() const { return qint64(items_.size()); }
    qint64 live() const { return live_; }
    Item& operator[](qint64 i) { return items_[size_t(i)]; }
    int byteAt(qint64 i) const {
        return i < size() && !items_[size_t(i)].dead && items_[size_t(i)].picture < 0
                   ? items_[size_t(i)].byte
                   : -1;
    }

    qint64 firstLive(qint64 i) const {
        while (i < size() && items_[size_t(i)].dead)
            ++i;
        return i;
    }
    qint64 nextLive(qint64 i) const { return i < size() ? firstLive(i + 1) : size(); }
    qint64 prevLive(qint64 i) const {
        --i;
        while (i >= 0 && items_[size_t(i)].dead)
            --i;
        return i;
    }

    bool markAt(qint64 i, char letter) const {
        return byteAt(i) == kStyleMark && byteAt(nextLive(i)) == uchar(letter);
    }

    // Removes the mark whose first character is at i.
    void removeMark(qint64 i) {
        const qint64 second = nextLive(i);
        items_[size_t(i)].dead = true;
        items_[size_t(second)].dead = true;
        live_ -= 2;
        // Removing two characters joins their neighbours: a style mark may
        // form there that a failed search did not see.
        const qint64 before = prevLive(i), after = firstLive(second + 1);
        if (before >= 0 && byteAt(before) == kStyleMark) {
            const int letter = byteAt(after);
            const int slot = letterSlot(letter);
            if (slot >= 0 && noneFrom_[size_t(slot)] <= before) noneFrom_[size_t(slot)] = kNever;
        }
    }

    // The first mark of `letter` at or after i, or size().
    qint64 findMark(qint64 i, char letter) {
        const int slot = letterSlot(uchar(letter));
        if (noneFrom_[size_t(slot)] <= i) return size();
        for (qint64 a = firstLive(i); a < size(); a = nextLive(a))
            if (markAt(a, letter)) return a;
        noneFrom_[size_t(slot)] = std::min(noneFrom_[size_t(slot)], i);
        return size();
    }

    // Replaces the live characters from first to last (inclusive) by a picture.
    void replaceByPicture(qint64 first, qint64 last, int32_t picture) {
        items_[size_t(first)].picture = picture;
        items_[size_t(first)].byte = 0;
        for (qint64 i = nextLive(first); i <= last && i < size(); i = nextLive(i)) {
            items_[size_t(i)].dead = true;
            --live_;
        }
    }

private:
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();
    static int letterSlot(int letter) {
        for (size_t i = 0; i < kStyleOrder.size(); ++i)
            if (uchar(kStyleOrder[i]) == letter) return int(i);
        return -1;
    }

    std::vector<Item> items_;
    qint64 live_;
    // Per letter: no mark of it starts at or after this index.
    std::array<qint64, kStyleOrder.size()> noneFrom_;
};

// Phase 2: style runs get their faces and cell blocks become pictures. No
// block reaches into the working text from ownLineEnd on, the line end the
// compiler added.
bool stylesAndPictures(WorkingText& w, qint64 ownLineEnd, CompiledPreview& out,
                       const CompileHooks& hooks) {
    if (hooks.phaseStarted) hooks.phaseStarted(2, w.live());
    StopChecks stops(hooks);
    if (stops.now()) return false;
    qint64 p = 1;
    qint64 ip = w.firstLive(0); // the character at p
    qint64 pictureBytesLeft = hooks.pictureBudgetBytes;
    const std::function<bool()> pictureStep = [&stops] { return stops.step(); };
    // The pictures' drawing is shown in steps of the whole phase (their cells
    // are part of its text), not of each picture: a document of many small
    // pictures would otherwise move the bar a few times for each of them.
    ProgressSteps cellSteps(w.live());
    qint64 cellsDone = 0;
    std::function<void(qint64, qint64)> cellProgress;
    if (hooks.cellProgress)
        cellProgress = [&](qint64 value, qint64 maximum) {
            if (cellSteps.due(cellsDone + value)) hooks.cellProgress(value, maximum);
        };
    do {
        if (stops.step()) return false;
        if (hooks.progress && p < w.live() && progressDue(p)) hooks.progress(2, p, w.live());

        for (char letter : kStyleOrder) {
            if (!w.markAt(ip, letter)) continue;
            w.removeMark(ip);
            ip = w.firstLive(ip);
            const qint64 close = w.findMark(ip, letter);
            if (close < w.size()) {
                w.removeMark(close);
                const Face face = faceOfLetter(letter);
                for (qint64 i = ip; i < close; i = w.nextLive(i))
                    w[i].face = face;
                ip = w.firstLive(ip);
            }
        }

        if (w.byteAt(ip) == kCellMark) {
            // The block: cells, and line ends each followed by a band whose
            // first cell is taken on trust.
            qint64 q = ip, lastCell = ip;
            for (;;) {
                if (w.byteAt(q) == kCellMark) {
                    lastCell = q;
                    for (int i = 0; i < 7; ++i)
                        q = w.nextLive(q);
                } else if (w.byteAt(q) == '\r' && w.byteAt(w.nextLive(q)) == '\n') {
                    for (int i = 0; i < 9; ++i)
                        q = w.nextLive(q);
                } else {
                    break;
                }
            }
            // A last cell short of its digits ends before the added line
            // end: taken in, its CR would draw as a band end and leave the
            // LF behind as a lone character.
            qint64 last = lastCell;
            for (int i = 0; i < 6 && w.nextLive(last) < ownLineEnd; ++i)
                last = w.nextLive(last);
            QByteArray cells;
            for (qint64 i = ip; i <= last && i < w.size(); i = w.nextLive(i))
                cells.append(char(w[i].picture >= 0 ? ' ' : w[i].byte));
            if (stops.now()) return false;
            DrawnCells drawn =
                drawCellPicture(cells, hooks.cellBackground, hooks.cellInk, cellProgress,
                                hooks.shouldStop ? pictureStep : std::function<bool()>{},
                                std::max<qint64>(0, pictureBytesLeft));
            if (drawn.stopAsked || stops.now()) return false;
            pictureBytesLeft -= drawn.bytes;
            cellsDone += cells.size();
            drawn.picture.source = cells;
            out.pictures.push_back(std::move(drawn.picture));
            out.lastBlock = std::move(drawn.block);
            w.replaceByPicture(ip, last, int32_t(out.pictures.size() - 1));
        }

        ++p;
        ip = w.nextLive(ip);
    } while (p < w.live());
    return !stops.now();
}

// Phase 3: every character without a style face gets the base face.
bool baseFace(std::vector<PreviewChar>& text, const CompileHooks& hooks) {
    const qint64 n = qint64(text.size());
    if (hooks.phaseStarted) hooks.phaseStarted(3, n);
    StopChecks stops(hooks);
    if (stops.now()) return false;
    for (qint64 p = 0; p <= n; ++p) {
        if (stops.step()) return false;
        if (hooks.progress && progressDue(p)) hooks.progress(3, p, n);
        if (p < n && text[size_t(p)].face == Face::None) text[size_t(p)].face = Face::Base;
    }
    return !stops.now();
}

// Phase 4: a "*" right after a line end starts a heading.
bool findHeadings(const CompiledPreview& compiled, std::vector<PreviewHeading>& headings,
                  const CompileHooks& hooks) {
    const std::vector<PreviewChar>& text = compiled.text;
    const qint64 n = qint64(text.size());
    auto at = [&](qint64 p) -> int { // 1-based; pictures match nothing
        if (p < 1 || p > n) return -1;
        const PreviewChar& c = text[size_t(p - 1)];
        return c.picture >= 0 ? -1 : c.byte;
    };
    auto lineEndAt = [&](qint64 p) { return at(p) == '\r' && at(p + 1) == '\n'; };

    if (hooks.phaseStarted) hooks.phaseStarted(4, n);
    StopChecks stops(hooks);
    if (stops.now()) return false;
    qint64 lineEnds = 0;
    for (qint64 p = 1; p <= n; ++p) {
        if (stops.step()) return false;
        if (hooks.progress && progressDue(p)) hooks.progress(4, p, n);
        if (!lineEndAt(p)) continue;
        ++lineEnds;
        if (at(p + 2) != '*') continue;
        qint64 k = 1;
        while (k <= 34 && !lineEndAt(p + k))
            ++k;
        PreviewHeading h;
        h.line = int(std::min<qint64>(lineEnds + 1, std::numeric_limits<int>::max()));
        qint64 end = std::min(p + k, n + 1); // past the title's last character
        // The compiled text ends with the CR of its added line end: it ends
        // the last line and is no part of a title.
        const bool last = p + k > n;
        if (last && at(n) == '\r') --end;
        QByteArray plain; // the title's characters since its last picture
        for (qint64 i = p + 2; i < end; ++i) {
            const PreviewChar& c = text[size_t(i - 1)];
            h.title.append(char(c.picture >= 0 ? ' ' : c.byte));
            if (c.picture < 0) {
                plain.append(char(c.byte));
                continue;
            }
            h.reading += readerTextOfBytes(plain) + pictureReading(compiled, size_t(i - 1));
            plain.clear();
        }
        h.reading += readerTextOfBytes(plain);
        headings.push_back(std::move(h));
    }
    return !stops.now();
}

} // namespace

std::optional<CompiledPreview> compileFaces(const QByteArray& working, const CompileHooks& hooks) {
    CompiledPreview out;
    WorkingText w(working);
    // The added line end: CR LF, or its CR alone after line breaking, which
    // never copies the LF.
    const qint64 ownLineEnd = working.endsWith("\r\n") ? working.size() - 2
                              : working.endsWith('\r') ? working.size() - 1
                                                       : working.size();
    if (!stylesAndPictures(w, ownLineEnd, out, hooks)) return std::nullopt;

    out.text.reserve(size_t(w.live()));
    for (qint64 i = w.firstLive(0); i < w.size(); i = w.nextLive(i))
        out.text.push_back({w[i].byte, w[i].face, w[i].picture});

    if (!baseFace(out.text, hooks)) return std::nullopt;
    if (!findHeadings(out, out.headings, hooks)) return std::nullopt;
    return out;
}

CompileOutcome compileTextPreview(const QByteArray& previewText, bool lineBreaks,
                                  const CompileHooks& hooks) {
    CompileOutcome outcome;
    if (previewText.size() <= 2) {
        outcome.end = CompileEnd::Short;
        outcome.previewText = previewText;
        for (char c : previewText)
            outcome.preview.text.push_back({uchar(c), Face::Base, -1});
        return outcome;
    }
    outcome.previewText = stripStringQuotes(previewText) + "\r\n";
    QByteArray working = outcome.previewText;
    if (lineBreaks) {
        std::optional<QByteArray> broken = breakLines(working, hooks);
        if (!broken) return outcome;
        working = std::move(*broken);
    }
    std::optional<CompiledPreview> compiled = compileFaces(working, hooks);
    if (!compiled) return outcome;
    outcome.preview = std::move(*compiled);
    outcome.end = CompileEnd::Completed;
    return outcome;
}

QString pictureReading(const CompiledPreview& preview, size_t at) {
    return readerTextOfBytes(preview.pictures[size_t(preview.text[at].picture)].source);
}

// ------------------------------------------------------------- positions

PreviewPositions::PreviewPositions(const std::vector<PreviewChar>& text)
    : length_(qint64(text.size())) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i].picture < 0 && text[i].byte == '\r' && text[i + 1].picture < 0 &&
            text[i + 1].byte == '\n')
            lineEnds_.push_back(qint64(i));
}

qint64 PreviewPositions::toDocument(qint64 original) const {
    original = std::clamp<qint64>(original, 0, length_);
    const auto before = std::lower_bound(lineEnds_.begin(), lineEnds_.end(), original);
    return original - (before - lineEnds_.begin());
}

qint64 PreviewPositions::headingJumpStart(int line) const {
    if (line <= 0) return 0;
    if (line <= qint64(lineEnds_.size())) return lineEnds_[size_t(line - 1)];
    return length_;
}

} // namespace vorn::preview
