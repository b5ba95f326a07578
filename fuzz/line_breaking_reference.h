#pragma once
// The preview's line breaking as first written, with the look-ahead for a
// double-width run rescanning up to 18 - k bytes at every mark: the output
// the linear one must give, for the fuzz target to compare.

#include <QByteArray>
#include <algorithm>

namespace vorn::fuzz {

inline QByteArray breakLinesByRescan(const QByteArray& s) {
    const qint64 n = s.size();
    auto at = [&](qint64 p) -> int { return p >= 1 && p <= n ? uchar(s[p - 1]) : -1; };
    auto lineEndAt = [&](qint64 p) { return at(p) == '\r' && at(p + 1) == '\n'; };
    auto append = [&](QByteArray& out, qint64 p, qint64 count) {
        if (count <= 0 || p > n) return;
        out.append(s.constData() + (p - 1), std::min(count, n - p + 1));
    };
    QByteArray out;
    qint64 p = 1, k = 1;
    for (;;) {
        if (at(p) == 158) k -= 7;
        if (lineEndAt(p)) k = -1;
        if (at(p) == 11) {
            const int c = at(p + 1);
            if (c == 'V' || c == 'B' || c == '|' || c == '/' || c == 'U' || c == 'E' || c == 'I')
                k -= 2;
        }
        if (at(p) == 11 && at(p + 1) == 'D') {
            bool lineEndsSoon = false;
            for (qint64 j = p; j <= p + 18 - k; ++j)
                if (lineEndAt(j)) {
                    lineEndsSoon = true;
                    break;
                }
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
    }
    return out;
}

} // namespace vorn::fuzz
