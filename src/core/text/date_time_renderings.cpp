/*
 * Builds the date and time dialog's renderings from one QDateTime. Fixed day, month and year
 * patterns are padded to two or four digits, locale month names and the long date are added, and
 * times are joined by the locale's separator that timeSeparator extracts from the short time
 * format.
 */
#include "core/text/date_time_renderings.h"

namespace vorn {

QString timeSeparator(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    // The separator is read as what lies between the first run of h or H and the next lowercase m.
    // For example, "HH:mm" gives ":", and "h.mm" gives ".".
    const qsizetype h = format.indexOf(u'h', 0, Qt::CaseInsensitive);
    if (h < 0) return QStringLiteral(":");
    qsizetype i = h;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    const qsizetype start = i;
    while (i < format.size() && format[i] != u'm')
        ++i;
    const QString sep = format.mid(start, i - start);
    // A quote means a literal in the format, which this extraction does not unpick, so ":" is used
    // instead. A format with no m after the hours yields its whole rest.
    return sep.isEmpty() || sep.contains(u'\'') ? QStringLiteral(":") : sep;
}

QStringList dateTimeRenderings(const QDateTime& when, const QLocale& locale) {
    const QDate d = when.date();
    const QTime t = when.time();
    // Only the last two digits are kept and padded: year 2024 gives "24", and minute 5 gives "05".
    auto two = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
    const QString dd = two(d.day());
    const QString mm = two(d.month());
    const QString yy = two(d.year());
    const QString yyyy = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    const QString mmm = locale.monthName(d.month(), QLocale::ShortFormat);
    const QString mmmm = locale.monthName(d.month(), QLocale::LongFormat);
    const QString sep = timeSeparator(locale);
    // hm leaves the hour unpadded ("9:05"), while hhmm pads it ("09:05").
    const QString hm = QString::number(t.hour()) + sep + two(t.minute());
    const QString hms = hm + sep + two(t.second());
    const QString hhmm = two(t.hour()) + sep + two(t.minute());
    const QString hhmmss = hhmm + sep + two(t.second());
    const QString dmy = dd + u'-' + mm + u'-' + yyyy;
    // Seventeen entries, matching kDateTimeRenderings. The dialog relies on this order.
    return {
        dmy,
        locale.toString(d, QLocale::LongFormat),
        dd + QStringLiteral(" de ") + mmmm + QStringLiteral(" de ") + yyyy,
        dd + u'-' + mm + u'-' + yy,
        yyyy + u'-' + mm + u'-' + dd,
        dd + u'-' + mmm + u'-' + yy,
        dd + u'/' + mm + u'/' + yyyy,
        dd + u' ' + mmm + QStringLiteral(", ") + yyyy,
        dd + u'/' + mm + u'/' + yy,
        mmmm + QStringLiteral(" de ") + yy,
        mmmm + u'-' + yy,
        dmy + u' ' + hm,
        dmy + u' ' + hms,
        hm,
        hms,
        hhmm,
        hhmmss,
    };
}

} // namespace vorn
