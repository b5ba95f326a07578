#pragma once
// Optimisation of blank graphic cells (0x9E "000000") in a textual document.
// Partial: on every line, the blank cells after which the line holds only
// lead bytes and "0" up to its end are removed, one cell at a time from the
// left; a line of blank cells becomes empty and stays. Total: the partial
// result with every remaining blank cell turned into one space.
// Each pass runs once over the text, so the time grows linearly with it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace vorn {

inline constexpr int kOptimizePartial = 1;
inline constexpr int kOptimizeTotal = 2;

// Shown by the optimisation commands after every call, whatever the mode.
inline const QString kMsgOptimizationFinished = QStringLiteral("Optimization finished");

QByteArray removeTrailingBlankCells(const QByteArray& text);
QByteArray blankCellsToSpaces(const QByteArray& text);

// The whole text optimised by mode (1 partial, 2 total); nullopt for any other
// mode, where the text stays as it is.
std::optional<QByteArray> optimiseBlankCells(const QByteArray& text, int mode);

// The selection optimised as if its end were the end of its last line.
struct SelectionOptimised {
    QByteArray text;   // the whole text afterwards
    int32_t caret = 0; // just after the replaced selection
};
// nullopt for a mode other than 1 or 2 (nothing is replaced). An empty
// selection is replaced by nothing.
std::optional<SelectionOptimised> optimiseBlankCellsInSelection(const QByteArray& text,
                                                                int32_t selStart, int32_t selLength,
                                                                int mode);

} // namespace vorn
