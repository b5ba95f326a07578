#pragma once
// The keys of the main window's five toolbars, in order, one table per
// toolbar with each key's command. A key is told apart only by its key text;
// separators and the slots of the font boxes have none. A key without a
// command does nothing and is disabled.

#include <QString>
#include <functional>
#include <vector>

namespace vorn {

struct ToolbarButton {
    enum Kind { Button, Separator, Placeholder };
    Kind kind = Button;
    QString key;
    QString tooltip;
    int widthTwips = 0;            // placeholders only
    std::function<void()> command; // none: the key does nothing
    bool enabled() const { return bool(command); }
};

// The buttons of toolbar n (1 to 5).
const std::vector<ToolbarButton>& toolbarButtons(int n);

// Runs the command of the first button of toolbar n whose key equals `key`
// exactly (case, accents and blanks count). A key that matches none, or one
// whose command is not built, does nothing; a command that fails ends
// silently there: the toolbar reports nothing.
void runToolbarKey(int n, const QString& key);

} // namespace vorn
