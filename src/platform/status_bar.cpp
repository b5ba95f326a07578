/*
 * Lays out a row of label panels in a horizontal layout and keeps them by 1-based number. Callers
 * write text panels; date, time and lock-key panels are refreshed by Timer_Timer, which a
 * one-second timer runs once any non-text panel exists. Lock states come from an application-wide
 * event filter that reads each key event's native modifiers. Setters ignore a panel number out of
 * range, and getters then give an empty text, no bevel, Style::Text or null.
 */
#include "platform/status_bar.h"

#include "platform/seams.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace vorn::platform {

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &StatusBar::Timer_Timer);
}

int StatusBar::addPanel(Style style, Size size, int minWidthPx) {
    auto* label = new QLabel(this);
    label->setMargin(1);
    label->setTextFormat(Qt::PlainText);
    if (minWidthPx > 0) label->setMinimumWidth(minWidthPx);
    // A spring panel ignores its size hint and, with stretch 1, takes the width the others leave;
    // other panels keep their hint.
    if (size == Size::Spring)
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    else
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout_->addWidget(label, size == Size::Spring ? 1 : 0);
    // Every panel starts inset.
    panels_.append(Panel{style, Bevel::Inset, label});
    applyBevel(panels_.last());
    if (style == Style::NumLock) label->setText(QStringLiteral("NUM"));
    if (style == Style::CapsLock) label->setText(QStringLiteral("CAPS"));
    if (style == Style::NumLock || style == Style::CapsLock) {
        // Lock states are known from key events; watch them application-wide.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }
    if (style != Style::Text) {
        // Fills the new panel at once instead of a second later; start() on a running timer just
        // restarts it.
        Timer_Timer();
        clock_->start();
    }
    // Panels are only appended, so the new count is the new panel's number: the third panel added
    // returns 3.
    return int(panels_.size());
}

StatusBar::Panel* StatusBar::panel(int number) {
    // Number 0 or one past the count gives null.
    return number >= 1 && number <= panels_.size() ? &panels_[number - 1] : nullptr;
}
const StatusBar::Panel* StatusBar::panel(int number) const {
    return number >= 1 && number <= panels_.size() ? &panels_[number - 1] : nullptr;
}

QString StatusBar::panelText(int number) const {
    const Panel* p = panel(number);
    return p ? p->label->text() : QString();
}

void StatusBar::setPanelText(int number, const QString& text) {
    if (Panel* p = panel(number)) p->label->setText(text);
}

StatusBar::Bevel StatusBar::panelBevel(int number) const {
    const Panel* p = panel(number);
    return p ? p->bevel : Bevel::None;
}

void StatusBar::setPanelBevel(int number, Bevel bevel) {
    if (Panel* p = panel(number)) {
        p->bevel = bevel;
        applyBevel(*p);
    }
}

StatusBar::Style StatusBar::panelStyle(int number) const {
    const Panel* p = panel(number);
    return p ? p->style : Style::Text;
}

QLabel* StatusBar::panelLabel(int number) const {
    const Panel* p = panel(number);
    return p ? p->label : nullptr;
}

void StatusBar::applyBevel(Panel& p) {
    switch (p.bevel) {
    case Bevel::None:
        p.label->setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Inset:
        p.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case Bevel::Raised:
        p.label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
}

void StatusBar::Timer_Timer() {
    const QDateTime t = now();
    const QLocale locale;
    for (Panel& p : panels_) {
        switch (p.style) {
        case Style::Date:
            p.label->setText(locale.toString(t.date(), QLocale::ShortFormat));
            break;
        case Style::Time:
            p.label->setText(locale.toString(t.time(), QLocale::ShortFormat));
            break;
        case Style::NumLock:
            // Lock panels keep their text and are greyed out when the lock is off.
            p.label->setEnabled(numLock_);
            break;
        case Style::CapsLock:
            p.label->setEnabled(capsLock_);
            break;
        case Style::Text:
            break;
        }
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // X11 reports the lock keys in the native modifier state: Lock is
        // bit 1, Num Lock is Mod2 (bit 4).
        const quint32 mods = static_cast<QKeyEvent*>(event)->nativeModifiers();
        bool caps = mods & 0x2;
        bool num = mods & 0x10;
        // Only a change refreshes the panels, at once rather than at the next tick.
        if (caps != capsLock_ || num != numLock_) {
            capsLock_ = caps;
            numLock_ = num;
            Timer_Timer();
        }
    }
    // Never consumes the event: it still reaches its target.
    return QFrame::eventFilter(watched, event);
}

} // namespace vorn::platform
