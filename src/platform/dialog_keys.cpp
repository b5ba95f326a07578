/*
 * Decides what Return and Escape press in a window and where the focus lands on a tab page; every
 * button goes through pressable and counts only when its window() is the window asked about.
 */
#include "platform/dialog_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vorn::platform {

namespace {

bool pressable(const QAbstractButton* b) {
    return b && b->isVisible() && b->isEnabled();
}

} // namespace

bool isReturnKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Return counts only with no modifier; Enter may carry the keypad flag but nothing else.
    if (event.key() == Qt::Key_Return) return mods == Qt::NoModifier;
    if (event.key() == Qt::Key_Enter) return (mods & ~Qt::KeypadModifier) == Qt::NoModifier;
    return false;
}

QAbstractButton* returnButton(QWidget& window) {
    QWidget* focus = window.focusWidget();
    // The focused button comes before the default one, so Return after tabbing to a button presses
    // that button.
    if ((qobject_cast<QPushButton*>(focus) || qobject_cast<QToolButton*>(focus)) &&
        focus->window() == &window) {
        auto* b = static_cast<QAbstractButton*>(focus);
        if (pressable(b)) return b;
    }
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == &window && pressable(b)) return b;
    return nullptr;
}

void leaveOnEscape(QWidget& window, QAbstractButton* cancel) {
    if (pressable(cancel) && cancel->window() == &window)
        cancel->click();
    else
        window.close();
}

void focusFirstControl(QTabWidget& tabs) {
    QWidget* page = tabs.currentWidget();
    if (!page) return;
    // The chain runs through the whole window, in Tab order.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->isEnabled() && w->isVisibleTo(page)) {
            w->setFocus(Qt::TabFocusReason);
            // Drawn with its focus frame from the start, as after a Tab.
            tabs.window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return;
        }
    }
}

} // namespace vorn::platform
