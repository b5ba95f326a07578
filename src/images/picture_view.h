#pragma once
// What the picture windows (GROB, PELZO, the converter, the picture insert)
// share: calculator pictures shown in picture boxes at 30 twips (2 x 2 screen
// pixels) a pixel, a PC picture scaled down to one, their vertical scroll
// bars, reading picture files and the messages about them, and saving.

#include "core/base/save_file.h"
#include "core/images/grob.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QScrollBar;
class QWidget;

namespace vorn::platform {
class PictureBox;
}

namespace vorn {

// A calculator pixel is 30 twips on each axis.
inline constexpr int kTwipsPerCalculatorPixel = 30;
// The views show this much of a picture without a scroll bar.
inline constexpr int kPictureViewHeightTwips = 1950;
inline constexpr int kPictureInsetTwips = 120;

// Sizes box to width x height calculator pixels, white, with picture (one
// pixel per calculator pixel; may be null or smaller) drawn at its top-left.
void showCalculatorPicture(platform::PictureBox& box, const QImage& picture, int width, int height);
// The box's image back at one pixel per calculator pixel.
QImage calculatorPixels(const platform::PictureBox& box);
// Clears box, whose scale is width x height, and draws source (when not
// null) over all of it: the copy of a PC picture at the chosen size.
void scalePictureCopy(platform::PictureBox& box, const QImage& source, int width, int height);

// A view's scroll bar for its picture box: shown only while the box is higher
// than the view, ranging over the hidden part, ten screen pixels a step.
// Returns whether it is shown.
bool setUpPictureScrollBar(QScrollBar& bar, const platform::PictureBox& box);
// Moves the box so that its top is the inset less the bar's value.
void scrollPicture(const QScrollBar& bar, platform::PictureBox& box, int& lastValue);

// Reads a GROB or PELZO file whole. A file too large or unreadable is
// reported in a message box; an empty file gives nullopt without one.
std::optional<QByteArray> readPictureFileOrSay(const QString& path);

// Says why a GROB cannot be shown (nothing for a readable one); true when it
// cannot. A readable one wider than the screen gets its warning here too.
bool sayGrobProblem(const GrobPicture& grob);

// Writes a whole file atomically; a failure is reported and leaves the old
// file as it was. Returns whether it was written.
bool saveFileOrSay(const QString& path, const QByteArray& bytes);
// The same for a file made piece by piece (saveFileStreamed).
bool saveFileOrSay(const QString& path, const std::function<bool(const PieceSink&)>& produce);

} // namespace vorn
