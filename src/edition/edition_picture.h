#pragma once
// The small pictures of the two editions shown by the start and open-as
// dialogs: a page of text, and a page holding a picture. Clicks are signals
// so the dialogs can choose an edition by them. A dialog that lets the
// keyboard reach a picture (a focus policy) gets Space as a click and Enter
// as a double-click; the picture shows a focus mark.

#include <QWidget>

namespace vorn {

enum class Edition { Textual = 1, Graphical = 2 };

class EditionPicture : public QWidget {
    Q_OBJECT
public:
    explicit EditionPicture(Edition edition, QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Edition edition_;
};

} // namespace vorn
