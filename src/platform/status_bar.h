#pragma once
// A status bar of panels, as the document windows show it: text panels that
// callers write, and automatic panels for Num Lock, Caps Lock, the date and
// the time. Panels are numbered from 1; each has a bevel.

#include <QFrame>
#include <QList>

class QLabel;
class QHBoxLayout;
class QTimer;

namespace vorn::platform {

class StatusBar : public QFrame {
    Q_OBJECT
public:
    enum class Style { Text, NumLock, CapsLock, Date, Time };
    enum class Bevel { None, Inset, Raised };
    enum class Size { Fixed, Spring, Contents };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the right end; returns its number.
    int addPanel(Style style, Size size = Size::Contents, int minWidthPx = 0);
    int panelCount() const { return int(panels_.size()); }

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    Bevel panelBevel(int panel) const;
    void setPanelBevel(int panel, Bevel bevel);
    Style panelStyle(int panel) const;
    // The label that shows a panel (for looks and tests).
    QLabel* panelLabel(int panel) const;

    // Refreshes the automatic panels: the date and time from the clock seam,
    // the lock keys from the last key event seen. Called by a timer and
    // callable by tests.
    void Timer_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        Style style;
        Bevel bevel;
        QLabel* label;
    };
    Panel* panel(int number);
    const Panel* panel(int number) const;
    void applyBevel(Panel& p);
    QList<Panel> panels_;
    QHBoxLayout* layout_;
    QTimer* clock_;
    bool numLock_ = false;
    bool capsLock_ = false;
};

} // namespace vorn::platform
