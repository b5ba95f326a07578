#pragma once
// What the transfers between the editions do to the text itself.

#include <QByteArray>

namespace vorn {

// A provisional style mark: Chr(31) + style letter stands in a graphical
// document for a textual style mark that has no face there.
inline constexpr char kProvisionalStyleMark = '\x1F';

// The textual document's style marks (Chr(11) followed by one of the eight
// style letters) become provisional marks; every other Chr(11) stays.
QByteArray provisionalStyleMarks(QByteArray text);

} // namespace vorn
