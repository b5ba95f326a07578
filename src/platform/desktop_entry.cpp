/*
 * Writes and reads the Exec key of a desktop entry in two layers, the Exec quoting of one argument
 * over the backslash escapes of every string value; writing quotes first and escapes last, reading
 * undoes them in the opposite order.
 */
#include "platform/desktop_entry.h"

#include <QList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The escapes of every string value of a desktop entry: the character and
// the letter after the backslash. Readers also take \s for a space.
constexpr std::pair<char16_t, char16_t> kEscapes[] = {
    {u'\\', u'\\'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}, {u' ', u's'}};

// The search stops before the last pair, so a space is copied as is while backslash, LF, CR and
// tab each become two characters.
QString stringEscaped(const QString& value) {
    QString out;
    for (const QChar c : value) {
        // A space needs no escape inside a value.
        const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes) - 1,
                                     [&](const auto& p) { return p.first == c.unicode(); });
        if (e != std::end(kEscapes) - 1) {
            out += u'\\';
            out += QChar(e->second);
        } else {
            out += c;
        }
    }
    return out;
}

QString stringUnescaped(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has no letter after it and is kept.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char16_t letter = value[++i].unicode();
        const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [&](const auto& p) { return p.second == letter; });
        // What other writers leave unknown stays as it is.
        out += e != std::end(kEscapes) ? QChar(e->first) : value[i];
    }
    return out;
}

} // namespace

// For a"b% the loop gives a\"b%%, the quotes make "a\"b%%", and the string layer then doubles the
// backslash to "a\\"b%%".
QString desktopExecQuoted(const QString& arg) {
    QString out;
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
        if (c == u'%') out += u'%';
        out += c;
    }
    return stringEscaped(u'"' + out + u'"');
}

QString desktopExecProgram(const QByteArray& entry) {
    // Only the first line that starts with Exec= after trimming is read, since every branch below
    // returns.
    for (const QByteArray& raw : entry.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("Exec="))) continue;
        const QString exec = stringUnescaped(line.mid(5));
        // A quoted program runs to the next unescaped quote, each backslash keeping the character
        // after it: "/opt/my app/vorn" %f gives /opt/my app/vorn.
        if (exec.startsWith(u'"')) {
            QString out;
            for (qsizetype i = 1; i < exec.size(); ++i) {
                if (exec[i] == u'\\' && i + 1 < exec.size()) {
                    out += exec[++i];
                } else if (exec[i] == u'"') {
                    break;
                } else {
                    out += exec[i];
                }
            }
            return out.replace(QLatin1String("%%"), QLatin1String("%"));
        }
        // Unquoted, the program ends at the first space, so a path with a blank in it is cut
        // there.
        return exec.section(u' ', 0, 0);
    }
    return {};
}
