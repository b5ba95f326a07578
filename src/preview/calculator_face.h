#pragma once
// The calculator's upper face, drawn by the program: a dark body, a bezel
// and the flat display area on which the preview box lies, with a row of
// menu keys below it. 381 x 322 pixels; the display spans pixels 50 to 330
// across and 89 to 254 down.

#include <QColor>
#include <QWidget>

namespace vorn::preview {

// A light green, as the calculator's own display is, on which its black
// pixels and the preview's text stand 6.3:1, and the chosen heading's
// letters stand as far from their black bar (a darker green left them all
// under 3:1).
inline const QColor kDisplayColor(98, 154, 96);

class CalculatorFace : public QWidget {
public:
    explicit CalculatorFace(QWidget* parent = nullptr);
    static QRect displayRect() { return QRect(QPoint(50, 89), QPoint(330, 254)); }

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace vorn::preview
