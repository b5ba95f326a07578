#include "platform/shell_services.h"

#include "platform/seams.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/window_stacking.h"

#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QMenu>

// The help file beside the program (an HTML page of ours) in the desktop's
// viewer; without one, Help does nothing and says nothing.
void ShowHelp() {
    vorn::platform::showHelp();
}

QString AppFolder() {
    QString folder = vorn::platform::programFolder();
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

QString BrowseForFolder() {
    auto chosen = vorn::platform::browseForFolder(QStringLiteral("Select folder:"));
    if (!chosen) return QString();
    return *chosen;
}

void SetTopmostState(QWidget& form, bool topmost) {
    // The window stays where and as it is, and the windows it owns stay its own.
    vorn::platform::setKeptAbove(form, topmost);
    form.raise();
    form.activateWindow();
}

void SetWindowTopmost(QWidget& form) {
    SetTopmostState(form, true);
}
void SetWindowNotTopmost(QWidget& form) {
    SetTopmostState(form, false);
}

void SetComboDropHeight(QWidget& form, QComboBox& combo) {
    const int top = combo.mapTo(&form, QPoint(0, 0)).y();
    // The whole height of field and list, as far as 5 pixels above the bottom.
    const int total = form.height() - top - 5;
    const int listHeight = total - combo.height();
    int row = combo.count() > 0 && combo.view() ? combo.view()->sizeHintForRow(0) : 0;
    if (row <= 0) row = combo.fontMetrics().height();
    combo.setMaxVisibleItems(std::max(1, listHeight / row));
}

void RemoveSelectedListItems(QListWidget& list) {
    // From the last index down, so removals do not shift the items still to test.
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.item(i)->isSelected()) delete list.takeItem(i);
}

void ShowEditContextMenu(QWidget& form, QMenu& menu, const QPoint& at) {
    (void)form;
    menu.exec(at);
}
