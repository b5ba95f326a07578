#include "platform/fit_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace vorn::platform {

namespace {

// Room kept free between a fitted control and its neighbour.
constexpr int kGap = 2;

bool placedByLayout(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(&control) >= 0;
}

int groupTitleWidth(const QGroupBox& box) {
    if (box.title().isEmpty()) return 0;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.textAlignment = box.alignment();
    option.lineWidth = 1;
    // The style places the title from the box's left edge: the box must
    // reach past the title's right end and keep the frame's corner.
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int text = box.fontMetrics().horizontalAdvance(withoutMnemonic(box.title()));
    return std::max(label.left(), 0) + text + std::max(label.left(), 4);
}

// The horizontal limits that `control` may take: its container's inner width
// less the controls beside it on its row. A control that starts inside it
// (a box placed over a label's end) is a neighbour too; one that covers it
// from its left edge on is stacked with it on purpose and does not count.
std::pair<int, int> room(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    const QRect at = control.geometry();
    const QRect inner = parent->contentsRect();
    int left = std::min(inner.left(), at.left());
    int right = std::max(inner.right() + 1, at.right() + 1);
    for (const QObject* o : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(o);
        if (!other || other == &control || other->isWindow()) continue;
        const QRect g = other->geometry();
        // On the same row: they share at least half the height of the lower one.
        const int shared = std::min(g.bottom(), at.bottom()) - std::max(g.top(), at.top()) + 1;
        if (shared * 2 < std::min(g.height(), at.height())) continue;
        if (g.left() > at.left())
            right = std::min(right, g.left() - kGap);
        else if (g.right() < at.right())
            left = std::max(left, g.right() + 1 + kGap);
    }
    return {left, right};
}

Qt::Alignment growth(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return box->alignment() & Qt::AlignHorizontal_Mask;
    return Qt::AlignLeft;
}

// Gives `control` at least `need` pixels of its row that no neighbour covers:
// first what it has, then the free room on the side its text is aligned to
// grow from, then the other side.
void fit(QWidget& control, int need) {
    QRect r = control.geometry();
    // A group box holds other controls: it only ever grows.
    if (qobject_cast<QGroupBox*>(&control) && r.width() >= need) return;
    const auto [left, right] = room(control);
    const Qt::Alignment align = growth(control);
    const bool fromLeft = !(align & (Qt::AlignHCenter | Qt::AlignRight));
    const bool fromRight = align & Qt::AlignRight;
    const int textLeft = fromRight ? r.right() + 1 - need : r.left();
    const int textRight = fromLeft ? r.left() + need : r.right() + 1;
    if (r.width() >= need && textLeft >= left && textRight <= right) return;
    r.setLeft(std::max(r.left(), left));
    r.setRight(std::min(r.right(), right - 1));
    int missing = need - r.width();
    if (missing <= 0) {
        control.setGeometry(r);
        return;
    }
    auto growRight = [&](int by) {
        const int step = std::clamp(by, 0, right - (r.right() + 1));
        r.setRight(r.right() + step);
        missing -= step;
    };
    auto growLeft = [&](int by) {
        const int step = std::clamp(by, 0, r.left() - left);
        r.setLeft(r.left() - step);
        missing -= step;
    };
    if (align & Qt::AlignHCenter) {
        growLeft(missing / 2);
        growRight(missing);
        growLeft(missing);
    } else if (align & Qt::AlignRight) {
        growLeft(missing);
        growRight(missing);
    } else {
        growRight(missing);
        growLeft(missing);
    }
    control.setGeometry(r);
}

} // namespace

QString withoutMnemonic(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

int textWidthNeeded(const QWidget& control) {
    if (placedByLayout(control)) return 0;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap() || label->text().isEmpty()) return 0;
        return label->sizeHint().width();
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return static_cast<const QAbstractButton&>(control).text().isEmpty()
                   ? 0
                   : control.sizeHint().width();
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) return groupTitleWidth(*box);
    return 0;
}

void fitTextToWidth(QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow()) continue;
        if (const int need = textWidthNeeded(*control)) fit(*control, need);
    }
}

} // namespace vorn::platform
