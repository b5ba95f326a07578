#pragma once
// The shell of the graphical edition's three insert dialogs (a PC picture,
// an ASCII GROB file, a PELZO image file): each asks for its file as it
// loads and composes the picture onto the 131 x 64 calculator screen (the
// canvas); Insert pastes the canvas into the graphical window's box in use
// and closes, Insert several pastes and stays, OK closes. They lock nothing,
// and close themselves once the graphical window is gone.

#include "images/graph_insert_shell.h"
#include "platform/form.h"
#include "platform/main_window_host.h"
#include "platform/seams.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vorn {

template <class D> class GraphInsertDialog : public platform::SingleForm<D> {
public:
    // The dialog's client area is widthTwips x 3015.
    GraphInsertDialog(const QString& caption, int widthTwips)
        : platform::SingleForm<D>(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
        this->setWindowTitle(caption);
        shell_.build(this, widthTwips);
        Picture1 = shell_.Picture1;
        Command1 = shell_.Command1;
        Command2 = shell_.Command2;
        Command3 = shell_.Command3;
        Timer1 = shell_.Timer1;
        QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
        QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
        QObject::connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
        QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
        this->closeOnEscape();
    }

    platform::PictureBox* Picture1 = nullptr; // the canvas
    QPushButton* Command1 = nullptr;          // Insert
    QPushButton* Command2 = nullptr;          // Insert several
    QPushButton* Command3 = nullptr;          // OK
    QTimer* Timer1 = nullptr;
    QImage Picture2; // the holder of the source picture

    QString Caption() const { return this->windowTitle(); }
    // The canvas, one pixel per calculator pixel.
    const QImage& canvas() const { return shell_.canvas; }

    // Composes the canvas from the holder.
    void RefreshPicture() { shell_.compose(Picture2, D::kSource); }

    void Command1_Click() {
        QPointer<D> self(static_cast<D*>(this));
        if (!shell_.pasteIntoDocument()) return;
        // Let the box take the keystroke before the dialog goes.
        platform::doEvents();
        if (self) self->unload();
    }
    void Command2_Click() { shell_.pasteIntoDocument(); }
    void Command3_Click() { this->unload(); }
    void Timer1_Timer() {
        if (graphicWindowGone()) this->unload();
    }
    void Form_Unload(int& cancel) override {
        (void)cancel;
        Timer1->stop();
        vorn::platform::mainWindowHost().ownerWidget().activateWindow();
    }

private:
    GraphInsertShell shell_;
};

} // namespace vorn
