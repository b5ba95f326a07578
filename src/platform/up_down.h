#pragma once
// The up-down control: two arrow buttons that step a whole-number value
// between its bounds. It has no text of its own; the dialog keeps a box
// beside it in step through change(), raised whenever the value changes, by
// an arrow or by setValue.

#include <QWidget>

class QLabel;
class QToolButton;

namespace vorn::platform {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Clamped to the bounds; raises change() only when the value changes.
    void setValue(int value);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void setRange(int min, int max);
    int Increment() const { return increment_; }
    void setIncrement(int step) { increment_ = step; }

    // Names the box the up-down keeps in step and its arrows for a screen
    // reader after the caption shown before them, without its "&" and its
    // colon: "Width:" gives "Width", "Width up" and "Width down". The caption
    // stands beside the box, not as its buddy.
    void nameAfter(const QLabel& caption, QWidget& box);

    // The arrows, as a click on them does.
    void stepUp() { setValue(value_ + increment_); }
    void stepDown() { setValue(value_ - increment_); }

signals:
    void change();

private:
    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
};

} // namespace vorn::platform
