/*
 * Tests the scripted UI and the dialogs behind it. ScriptedUi queues answers that msgBox and
 * CommonDialog consume in order, and it fails the test on a box nobody expected or an answer left
 * unused. CommonDialog's setup, its translation of filter strings and its file, font and print
 * dialogs are also tested, along with SingleForm's one-instance lifecycle. Tests of real boxes
 * queue a zero-delay timer before the blocking call; it fires inside the modal loop, reads the
 * active modal widget and closes it so the call returns.
 */
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/ui.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest-spi.h>
#include <optional>

using namespace vorn::platform;
using vorn::test::ScriptedUi;

TEST(UiScript, AnswersMessageBoxesInOrderAndRecordsThem) {
    ScriptedUi ui;
    ui.expect(UiAnswer::msgBox(vbYes, "Save")).expect(UiAnswer::msgBox(vbCancel));
    EXPECT_EQ(msgBox("Save changes?", vbYesNoCancel), vbYes);
    EXPECT_EQ(msgBox("Second", vbOKCancel), vbCancel);
    // texts() records each box's prompt in the order the boxes were shown.
    EXPECT_EQ(ui.texts(), QStringList({"Save changes?", "Second"}));
}

TEST(UiScript, UnexpectedBoxAndUnusedAnswerFail) {
    // EXPECT_NONFATAL_FAILURE captures the failure raised inside the block; it must mention the
    // unexpected box's text.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            msgBox("nobody expected this");
        },
        "nobody expected this");
    // The answer is still queued when the ScriptedUi goes out of scope at the block's end, which
    // raises a failure saying it was never used.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.expect(UiAnswer::msgBox(vbOK));
        },
        "never used");
}

TEST(UiScript, FileDialogCancelIsDistinctFromAChoice) {
    ScriptedUi ui;
    CommonDialog d;
    d.FileName = "/old/a.vnt";
    // The cancel comes first: ShowOpen returns false and leaves FileName alone. The second answer
    // sets FileName, and FileTitle becomes its last path part.
    ui.expect(UiAnswer::cancelled(UiKind::OpenFile)).expect(UiAnswer::openFile("/tmp/x/b.vnt"));
    EXPECT_FALSE(d.ShowOpen());
    EXPECT_EQ(d.FileName, "/old/a.vnt");
    EXPECT_TRUE(d.ShowOpen());
    EXPECT_EQ(d.FileName, "/tmp/x/b.vnt");
    EXPECT_EQ(d.FileTitle, "b.vnt");
}

// One call replaces everything a previous use left, the name only when asked.
TEST(CommonDialog, SetUpReplacesWhatTheLastUseLeft) {
    CommonDialog d;
    d.FileName = "/old/a.vnt";
    d.setUp({.title = "Save",
             .filter = "A (*.a)|*.a|B|*.b|",
             .filterIndex = 2,
             .folder = "/f/",
             .flags = cdlOFNOverwritePrompt});
    d.CancelError = false;
    // This call gives no filterIndex, so the index drops back from 2 to 1. CancelError, set false
    // in between, comes back true. FileName is kept because clearName is not given.
    d.setUp({.title = "Open", .filter = "C|*.c|", .folder = "/g/", .flags = cdlOFNFileMustExist});
    EXPECT_EQ(d.DialogTitle, "Open");
    EXPECT_EQ(d.Filter, "C|*.c|");
    EXPECT_EQ(d.FilterIndex, 1);
    EXPECT_EQ(d.InitDir, "/g/");
    EXPECT_EQ(d.Flags, cdlOFNFileMustExist);
    EXPECT_TRUE(d.CancelError);
    EXPECT_EQ(d.FileName, "/old/a.vnt");
    // clearName empties FileName, and giving no flags resets Flags to 0.
    d.setUp({.title = "Save", .clearName = true});
    EXPECT_EQ(d.FileName, "");
    EXPECT_EQ(d.Flags, 0);
    // The colour, font and print dialogs keep their title and file fields.
    d.setUpFlags(cdlCCFullOpen);
    EXPECT_EQ(d.DialogTitle, "Save");
    EXPECT_EQ(d.Flags, int(cdlCCFullOpen));
}

// The file list shows every file's name, size, type and date whole.
TEST(CommonDialog, FileListShowsItsColumnsWhole) {
    QTemporaryDir dir;
    QFile file(dir.path() + "/notes.vnt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dialog(nullptr, "Open", dir.path());
    // Without the native dialog, the Qt widget tree with its QFileSystemModel and "treeView"
    // exists for findChild.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    CommonDialog::sizeToColumns(dialog);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    // The model loads the folder asynchronously. The test waits up to two seconds for it, then
    // processes events so the view takes the rows and resizes its columns.
    loaded.wait(2000);
    QCoreApplication::processEvents();
    auto* list = dialog.findChild<QTreeView*>("treeView");
    ASSERT_TRUE(list);
    const QHeaderView* head = list->header();
    const QModelIndex row = list->model()->index(0, 0, list->rootIndex());
    ASSERT_TRUE(row.isValid());
    // Each of the four columns must end inside the viewport and be at least as wide as the file
    // row's text in it.
    for (int column = 0; column < 4; ++column) {
        const int right = head->sectionViewportPosition(column) + head->sectionSize(column);
        EXPECT_LE(right, list->viewport()->width()) << column;
        const QString text = row.siblingAtColumn(column).data().toString();
        EXPECT_GE(head->sectionSize(column), list->fontMetrics().horizontalAdvance(text)) << column;
    }
}

TEST(CommonDialog, FilterStringsBecomeQtFilters) {
    // A description and a pattern are paired on '|' and the trailing empty field is dropped. The
    // pattern is appended in parentheses even when the description already shows one.
    EXPECT_EQ(CommonDialog::qtFilters("Text (*.txt)|*.txt|"), QStringList{"Text (*.txt) (*.txt)"});
    // Patterns separated by ';' become space-separated, and a missing last '|' changes nothing.
    EXPECT_EQ(CommonDialog::qtFilters("VORN Text|*.vnt|Pictures|*.bmp;*.gif"),
              QStringList({"VORN Text (*.vnt)", "Pictures (*.bmp *.gif)"}));
    // "*.*" becomes "*" wherever it stands, so "*.a;*.*;b.*" gives "*.a * b.*".
    EXPECT_EQ(CommonDialog::qtFilters("All files (*.*)|*.*|Some|*.a;*.*;b.*|"),
              QStringList({"All files (*.*) (*)", "Some (*.a * b.*)"}));
    // folderOf drops the trailing slash and gives "" for a bare name.
    EXPECT_EQ(folderOf("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(folderOf("c.txt"), "");
}

TEST(CommonDialog, AllFilesFilterShowsNamesWithoutADot) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The last argument is the 1-based filter to select, so 1 picks "All files".
    CommonDialog::setUpFilters(dialog, "All files (*.*)|*.*|VORN Text Format (*.vnt)|*.vnt|", 1);
    // The user sees the descriptions as given.
    auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "All files (*.*)");
    EXPECT_EQ(combo->itemText(1), "VORN Text Format (*.vnt)");
    // The patterns the dialog lists files by take a name without a dot.
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The combo still shows "*.*", but the model's filter must match a name with no dot.
    EXPECT_TRUE(QDir::match(model->nameFilters(), "notes"))
        << model->nameFilters().join(' ').toStdString();
    EXPECT_TRUE(QDir::match(model->nameFilters(), "notes.vnt"));
    const QString filter = "All files (*.*)|*.*|VORN Text Format (*.vnt)|*.vnt|";
    // chosenFilter reports the selected entry with the same 1-based numbering that setUpFilters
    // takes.
    EXPECT_EQ(CommonDialog::chosenFilter(dialog, filter), 1);
    CommonDialog::setUpFilters(dialog, filter, 2);
    EXPECT_EQ(combo->currentText(), "VORN Text Format (*.vnt)");
    EXPECT_EQ(model->nameFilters(), QStringList{"*.vnt"});
    EXPECT_EQ(CommonDialog::chosenFilter(dialog, filter), 2);
}

namespace {
class CountingForm : public SingleForm<CountingForm> {
public:
    // Static counters shared by every instance; the test resets them because they persist between
    // tests in one process.
    static inline int loads = 0;
    static inline int cancelNext = 0;
    void Form_Load() override { ++loads; }
    // A nonzero cancel refuses the unload.
    void Form_Unload(int& cancel) override { cancel = cancelNext; }
};
} // namespace

TEST(Form, OneInstanceLoadedOnceAndUnloadCanBeCancelled) {
    CountingForm::loads = 0;
    // instance() creates and loads the form on its first call only, so the second call returns the
    // same object and loads stays 1.
    CountingForm& a = CountingForm::instance();
    CountingForm& b = CountingForm::instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(CountingForm::loads, 1);
    EXPECT_TRUE(Form::loadedForms().contains(&a));

    CountingForm::cancelNext = 1;
    // unload returns false when Form_Unload set cancel, and the form stays loaded.
    EXPECT_FALSE(a.unload());
    EXPECT_TRUE(CountingForm::isLoaded());

    CountingForm::cancelNext = 0;
    // The QPointer goes null when the form object is deleted, not merely unloaded.
    QPointer<CountingForm> gone(&a);
    EXPECT_TRUE(a.unload());
    EXPECT_FALSE(CountingForm::isLoaded());
    EXPECT_FALSE(Form::loadedForms().contains(gone.data()));
    // Running the pending deferred deletes shows that a successful unload also destroys the
    // object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // After an unload, instance() builds and loads a fresh form, so loads reaches 2. The final
    // unload leaves nothing loaded for later tests.
    CountingForm::instance();
    EXPECT_EQ(CountingForm::loads, 2);
    CountingForm::instance().unload();
}

TEST(UiServices, RealMessageAndInputBoxesShowOutsideTextAsPlainText) {
    // No script: the real boxes open; a timer reads and closes them.
    ASSERT_FALSE(UiScript::active());
    // The markup in the name must reach the user verbatim rather than being rendered.
    const QString name = "<h1>BIG.vnt</h1><img src=\"/etc/passwd\">";
    Qt::TextFormat seen = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT here only leaves the lambda, so the box stays open; the later checks on
        // seen and shown still fail.
        ASSERT_NE(box, nullptr);
        seen = box->textFormat();
        shown = box->text();
        box->done(0);
    });
    msgBox("Cannot open " + name, vbOKOnly);
    EXPECT_EQ(seen, Qt::PlainText);
    EXPECT_EQ(shown, "Cannot open " + name);

    QList<Qt::TextFormat> labels;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (QLabel* l : dialog->findChildren<QLabel*>())
            labels << l->textFormat();
        dialog->close();
    });
    // Closing the input dialog without accepting gives an empty optional. Every label it showed
    // must be plain text.
    EXPECT_FALSE(inputBox("Name for " + name).has_value());
    ASSERT_FALSE(labels.isEmpty());
    for (Qt::TextFormat f : labels)
        EXPECT_EQ(f, Qt::PlainText);
}

TEST(MsgBox, ShowsItsTextAsPlainTextNeverAsMarkup) {
    // A real box, closed from the event loop once it shows.
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        format = box->textFormat();
        shown = box->text();
        box->done(QMessageBox::Ok);
    });
    const QString text = QStringLiteral("The file <b>x</b>.pdf could not be saved.");
    msgBox(text, vbOKOnly);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

// The window manager centres the title between the bar's icon and its three
// buttons; a box narrower than that has its title cut.
TEST(MsgBox, IsWideEnoughForItsWholeTitleAtEveryFontSize) {
    ASSERT_FALSE(UiScript::active());
    for (const double points : {0.0, 11.0})
        for (const QString& title : {QStringLiteral("New document"),
                                     QStringLiteral("A title much longer than the message")}) {
            SCOPED_TRACE(title.toStdString() + " at " + std::to_string(points));
            // AppFont is held in an optional so a size of 0 keeps the default font and an 11-point
            // font lasts only for this pass.
            std::optional<vorn::test::AppFont> font;
            if (points > 0) font.emplace(QStringLiteral("DejaVu Sans"), points);
            int width = 0;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                width = box->width();
                // Clicking Cancel closes the box, so msgBox returns vbCancel.
                box->button(QMessageBox::Cancel)->click();
            });
            EXPECT_EQ(msgBox("Exit document ?", vbOKCancel | vbExclamation, title), vbCancel);
            QFont bold = QApplication::font();
            bold.setBold(true);
            const QFontMetrics m(bold);
            // The box must fit the bold title plus four line heights on each side. For example,
            // with a line height of 14, that is 112 pixels beyond the title's advance.
            EXPECT_GE(width, m.horizontalAdvance(title) + 2 * 4 * m.height());
        }
}

// The font dialog grows with the user's font as the file dialogs do: each of
// its three lists shows several rows, and the dialog stays on the screen.
TEST(CommonDialog, FontDialogListsShowSeveralRowsAtEveryFontSize) {
    ASSERT_FALSE(UiScript::active());
    for (const double points : {9.0, 11.0, 14.0}) {
        SCOPED_TRACE(points);
        vorn::test::AppFont font(QStringLiteral("DejaVu Sans"), points);
        QList<int> rows;
        QRect shown;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            title = dialog->windowTitle();
            shown = dialog->frameGeometry();
            for (const QListView* list : dialog->findChildren<QListView*>())
                if (list->isVisible() && list->model()->rowCount() > 0)
                    rows << list->viewport()->height() / list->sizeHintForRow(0);
            dialog->reject();
        });
        CommonDialog d;
        d.DialogTitle = QStringLiteral("Font");
        d.Font.name = QStringLiteral("DejaVu Sans");
        d.Font.size = 12;
        // The dialog was rejected, so ShowFont returns false.
        EXPECT_FALSE(d.ShowFont());
        EXPECT_EQ(title, "Font");
        ASSERT_EQ(rows.size(), 3);
        for (const int r : rows)
            EXPECT_GE(r, 7);
        // frameGeometry includes the window frame, so the whole window must lie within the
        // screen's available area.
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(shown));
    }
}

TEST(CommonDialog, RealPrintDialogIsTitledPrintOpensInTheOrientationAskedAndOffersNoPageRange) {
    ASSERT_FALSE(UiScript::active());
    CommonDialog d;
    // A title left by a file dialog must not carry over; the print dialog is titled "Print".
    d.DialogTitle = "Save As"; // a file dialog's, left behind
    d.printer().setPageOrientation(QPageLayout::Portrait);
    d.Flags = cdlPDReturnDC | cdlPDNoPageNums;
    // With Orientation 2 the dialog opens in landscape while the printer itself stays portrait, as
    // the last check confirms after the cancel.
    d.Orientation = 2;
    QPageLayout::Orientation shownWith = QPageLayout::Portrait;
    QStringList offered, hidden;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownWith = dialog->printer()->pageLayout().orientation();
        title = dialog->windowTitle();
        // Each radio button's object name is sorted by whether cdlPDNoPageNums hid it.
        for (QAbstractButton* b : dialog->findChildren<QRadioButton*>())
            (b->isHidden() ? hidden : offered) << b->objectName();
        dialog->reject();
    });
    EXPECT_FALSE(d.ShowPrinter());
    EXPECT_EQ(shownWith, QPageLayout::Landscape);
    EXPECT_EQ(title, "Print");
    // The whole document always prints: the range choices are gone, the rest stays.
    EXPECT_TRUE(hidden.contains("printRange"));
    EXPECT_TRUE(hidden.contains("pagesRadioButton"));
    EXPECT_TRUE(offered.contains("printAll"));
    // Cancel leaves the printer as it was.
    EXPECT_EQ(d.printer().pageLayout().orientation(), QPageLayout::Portrait);
}
