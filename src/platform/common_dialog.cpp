#include "platform/common_dialog.h"

#include "core/base/file_name.h"
#include "platform/fit_text.h"
#include "platform/keyboard_back.h"
#include "platform/ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeView>

#include <sys/stat.h>

namespace vorn::platform {

namespace {

// Qt's own print dialog on Linux keeps offering its page range ("Pages
// from", "Pages") when told not to; every print here takes the whole
// document, so those choices are hidden. Other platforms' dialogs hold no
// such children and are left as they are.
void hidePageRange(QPrintDialog& dialog) {
    for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
        if (auto* w = dialog.findChild<QWidget*>(QLatin1String(name))) w->hide();
    // The "to" between the two spin boxes.
    if (auto* group = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange")))
        if (auto* to = group->findChild<QLabel*>(QStringLiteral("label_3"))) to->hide();
}

// Gives Qt's file dialog's side bar a current place as the keyboard enters
// it, as every other list has: the place chosen there, else the first; the
// folder shown stays.
class SideBarPlace : public QObject {
public:
    explicit SideBarPlace(QAbstractItemView& side) : QObject(&side), side_(side) {
        side.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &side_ || event->type() != QEvent::FocusIn) return false;
        QItemSelectionModel* selection = side_.selectionModel();
        // A click makes its own place current.
        if (!selection || side_.currentIndex().isValid() ||
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            return false;
        const QModelIndexList chosen = selection->selectedIndexes();
        const QModelIndex place =
            chosen.isEmpty() ? side_.model()->index(0, 0, side_.rootIndex()) : chosen.first();
        // Quietly: the side bar goes to a place as soon as it is made current.
        const QSignalBlocker quiet(selection);
        if (place.isValid()) selection->setCurrentIndex(place, QItemSelectionModel::NoUpdate);
        return false;
    }

private:
    QAbstractItemView& side_;
};

// Qt's font dialog ties its "Font" and "Font style" captions to their lists
// and "Size" to its field, but a list reads only its own accessible name and
// the fields above the lists are tied to nothing. Each caption heads a column
// of the dialog's grid, its field and its list below it: both take the
// caption's text, as Qt translates it.
void nameFontFields(QFontDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    for (QLabel* caption : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const int at = grid->indexOf(caption);
        if (!caption->buddy() || at < 0) continue;
        const QString name = withoutMnemonic(caption->text()).trimmed();
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        for (int r = row + rows; r < grid->rowCount(); ++r) {
            QLayoutItem* item = grid->itemAtPosition(r, column);
            QWidget* below = item ? item->widget() : nullptr;
            if (!below) continue; // a spacing row
            if (!qobject_cast<QLineEdit*>(below) && !qobject_cast<QAbstractItemView*>(below)) break;
            if (below->accessibleName().isEmpty()) below->setAccessibleName(name);
        }
    }
}

// Qt's print dialog offers a button captioned "..." that browses for the
// output file, which a reader would say as marks: it says what it does.
void nameOutputFileButton(QPrintDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == QLatin1String("...") && button->accessibleName().isEmpty())
            button->setAccessibleName(QStringLiteral("Browse for the output file"));
}

// The font dialog's size in the font's average characters and lines.
constexpr int kFontDialogColumns = 72;
constexpr int kFontDialogLines = 28;

} // namespace

CommonDialog::CommonDialog() = default;
CommonDialog::~CommonDialog() = default;

QStringList CommonDialog::qtFilters(const QString& vbFilter) {
    QStringList parts = vbFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i];
        if (desc.isEmpty() && parts[i + 1].isEmpty()) continue;
        // "*.*" means every file; Qt reads it literally and would hide the
        // names that have no dot.
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == "*.*") p = "*";
        // Qt reads the patterns from the last parentheses; the dialog shows
        // only what comes before them, the description as given.
        out << desc + " (" + patterns.join(' ') + ")";
    }
    return out;
}

void CommonDialog::setUpFilters(QFileDialog& dialog, const QString& vbFilter, int index) {
    const QStringList filters = qtFilters(vbFilter);
    if (filters.isEmpty()) return;
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[std::clamp(index, 1, int(filters.size())) - 1]);
}

int CommonDialog::chosenFilter(const QFileDialog& dialog, const QString& vbFilter) {
    // The dialog names its choice in full or by the description it shows.
    const QString chosen = dialog.selectedNameFilter();
    const QStringList filters = qtFilters(vbFilter);
    for (int i = 0; i < filters.size(); ++i) {
        const QString shown = filters[i].left(filters[i].lastIndexOf('(')).simplified();
        if (filters[i] == chosen || shown == chosen) return i + 1;
    }
    return 0;
}

void CommonDialog::takePath(const QString& path) {
    FileName = path;
    FileTitle = fileTitleOf(path);
}

void CommonDialog::sizeToColumns(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    // The side bar, a name of 40 characters and the size, type and date
    // columns; the height shows about 20 files.
    const QFontMetrics fm = dialog.fontMetrics();
    QSize size(fm.horizontalAdvance(QLatin1Char('x')) * 130, fm.height() * 32);
    const QScreen* screen = dialog.screen();
    if (screen) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    // The size, type and date take the room their texts need, the name the rest.
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* head = files->header();
        head->setStretchLastSection(false);
        head->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < head->count(); ++column)
            head->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        split->setSizes({fm.horizontalAdvance(QLatin1Char('x')) * 22, size.width()});
}

void CommonDialog::markSideBarPlace(QFileDialog& dialog) {
    if (auto* side = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar")))
        new SideBarPlace(*side);
}

void CommonDialog::sizeToFont(QFontDialog& dialog) {
    // Room for a long family name in the first list and about ten rows in
    // each of the three lists, whatever the user's font.
    const QFontMetrics fm = dialog.fontMetrics();
    QSize size = QSize(fm.horizontalAdvance(QLatin1Char('x')) * kFontDialogColumns,
                       fm.height() * kFontDialogLines)
                     .expandedTo(dialog.minimumSizeHint());
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
}

QString replaceQuestion(const QString& path) {
    const QByteArray name = vorn::encodeFileName(path);
    struct stat named {};
    struct stat reached {};
    if (::lstat(name.constData(), &named) != 0) return {};
    if (S_ISLNK(named.st_mode) && ::stat(name.constData(), &reached) != 0) {
        // A link to nothing: the save makes the file it names.
    } else if (!S_ISREG(S_ISLNK(named.st_mode) ? reached.st_mode : named.st_mode)) {
        return {};
    }
    return QStringLiteral("\"%1\" already exists.\r\nDo you want to replace it?")
        .arg(fileTitleOf(path));
}

bool CommonDialog::showFile(bool save) {
    UiKind kind = save ? UiKind::SaveFile : UiKind::OpenFile;
    if (UiScript::active()) {
        QString desc = DialogTitle + " | " + Filter + " | " + InitDir;
        auto a = UiScript::take(kind, desc);
        if (!a || a->cancel) return false;
        takePath(a->text);
        if (a->filterIndex > 0) FilterIndex = a->filterIndex;
        return true;
    }
    // Over the window the keyboard came from, as a message box is: the
    // window manager gives the keyboard back to the dialog's parent as it
    // closes. Made on the heap: that window may close and take it along.
    const KeyboardBack keyboard;
    const QPointer<QFileDialog> dlg = new QFileDialog(keyboard.boxParent(), DialogTitle);
    const auto drop = qScopeGuard([&dlg] { delete dlg.data(); });
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(
        save ? QFileDialog::AnyFile
             : ((Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    // The overwrite prompt is ours (replaceQuestion), asked after the dialog.
    if (save) dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
    setUpFilters(*dlg, Filter, FilterIndex);
    if (!InitDir.isEmpty()) dlg->setDirectory(InitDir);
    if (!FileName.isEmpty()) dlg->selectFile(fileTitleOf(FileName));
    sizeToColumns(*dlg);
    markSideBarPlace(*dlg);
    for (;;) {
        if (dlg->exec() != QDialog::Accepted || !dlg || dlg->selectedFiles().isEmpty())
            return false;
        const QString chosen = dlg->selectedFiles().first();
        const QString question =
            save && (Flags & cdlOFNOverwritePrompt) ? replaceQuestion(chosen) : QString();
        // No: back to the dialog for another name, as Qt's own question does.
        if (question.isEmpty() ||
            msgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, DialogTitle) == vbYes)
            break;
        if (!dlg) return false;
    }
    takePath(dlg->selectedFiles().first());
    if (const int chosen = chosenFilter(*dlg, Filter)) FilterIndex = chosen;
    return true;
}

void CommonDialog::setUp(const FileDialogSetUp& setUp) {
    DialogTitle = setUp.title;
    Filter = setUp.filter;
    FilterIndex = setUp.filterIndex;
    InitDir = setUp.folder;
    Flags = setUp.flags;
    CancelError = true;
    if (setUp.clearName) FileName.clear();
}

void CommonDialog::setUpFlags(int flags) {
    Flags = flags;
    CancelError = true;
}

bool CommonDialog::ShowOpen() {
    return showFile(false);
}
bool CommonDialog::ShowSave() {
    return showFile(true);
}

bool CommonDialog::ShowColor() {
    if (UiScript::active()) {
        auto a = UiScript::take(UiKind::Color, DialogTitle);
        if (!a || a->cancel) return false;
        Color = a->color;
        return true;
    }
    const KeyboardBack keyboard;
    QColor c = QColorDialog::getColor(Color, dialogParent(), DialogTitle,
                                      QColorDialog::DontUseNativeDialog);
    if (!c.isValid()) return false;
    Color = c;
    return true;
}

bool CommonDialog::ShowFont() {
    if (UiScript::active()) {
        auto a = UiScript::take(UiKind::Font, DialogTitle);
        if (!a || a->cancel) return false;
        Font = a->font;
        return true;
    }
    QFont initial(Font.name);
    initial.setPointSizeF(Font.size > 0 ? Font.size : 10);
    initial.setBold(Font.bold);
    initial.setItalic(Font.italic);
    initial.setUnderline(Font.underline);
    initial.setStrikeOut(Font.strikeout);
    QFontDialog dlg(initial, dialogParent());
    dlg.setOption(QFontDialog::DontUseNativeDialog, true);
    if (!DialogTitle.isEmpty()) dlg.setWindowTitle(DialogTitle);
    sizeToFont(dlg);
    nameFontFields(dlg);
    const KeyboardBack keyboard;
    if (dlg.exec() != QDialog::Accepted) return false;
    const QFont f = dlg.selectedFont();
    Font.name = f.family();
    Font.size = f.pointSizeF();
    Font.bold = f.bold();
    Font.italic = f.italic();
    Font.underline = f.underline();
    Font.strikeout = f.strikeOut();
    return true;
}

QPrinter& CommonDialog::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool CommonDialog::ShowPrinter() {
    auto takeOrientation = [this] {
        Orientation = printer().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    };
    // The dialog opens with the Orientation set by the caller; Cancel leaves
    // the printer as it was.
    const QPageLayout::Orientation before = printer().pageLayout().orientation();
    auto restore = qScopeGuard([this, before] { printer().setPageOrientation(before); });
    if (Orientation == 1 || Orientation == 2)
        printer().setPageOrientation(Orientation == 2 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    // A print dialog is titled as one: DialogTitle is the file dialogs' and
    // may still hold the last one's.
    const QString title = QStringLiteral("Print");
    if (UiScript::active()) {
        auto a = UiScript::take(UiKind::Printer, title + QStringLiteral(" | flags %1").arg(Flags));
        if (!a || a->cancel) return false;
        restore.dismiss();
        // Tests print to a PDF file named by the answer.
        if (!a->text.isEmpty()) {
            printer().setOutputFormat(QPrinter::PdfFormat);
            printer().setOutputFileName(a->text);
        }
        if (a->orientation != 0)
            printer().setPageOrientation(a->orientation == 2 ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
        takeOrientation();
        return true;
    }
    QPrintDialog dlg(&printer(), dialogParent());
    dlg.setWindowTitle(title);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, !(Flags & cdlPDNoPageNums));
    dlg.setOption(QAbstractPrintDialog::PrintSelection, (Flags & cdlPDSelection) != 0);
    if (Flags & cdlPDNoPageNums) hidePageRange(dlg);
    nameOutputFileButton(dlg);
    printer().setPrintRange((Flags & cdlPDSelection) ? QPrinter::Selection : QPrinter::AllPages);
    const KeyboardBack keyboard;
    if (dlg.exec() != QDialog::Accepted) return false;
    restore.dismiss();
    takeOrientation();
    return true;
}

} // namespace vorn::platform
