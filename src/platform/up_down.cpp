/*
 * A widget with two auto-repeating arrow buttons stacked vertically, wired to stepUp and stepDown,
 * which both go through setValue. setValue clamps into [min_, max_] and emits change() only when
 * the value actually moves. setRange keeps min_ <= max_ and pulls the current value inside the new
 * range.
 */
#include "platform/up_down.h"

#include "platform/fit_text.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vorn::platform {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    for (QToolButton* b : {up_, down_}) {
        // NoFocus leaves keyboard focus on the box beside the arrows.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::nameAfter(const QLabel& caption, QWidget& box) {
    QString quantity = withoutMnemonic(caption.text()).trimmed();
    // For example, "&Width:" loses its "&" through withoutMnemonic and its colon here, giving
    // "Width".
    if (quantity.endsWith(u':')) quantity.chop(1);
    quantity = quantity.trimmed();
    box.setAccessibleName(quantity);
    up_->setAccessibleName(quantity + QStringLiteral(" up"));
    down_->setAccessibleName(quantity + QStringLiteral(" down"));
}

void UpDown::setValue(int value) {
    value = std::clamp(value, min_, max_);
    if (value == value_) return;
    value_ = value;
    emit change();
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    // A max below min collapses the range to min: setRange(5, 2) gives 5..5.
    max_ = std::max(min, max);
    const int clamped = std::clamp(value_, min_, max_);
    // Going through setValue raises change() when clamping moves the value; for example, 8 under
    // setRange(0, 5) becomes 5.
    if (clamped != value_) setValue(clamped);
}

} // namespace vorn::platform
