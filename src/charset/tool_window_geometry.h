#pragma once
// Places and sizes of the quick bar's and the character table's windows in
// twips, as the settings store them: left and top of the frame, and an outer
// size from which the window system's caption and borders are taken. Places
// keep 15 twips to a pixel at every font size; sizes grow with the font. What is
// set before the window manager has framed a shown window reads back as set
// and is applied to the frame once it is there (platform/window_frame.h).

class QWidget;

namespace vorn {

int windowLeftTwips(const QWidget& window);
int windowTopTwips(const QWidget& window);
void setWindowLeftTwips(QWidget& window, int twips);
void setWindowTopTwips(QWidget& window, int twips);
int windowWidthTwips(const QWidget& window);
int windowHeightTwips(const QWidget& window);
// Fixes the client size so that the whole window is widthTwips x heightTwips.
void setWindowOuterSizeTwips(QWidget& window, int widthTwips, int heightTwips);

// Left, top, outer width and height of the window in twips, as its members.
template <class Window> class TwipsPlaced {
public:
    int Left() const { return windowLeftTwips(window()); }
    int Top() const { return windowTopTwips(window()); }
    void setLeft(int twips) { setWindowLeftTwips(window(), twips); }
    void setTop(int twips) { setWindowTopTwips(window(), twips); }
    int Width() const { return windowWidthTwips(window()); }
    int Height() const { return windowHeightTwips(window()); }

private:
    const Window& window() const { return static_cast<const Window&>(*this); }
    Window& window() { return static_cast<Window&>(*this); }
};

} // namespace vorn
