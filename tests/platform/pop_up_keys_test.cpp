// A pop-up menu opened by the Menu key or Shift+F10 opens as a menu bar
// opens a menu by its letter: its first enabled item highlighted and focused
// for a screen reader (Qt tells the clients of it as it highlights it, where
// a client listens), so that Down and Return act in the menu at once.
#include "platform/pop_up_keys.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace vorn::platform;

namespace {

class PopUpKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        box_ = new QLineEdit(window_.get());
        menu_ = new QMenu(window_.get());
        QAction* off = menu_->addAction(QStringLiteral("&Undo"));
        off->setEnabled(false);
        menu_->addSeparator();
        first_ = menu_->addAction(QStringLiteral("Cu&t"));
        second_ = menu_->addAction(QStringLiteral("&Copy"));
        QObject::connect(second_, &QAction::triggered, [this] { ++copies_; });
        window_->show();
    }
    void TearDown() override {
        if (QWidget* popUp = QApplication::activePopupWidget()) popUp->close();
        window_.reset();
    }

    // The item highlighted, and the one a screen reader finds focused,
    // while the menu showed after the key; then Down and Return in it.
    struct Seen {
        QAction* active = nullptr;
        QAction* focused = nullptr;
    };
    Seen pressInMenu(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        Seen seen;
        auto look = [this, &seen] {
            if (QApplication::activePopupWidget() != menu_) return;
            seen.active = menu_->activeAction();
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu_);
            for (int i = 0; node && i < node->childCount(); ++i)
                if (node->child(i)->state().focused) seen.focused = menu_->actions().value(i);
            QTest::keyClick(menu_, Qt::Key_Down);
            QTest::keyClick(menu_, Qt::Key_Return);
        };
        // A menu run by exec() is looked at from its own event loop.
        QTimer inLoop;
        inLoop.setSingleShot(true);
        QObject::connect(&inLoop, &QTimer::timeout, look);
        inLoop.start(0);
        QTest::keyClick(box_, key, modifiers);
        if (QApplication::activePopupWidget() == menu_) look();
        QCoreApplication::processEvents();
        return seen;
    }

    std::unique_ptr<QWidget> window_;
    QLineEdit* box_ = nullptr;
    QPointer<QMenu> menu_;
    QAction* first_ = nullptr;
    QAction* second_ = nullptr;
    int copies_ = 0;
};

TEST_F(PopUpKeysTest, TheKeysOpenTheMenuOnItsFirstEnabledItemFocusedForAScreenReader) {
    struct Case {
        const char* opening;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool exec;
    };
    const Case cases[] = {
        {"popup", Qt::Key_Menu, Qt::NoModifier, false},
        {"popup", Qt::Key_F10, Qt::ShiftModifier, false},
        {"exec", Qt::Key_Menu, Qt::NoModifier, true},
        {"exec", Qt::Key_F10, Qt::ShiftModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opening << " by key " << c.key);
        // The latest filter of the box takes the key.
        auto* menu = menu_.data();
        openPopUpOnKeys(*box_, *menu_, [menu, exec = c.exec](const QPoint& at) {
            if (exec)
                menu->exec(at);
            else
                menu->popup(at);
        });
        copies_ = 0;
        // The key comes to the box with the keyboard, as on the desktop.
        QApplication::setActiveWindow(window_.get());
        box_->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box_);
        const Seen seen = pressInMenu(c.key, c.modifiers);
        EXPECT_EQ(seen.active, first_);
        EXPECT_EQ(seen.focused, first_);
        // Down and Return went to the menu: its second item ran.
        EXPECT_EQ(copies_, 1);
        EXPECT_FALSE(menu_->isVisible());
    }
}

} // namespace
