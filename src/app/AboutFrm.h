#pragma once
// The about box: credits scrolling upwards in a small viewport and a link to
// the product's page. A click on the credits closes it. Modal by disabling
// the main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

#include <QPoint>
#include <functional>

class QLabel;
class QMimeData;
class QTimer;
namespace vorn {
class EditionPicture;
}

class AboutFrm : public vorn::platform::SingleForm<AboutFrm> {
    Q_OBJECT
public:
    AboutFrm();

    // The product's page, opened by the link and dragged as its text.
    static const QString kHomePage;
    static const QString kCredits;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Timer1_Timer();
    void Text1_Click();
    // Mouse events of the link, in the label's pixels.
    void Label1_MouseMove(Qt::MouseButtons buttons, QPoint pos);
    void Label1_MouseDown(Qt::MouseButton button, QPoint pos);
    void Label1_MouseUp(Qt::MouseButton button, QPoint pos);
    void Label1_OLEStartDrag(QMimeData& data, Qt::DropActions& allowed);
    void Label1_OLECompleteDrag();
    // The link pressed by the keyboard or a screen reader: opens the page.
    void Label1_Press();

    // Where the credits stand, in twips from the viewport's top.
    int creditsTop() const { return textTop_; }
    bool hot() const { return hot_; }
    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }

    // Tests take the drag here instead of running the platform's drag loop.
    using DragHook = std::function<void(const QMimeData&, Qt::DropActions)>;
    static void setDragHook(DragHook hook);

    QLabel* Picture1; // the credits' viewport
    QLabel* Text1;
    QLabel* Label1;
    vorn::EditionPicture* Image1;
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenHomePage();
    void SetLinkLook(bool hot, bool pressed, bool dragging);
    void placeCredits();
    void startDrag();

    int textTop_ = 0;
    bool hot_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
};

inline void MostrarAboutFrm() {
    vorn::Mostrar<AboutFrm>();
}
