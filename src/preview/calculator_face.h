#pragma once
// The calculator's upper face, drawn by the program: a dark body, a bezel
// and the flat display area on which the preview box lies, with a row of
// menu keys below it. 381 x 322 pixels; the display spans pixels 50 to 330
// across and 89 to 254 down.

#include <QColor>
#include <QWidget>

namespace vorn::preview {

// The display's own flat green.
inline const QColor kDisplayGreen(61, 96, 60);

// The display's colours under `palette`. Its ink (the text, the pictures'
// set pixels, the line number) is the desktop's window text; its green is as
// it is under the style's own palette (black ink stands 2.9:1 on it there),
// and under a desktop theme the same, or where the theme's text would not
// read on it, shaded just enough for it to read. `chosen` is the letters'
// colour on a bar of ink (a chosen heading, selected text): the green, or
// the shade of it that reads there.
struct DisplayColours {
    QColor green, ink, chosen;
};
DisplayColours displayColours(const QPalette& palette);

class CalculatorFace : public QWidget {
public:
    // `display`: the display's green (displayColours()).
    CalculatorFace(const QColor& display, QWidget* parent = nullptr);
    static QRect displayRect() { return QRect(QPoint(50, 89), QPoint(330, 254)); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor display_;
};

} // namespace vorn::preview
