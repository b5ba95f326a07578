#include "platform/strip_toolbar.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

using vorn::platform::StripToolBar;

namespace {

// A main window, as the toolbars' styles draw their panel only there, with
// one toolbar of a few buttons across a width that no strip divides.
template <class ToolBar> std::unique_ptr<QMainWindow> windowWithToolbar(QToolBar** bar) {
    auto window = std::make_unique<QMainWindow>();
    auto* tb = new ToolBar(QStringLiteral("Toolbar1"), window.get());
    tb->setMovable(false);
    tb->setIconSize(QSize(16, 16));
    for (const char* text : {"New", "Open", "Save"})
        tb->addAction(QString::fromLatin1(text));
    tb->addSeparator();
    tb->addAction(QStringLiteral("Help"));
    window->addToolBar(Qt::TopToolBarArea, tb);
    window->setCentralWidget(new QLabel(QStringLiteral("area")));
    window->resize(803, 200);
    window->show();
    *bar = tb;
    return window;
}

} // namespace

TEST(StripToolBar, PanelHasThePixelsOfTheStylesOwn) {
    QToolBar* plain = nullptr;
    QToolBar* strips = nullptr;
    auto a = windowWithToolbar<QToolBar>(&plain);
    auto b = windowWithToolbar<StripToolBar>(&strips);
    ASSERT_EQ(plain->size(), strips->size());
    ASSERT_GT(strips->width(), 800);
    // The whole bar, and a part that begins and ends inside a strip.
    EXPECT_EQ(plain->grab().toImage(), strips->grab().toImage());
    const QRect part(7, 0, 90, plain->height());
    EXPECT_EQ(plain->grab(part).toImage(), strips->grab(part).toImage());
}
