/*
 * Builds the two boxes and the timer of the full-screen window, shows the box in use on load, and
 * copies contents between it and the document window's box through the Full class's hooks.
 * Form_Load copies in, copyBack copies out, and Form_Unload goes through the pair, so only a close
 * the program did not start copies back. The leave window's constructor sizes it and ties its
 * button and Escape to that same leave path.
 */
#pragma once
// The members of the full-screen pair (full_screen_window.h), included only
// by the .cpp of each edition's full screen.

#include "common/settings_record.h"
#include "edition/full_screen_window.h"
#include "platform/main_window_host.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QPushButton>
#include <QTimer>

namespace vorn::edition {

template <class Full, class Leave, class Box>
FullScreenWindow<Full, Leave, Box>::FullScreenWindow()
    : platform::SingleForm<Full>(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    // With delete-on-close off, a close does not delete the object, so the single instance and its
    // boxes outlive a close.
    this->setAttribute(Qt::WA_DeleteOnClose, false);
    this->setWindowTitle(platform::kProgramTitle);
    Pair<Full, Leave>::leaveOnEscape(*this);
    Text1 = Full::makeBox(this, true);
    Text1->setObjectName("Text1");
    Text2 = Full::makeBox(this, false);
    Text2->setObjectName("Text2");
    Text2->hide();
    for (Box* box : {Text1, Text2})
        box->setAccessibleName(QStringLiteral("Document"));
    Timer1 = new QTimer(this);
    // The timer checks every millisecond whether the document window is still shown; once it is
    // not, the pair closes without copying.
    Timer1->setInterval(1);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

template <class Full, class Leave, class Box>
Box* FullScreenWindow<Full, Leave, Box>::boxInUse() const {
    if (gTxtWWrap == 1) return Text1;
    if (gTxtWWrap == 2) return Text2;
    return nullptr;
}

template <class Full, class Leave, class Box> void FullScreenWindow<Full, Leave, Box>::Form_Load() {
    holdMainWindow(nullptr);
    Box* box = boxInUse();
    // When gTxtWWrap is neither 1 nor 2 there is no box, so the window is neither sized to the
    // screen nor filled, and no leave window is loaded.
    if (!box) return;
    (box == Text1 ? Text2 : Text1)->hide();
    box->show();
    coverScreen(*this);
    if (Box* doc = Full::documentBox()) Full::copy(*doc, *box);
    Form_Resize();
    // The leave window is loaded here and shown once this window is.
    Leave::instance();
    static_cast<Full*>(this)->boxShown(*box);
}

template <class Full, class Leave, class Box>
void FullScreenWindow<Full, Leave, Box>::Form_Resize() {
    if (Box* box = boxInUse()) box->setGeometry(0, 0, this->width(), this->height());
}

template <class Full, class Leave, class Box>
void FullScreenWindow<Full, Leave, Box>::Form_Unload(int& cancel) {
    (void)cancel;
    // The timer stops first, so no tick closes the pair again while this unload runs.
    Timer1->stop();
    Pair<Full, Leave>::windowUnloading(copyBack);
    releaseMainWindow();
    this->hide();
}

template <class Full, class Leave, class Box> void FullScreenWindow<Full, Leave, Box>::copyBack() {
    Full* full = Full::loaded();
    Box* from = full ? full->boxInUse() : nullptr;
    Box* to = Full::documentBox();
    // Nothing is copied unless the full-screen window is loaded with a box in use and the document
    // window is loaded too.
    if (from && to) Full::copy(*from, *to);
}

template <class Full, class Leave, class Box>
Box* FullScreenWindow<Full, Leave, Box>::documentBox() {
    auto* doc = Full::Document::loaded();
    // Document's boxWidget must return a Box, because this cast is unchecked.
    return doc ? static_cast<Box*>(doc->boxWidget()) : nullptr;
}

template <class Full, class Leave, class Box>
bool FullScreenWindow<Full, Leave, Box>::documentShown() {
    auto* doc = Full::Document::loaded();
    return doc && doc->isVisible();
}

template <class Full, class Leave, class Box>
void FullScreenWindow<Full, Leave, Box>::designLook(Box& box, bool wrap) {
    QFont f(QStringLiteral("VORN"));
    f.setPointSizeF(9.75);
    box.setFont(f);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A wrapping box never needs a horizontal bar; the other box keeps both bars always shown.
    box.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    box.move(0, 0);
}

template <class Full, class Leave>
FullScreenLeave<Full, Leave>::FullScreenLeave(Qt::WindowFlags flags, int heightTwips)
    : platform::SingleForm<Leave>(nullptr, flags) {
    using platform::twipsToPixels;
    this->setAttribute(Qt::WA_DeleteOnClose, false);
    this->setWindowTitle(QStringLiteral("Full screen"));
    Command1 = new QPushButton(QStringLiteral("&Close full screen mode"), this);
    Command1->setGeometry(0, 0, twipsToPixels(2535), twipsToPixels(255));
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Pair<Full, Leave>::leaveOnEscape(*this);
    this->resize(twipsToPixels(2520), twipsToPixels(heightTwips));
    // The window is fixed at the size just set from the given height, so it cannot be resized.
    this->setFixedSize(this->size());
}

} // namespace vorn::edition
