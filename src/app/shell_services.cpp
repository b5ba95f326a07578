#include "app/shell_services.h"

#include "platform/seams.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QUrl>

namespace {
// The one place that hands a file to the desktop's viewer.
void openWithDesktop(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
} // namespace

QString helpFilePath() { return AppFolder() + QStringLiteral("VORN.html"); }

void ShowHelp() {
    // The help file is optional: without one, Help does nothing.
    QString path = helpFilePath();
    if (!QFileInfo(path).isFile()) return;
    openWithDesktop(path);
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
    const bool wasVisible = form.isVisible();
    const QRect geometry = form.geometry();
    const Qt::WindowStates states = form.windowState();
    // Changing a window flag re-creates the window hidden: put it back as it was.
    form.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen))) form.setGeometry(geometry);
    form.setWindowState(states);
    if (wasVisible) form.show();
    form.raise();
    form.activateWindow();
}

void SetWindowTopmost(QWidget& form) { SetTopmostState(form, true); }
void SetWindowNotTopmost(QWidget& form) { SetTopmostState(form, false); }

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

void ShowEditContextMenu(QWidget& form, QMenu& menu) {
    (void)form;
    menu.exec(QCursor::pos());
}
