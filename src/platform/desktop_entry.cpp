#include "platform/desktop_entry.h"

#include <QList>

QString desktopExecQuoted(const QString& arg) {
    QString out;
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
        if (c == u'%') out += u'%';
        out += c;
    }
    return u'"' + out + u'"';
}

QString desktopExecProgram(const QByteArray& entry) {
    for (const QByteArray& raw : entry.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("Exec="))) continue;
        const QString exec = line.mid(5);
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
