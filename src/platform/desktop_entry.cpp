#include "platform/desktop_entry.h"

#include <QList>

namespace {

// The escapes of every string value of a desktop entry.
QString stringEscaped(const QString& value) {
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString stringUnescaped(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        default:
            out += value[i]; // \\, and what other writers leave as it is
        }
    }
    return out;
}

} // namespace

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
    for (const QByteArray& raw : entry.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("Exec="))) continue;
        const QString exec = stringUnescaped(line.mid(5));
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
        return exec.section(u' ', 0, 0);
    }
    return {};
}
