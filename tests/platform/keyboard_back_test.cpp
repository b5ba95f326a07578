// A box or dialog over the main window gives the keyboard back, on the
// control that had it, to the tool window or dialog it was opened from.
#include "platform/keyboard_back.h"
#include "platform/ui.h"
#include "platform/ui_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace vorn::platform;

namespace {

class KeyboardBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(UiScript::active());
        before_ = dialogParent();
        main_ = std::make_unique<QWidget>();
        auto* mainLayout = new QVBoxLayout(main_.get());
        document_ = new QLineEdit(main_.get());
        mainLayout->addWidget(document_);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        setDialogParent(main_.get());
        tool_ = new QWidget(main_.get(), Qt::Tool);
        auto* layout = new QVBoxLayout(tool_);
        first_ = new QLineEdit(tool_);
        title_ = new QLineEdit(tool_);
        layout->addWidget(first_);
        layout->addWidget(title_);
        tool_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool_));
        tool_->activateWindow();
        title_->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool_));
        ASSERT_EQ(QApplication::focusWidget(), title_);
    }
    void TearDown() override {
        setDialogParent(before_);
        main_.reset();
    }

    // A real message box, closed with OK once it shows, after `meanwhile`
    // ran in it.
    static void showBox(const std::function<void()>& meanwhile = {}) {
        QTimer::singleShot(0, [meanwhile] {
            const QPointer<QMessageBox> box =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (meanwhile) meanwhile();
            if (box) box->done(QMessageBox::Ok);
        });
        msgBox(QStringLiteral("A symbol title cannot begin with a double quote."), vbExclamation);
        QCoreApplication::processEvents();
    }

    QPointer<QWidget> before_;
    std::unique_ptr<QWidget> main_;
    QLineEdit* document_ = nullptr;
    QPointer<QWidget> tool_;
    QPointer<QLineEdit> first_;
    QPointer<QLineEdit> title_;
};

TEST_F(KeyboardBackTest, AMessageGivesTheKeyboardBackToTheControlItCameFrom) {
    // Shown over the window it came from, whatever the boxes' parent is.
    QPointer<QWidget> over;
    showBox([&over] { over = QApplication::activeModalWidget()->parentWidget(); });
    EXPECT_EQ(over, tool_);
    EXPECT_EQ(QApplication::activeWindow(), tool_.data());
    EXPECT_EQ(QApplication::focusWidget(), title_.data());
    // So does an input box.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    EXPECT_FALSE(inputBox(QStringLiteral("Title")).has_value());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), tool_.data());
    EXPECT_EQ(QApplication::focusWidget(), title_.data());
}

// The control gone meanwhile: its window still gets the keyboard back; the
// window gone or hidden: nothing is forced on the rest.
TEST_F(KeyboardBackTest, WhatWentAwayDuringTheBoxIsLeftAlone) {
    showBox([this] { delete title_; });
    EXPECT_EQ(QApplication::activeWindow(), tool_.data());

    showBox([this] { tool_->hide(); });
    EXPECT_FALSE(tool_->isVisible());

    tool_->show();
    tool_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool_));
    // The box over it goes with it.
    showBox([this] { delete tool_; });
    EXPECT_FALSE(tool_);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace
