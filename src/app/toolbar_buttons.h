#pragma once
// The buttons of the main window's five toolbars, in order. A button is told
// apart only by its key; separators and the slots of the font boxes have none.

#include <QString>
#include <vector>

namespace vorn {

struct ToolbarButton {
    enum Kind { Button, Separator, Placeholder };
    Kind kind = Button;
    QString key;
    QString tooltip;
    int widthTwips = 0; // placeholders only
};

// The buttons of toolbar n (1 to 5).
const std::vector<ToolbarButton>& toolbarButtons(int n);

} // namespace vorn
