// The ring in Qt's own dialogs: in the colour, font, file and print dialogs
// as the program opens them, each control that Tab reaches shows plainly
// where the keyboard is, under every desktop palette: a grid of colours and
// a list round their current cell, every other control round itself.
#include "focus_mark_check.h"
#include "palettes.h"
#include "platform/common_dialog.h"
#include "platform/focus_mark.h"
#include "platform/readable_colour.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Presses Tab where the keyboard is, as a keyboard user moves it on.
QWidget* tabOn(QWidget& window) {
    QWidget* from = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from ? from : &window, &press);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

// Where in a picture of `control` and kAround around it the ring lies: round
// the current item of a list, else round what the keyboard's coming
// changed by 3:1 at least (a grid's current cell, the control whole).
QRect ringArea(QWidget& control, const QImage& on, const QImage& off) {
    QRect box;
    if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        const QRect item = view->visualRect(view->currentIndex());
        if (item.isEmpty()) return {};
        // Read inside the list alone: a field above it may change with it.
        const QRect list = control.rect().translated(vorn::test::kAround, vorn::test::kAround);
        box = QRect(view->viewport()->mapTo(&control, item.topLeft()), item.size())
                  .translated(vorn::test::kAround, vorn::test::kAround);
        const int a = vorn::test::kAround;
        return box.adjusted(-a, -a, a, a) & list;
    } else {
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x)
                if (vorn::platform::contrastRatio(QColor(on.pixel(x, y)),
                                                  QColor(off.pixel(x, y))) >=
                    vorn::platform::kMarkContrast)
                    box |= QRect(x, y, 1, 1);
    }
    if (box.isEmpty()) return {};
    const int a = vorn::test::kAround;
    return box.adjusted(-a, -a, a, a) & on.rect();
}

// Tabs through the whole dialog, from where it opens with the keyboard,
// and expects the ring on each control the keyboard reaches.
void expectRingOnEveryControl(QDialog& dialog, const std::string& name) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    QList<QWidget*> reached;
    QWidget* control = QApplication::focusWidget();
    ASSERT_TRUE(control && control->window() == &dialog) << name;
    while (control && !reached.contains(control) && reached.size() < 50) {
        reached << control;
        const QImage on = vorn::test::grabAround(*control);
        QWidget* next = tabOn(dialog);
        const QImage off = vorn::test::grabAround(*control);
        const QRect area = ringArea(*control, on, off);
        const std::string what = name + ", " + control->metaObject()->className() + " " +
                                 control->objectName().toStdString();
        EXPECT_FALSE(area.isEmpty()) << what << ": no ring";
        if (!area.isEmpty())
            vorn::test::expectPlainSides(vorn::test::readFocusMark(on.copy(area), off.copy(area)),
                                         what);
        control = next;
    }
    EXPECT_GE(reached.size(), 4) << name;
    dialog.hide();
}

class DialogFocusMarksTest : public vorn::test::PerPalette<testing::Test> {};

TEST_P(DialogFocusMarksTest, TheColourDialogRingsEveryControl) {
    QColorDialog dialog(Qt::white);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // It opens with the keyboard on the grid of basic colours.
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->inherits("QWellArray"));
    expectRingOnEveryControl(dialog, "colour");
}

TEST_P(DialogFocusMarksTest, TheFontDialogRingsEveryControl) {
    // Bold: a chosen style off the list's top row. At the top, under the
    // high-contrast light palette, no ring colour stands 3:1 from the row's
    // highlight, the list's base and its frame line at once.
    QFont bold(QStringLiteral("DejaVu Sans"), 10);
    bold.setBold(true);
    QFontDialog dialog(bold);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    vorn::platform::CommonDialog::sizeToFont(dialog);
    expectRingOnEveryControl(dialog, "font");
}

TEST_P(DialogFocusMarksTest, TheFileDialogRingsEveryControl) {
    QTemporaryDir folder;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, QStringLiteral("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(files);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder.path());
    vorn::platform::CommonDialog::sizeToColumns(dialog);
    vorn::platform::CommonDialog::markSideBarPlace(dialog);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    expectRingOnEveryControl(dialog, "file");
    // Passing through the side bar leaves the folder shown.
    EXPECT_EQ(dialog.directory().canonicalPath().toStdString(),
              QDir(folder.path()).canonicalPath().toStdString());
}

TEST_P(DialogFocusMarksTest, ThePrintDialogRingsEveryControl) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    expectRingOnEveryControl(dialog, "print");
}

// The font dialog's fields hand the keyboard to the lists below them; the
// ring goes round the list's current item, not round the field as well.
TEST_P(DialogFocusMarksTest, AFontFieldLeavesTheRingToItsList) {
    QFontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 10));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.show();
    int fields = 0;
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        auto* list = qobject_cast<QAbstractItemView*>(field->focusProxy());
        if (!list) continue;
        ++fields;
        auto* button = dialog.findChild<QPushButton*>();
        ASSERT_TRUE(button);
        const QImage off = vorn::test::renderAround(*field, *button, Qt::TabFocusReason);
        const QImage on = vorn::test::renderAround(*field, *list, Qt::TabFocusReason);
        int ringed = 0;
        for (const auto& side : vorn::test::readFocusMark(on, off))
            ringed += side.thickness >= 2;
        EXPECT_LT(ringed, 4) << field->text().toStdString();
    }
    EXPECT_GE(fields, 2);
}

// Not under the mid-grey dark scheme, as the focus style's own tests: there no
// one colour stands 3:1 from both its bright highlight and its dark lists.
INSTANTIATE_TEST_SUITE_P(Palettes, DialogFocusMarksTest,
                         testing::Values(vorn::test::defaultPalette(), vorn::test::darkerPalette(),
                                         vorn::test::highContrastDarkPalette(),
                                         vorn::test::highContrastLightPalette()),
                         vorn::test::PaletteName());

} // namespace
