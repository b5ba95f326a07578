#pragma once
// The heading navigator of the normal preview: the headings the compile
// found and, in the line-break mode, each one's line and a jump to it. It
// belongs to its preview window and closes with it.

#include "platform/form.h"

#include <QListWidget>

namespace vorn::platform {
class StatusBar;
}

class EditTextPreviewNormalMenuFrm
    : public vorn::platform::SingleForm<EditTextPreviewNormalMenuFrm> {
    Q_OBJECT
public:
    EditTextPreviewNormalMenuFrm();

    void Form_Load() override;
    void Form_Resize();
    // The keyboard goes back to the preview.
    void Form_Unload(int& cancel) override;

    void List1_Click() { ShowHeadingPosition(); }
    void List1_KeyDown() { ShowHeadingPosition(); }
    void List1_KeyUp() { ShowHeadingPosition(); }
    void List1_MouseDown() { ShowHeadingPosition(); }
    void List1_MouseUp() { ShowHeadingPosition(); }
    void List1_DblClick();

    QListWidget* List1;
    vorn::platform::StatusBar* StatusBar1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowHeadingPosition();
    // The heading line of list index i (element 0 for -1), 0 past the list.
    int headingLine(int index) const;
    // The preview's text takes the keyboard again.
    static void focusPreview();
};

// Shows the navigator of the loaded normal preview, owned by it: loaded and
// filled on its first showing, only shown again after a double-click hid it.
void showHeadingNavigator();
