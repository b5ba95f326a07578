// The Window menu's commands, which every Window menu (platform/window_menu.h)
// runs here: arranging, minimising, restoring and closing the loaded
// windows, and the list of open document windows below the items.
#include "app/MDIFrm.h"

#include "platform/form.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

using vorn::platform::Form;

namespace {

// The window a loaded form is shown in: its MDI frame for a document window.
QWidget* outerWindow(Form* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

constexpr char kWasMaximised[] = "vornWasMaximised";

// A loaded window the user does not see is left alone: the window system
// shows a hidden window whose minimised state is taken back, and Qt, which
// still takes it for hidden, never paints it.
bool arrangedByWindowMenu(const QWidget* w) {
    return !(w->isWindow() && w->isHidden());
}

} // namespace

void MDIFrm::runWindowCommand(vorn::platform::WindowCommand command) {
    using C = vorn::platform::WindowCommand;
    switch (command) {
    case C::TileVertically:
        return MnuJanelaDispornavertical_Click();
    case C::TileHorizontally:
        return MnuJanelaDispornahorizontal_Click();
    case C::Cascade:
        return MnuJaneladisporemcascata_Click();
    case C::MinimizeAll:
        return MnuJanelaMinimizartodas_Click();
    case C::RestoreAll:
        return MnuJanelaRestaurartodas_Click();
    case C::CloseAll:
        return MnuJanelaFechartodas_Click();
    }
}

void MDIFrm::MnuJanelaDispornavertical_Click() {
    Arrange(2);
}
void MDIFrm::MnuJanelaDispornahorizontal_Click() {
    Arrange(1);
}
void MDIFrm::MnuJaneladisporemcascata_Click() {
    Arrange(0);
}

void MDIFrm::MnuJanelaMinimizartodas_Click() {
    // A maximised window is remembered as such, so that Restore All gives it
    // back as it was (a document's normal size may be a bare title bar).
    for (Form* f : Form::loadedForms()) {
        QWidget* w = outerWindow(f);
        if (!arrangedByWindowMenu(w)) continue;
        if (!w->isMinimized()) w->setProperty(kWasMaximised, w->isMaximized());
        w->setWindowState((w->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
    }
}

void MDIFrm::MnuJanelaRestaurartodas_Click() {
    for (Form* f : Form::loadedForms()) {
        QWidget* w = outerWindow(f);
        if (!arrangedByWindowMenu(w)) continue;
        const bool maximised = w->isMinimized() && w->property(kWasMaximised).toBool();
        w->setWindowState((w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                          (maximised ? Qt::WindowMaximized : Qt::WindowNoState));
    }
}

void MDIFrm::MnuJanelaFechartodas_Click() {
    // Each unload runs the window's own question; one that is kept does not
    // stop the others. Unloading one may take another with it.
    QList<QPointer<Form>> forms;
    for (Form* f : Form::loadedForms())
        forms << f;
    for (const QPointer<Form>& f : forms)
        if (f && Form::loadedForms().contains(f.data())) f->unload();
}

void MDIFrm::listDocumentWindows(QMenu* menu) {
    // The list is rebuilt each time, after the menu's last fixed item (the
    // last item that is no separator and not in an earlier list).
    const QList<QAction*> actions = menu->actions();
    for (QAction* a : actions) {
        if (a->property("vornWindowList").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
    if (subs.isEmpty()) return;
    auto mark = [](QAction* a) {
        a->setProperty("vornWindowList", true);
        return a;
    };
    mark(menu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        QAction* a =
            mark(menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle())));
        a->setCheckable(true);
        a->setChecked(sub == mdiArea->currentSubWindow());
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, mdiArea, [area = mdiArea, target] {
            if (target) area->setActiveSubWindow(target);
        });
    }
}
