/*
 * Tracks the program's loaded windows and runs their load and unload steps. A static registry
 * holds QPointer entries in load order, so a deleted form reads as null rather than dangling.
 * unload() asks Form_Unload and only then hides and deletes the window and any MDI frame around
 * it. closeEvent sends a close from the window manager through the same path, and the unloading_
 * flag keeps Form_Unload from being run twice.
 */
#include "platform/form.h"

#include "platform/active_window.h"
#include "platform/dialog_keys.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace vorn::platform {

namespace {
QList<QPointer<Form>>& registry() {
    static QList<QPointer<Form>> list;
    return list;
}
} // namespace

Form::Form(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

Form::~Form() {
    // Drops this form's entry together with any entries already nulled by forms deleted before it.
    registry().removeAll(QPointer<Form>(this));
    registry().removeAll(QPointer<Form>());
}

void Form::registerLoaded() {
    registry().append(this);
}

void Form::load() {
    const KeyboardAfterBoxes handOn(*this);
    Form_Load();
}

QList<Form*> Form::loadedForms() {
    QList<Form*> out;
    for (const QPointer<Form>& f : registry())
        if (f && !f->unloaded_) out.append(f.data());
    return out;
}

bool Form::unload() {
    if (unloaded_) return true;
    // A second unload asked for while Form_Unload is still running (say the handler closes its own
    // window) is refused rather than run again.
    if (unloading_) return false;
    unloading_ = true;
    int cancel = 0;
    Form_Unload(cancel);
    unloading_ = false;
    if (cancel != 0) return false;
    finishUnload();
    return true;
}

void Form::unloadNow() {
    if (!unloaded_) finishUnload();
}

void Form::finishUnload() {
    unloaded_ = true;
    registry().removeAll(QPointer<Form>(this));
    forgetInstance();
    hide();
    // A document window sits inside a QMdiSubWindow, which would stay on screen as an empty frame
    // unless it is hidden and deleted too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
        sub->deleteLater();
    }
    deleteLater();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitTextToWidth(*this);
}

void Form::closeOnEscape(QAbstractButton* cancel) {
    escapeCloses_ = true;
    cancelButton_ = cancel;
}

void Form::keyPressEvent(QKeyEvent* event) {
    // A document window inside the main window passes its keys on to it.
    if (isWindow()) {
        if (isReturnKey(*event)) {
            if (QAbstractButton* button = returnButton(*this)) {
                button->click();
                return;
            }
        } else if (escapeCloses_ && event->matches(QKeySequence::Cancel)) {
            leaveOnEscape(*this, cancelButton_);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    // A close that arrives while Form_Unload is deciding is ignored; the unload already under way
    // settles the outcome.
    if (unloading_) {
        event->ignore();
        return;
    }
    if (unload())
        event->accept();
    else
        event->ignore();
}

} // namespace vorn::platform
