#pragma once
// What the graphical edition's three insert dialogs share: the canvas (the
// 131 x 64 calculator screen at 30 twips a pixel) in its frame, the Insert,
// Insert several and OK buttons, the clipboard road into the graphical
// window's box in use, and the 1 ms watch that closes a dialog once that
// window is gone.

#include "core/images/screen_canvas.h"

#include <QImage>
#include <QString>

class QFrame;
class QPushButton;
class QTimer;
class QWidget;

namespace vorn::platform {
class PictureBox;
}

namespace vorn {

struct GraphInsertShell {
    QFrame* frame = nullptr;                        // Frame1 or Frame3
    vorn::platform::PictureBox* Picture1 = nullptr; // the canvas
    QPushButton* Command1 = nullptr;                // Insert
    QPushButton* Command2 = nullptr;                // Insert several
    QPushButton* Command3 = nullptr;                // OK
    QTimer* Timer1 = nullptr;
    QImage canvas; // one pixel per calculator pixel

    // Lays the controls out on the dialog: its client area is widthTwips x
    // 3015, the three buttons along its bottom.
    void build(QWidget* dialog, int widthTwips);
    // The canvas from the holder's picture (RefreshPicture and
    // ComposeScreenPicture).
    void compose(const QImage& holder, ScreenSource source);
    // The canvas onto the clipboard, then Ctrl+V into the graphical window's
    // box in use. False when there is no box to paste into.
    bool pasteIntoDocument() const;
};

// True once the graphical document window is closed or hidden.
bool graphicWindowGone();

} // namespace vorn
