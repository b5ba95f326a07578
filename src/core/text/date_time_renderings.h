#pragma once
// The seventeen renderings of a date and time that the date and time dialog
// offers, in their order. Month names, the long date and the time separator
// come from the locale; the "/" and "-" of the fixed patterns stand as they are.

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace vorn {

inline constexpr int kDateTimeRenderings = 17;

QStringList dateTimeRenderings(const QDateTime& when, const QLocale& locale);

// The locale's time separator (":" where it shows none).
QString timeSeparator(const QLocale& locale);

} // namespace vorn
