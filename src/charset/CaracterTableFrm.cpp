#include "charset/CaracterTableFrm.h"

#include "charset/character_insertion.h"
#include "charset/quick_bar.h"
#include "charset/tool_window_geometry.h"
#include "common/quick_bar_codes.h"
#include "common/settings_record.h"
#include "core/text/calculator_characters.h"
#include "platform/dialog_keys.h"
#include "platform/main_window_host.h"
#include "platform/readable_colour.h"
#include "platform/seams.h"
#include "platform/shell_services.h"
#include "platform/twips.h"
#include "platform/window_frame.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <functional>

using vorn::platform::pixelsToTwips;
using vorn::platform::twipsToPixels;

namespace {

constexpr int kRows = 16;
constexpr int kColumns = 14;
constexpr int kFirstCode = 32;
constexpr int kColumnTwips = 237;

// The screen fonts, each family once by its plain name (a family that
// several foundries supply comes tagged "Name [Foundry]"), sorted as the
// list box sorts them.
QStringList screenFonts() {
    QStringList families;
    for (const QString& f : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        const qsizetype tag = f.indexOf(QLatin1String(" ["));
        families << (tag > 0 && f.endsWith(QLatin1Char(']')) ? f.left(tag) : f);
    }
    families.removeDuplicates();
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return families;
}

// The grid keeps no selection: a cell's accessibility action (Toggle) selects
// the cell alone, except that it does nothing on the one selected cell of a
// grid of single selection. With none ever selected, each action is a
// selection of one cell, taken here as the action on that cell. The current
// cell shows as selected instead (CurrentCellShown).
class CellActions : public QItemSelectionModel {
public:
    CellActions(QAbstractItemModel* model, QObject* parent, std::function<void(QModelIndex)> act)
        : QItemSelectionModel(model, parent), act_(std::move(act)) {}

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        if (command == QItemSelectionModel::Select) {
            act_(index);
            return;
        }
        QItemSelectionModel::select(index, command);
    }
    // The keys and the mouse move the current cell and select nothing.
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override {
        QItemSelectionModel::select(
            selection, command & ~(QItemSelectionModel::Select | QItemSelectionModel::Toggle));
    }

private:
    std::function<void(QModelIndex)> act_;
};

// The current cell drawn as a selected one, its glyph in the desktop's
// selected text where that reads on the highlight, else in black or white.
class CurrentCellShown : public QStyledItemDelegate {
public:
    explicit CurrentCellShown(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index != view_->currentIndex()) return;
        option->state |= QStyle::State_Selected;
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            option->palette.setColor(
                group, QPalette::HighlightedText,
                vorn::platform::readableOn(option->palette.color(group, QPalette::HighlightedText),
                                           option->palette.color(group, QPalette::Highlight)));
        }
    }

private:
    QAbstractItemView* view_;
};

} // namespace

CaracterTableFrm::CaracterTableFrm()
    : SingleForm(&vorn::platform::mainWindowHost().ownerWidget(),
                 Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Character table"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    Combo1 = new QComboBox(this); // a list: the user picks, never types
    Combo1->setGeometry(twipsToPixels(120), 0, twipsToPixels(1695), Combo1->sizeHint().height());

    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->move(twipsToPixels(105), twipsToPixels(90));

    Grid1 = new QTableWidget(kRows, kColumns, Picture1);
    Grid1->move(0, 0);
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setFrameShape(QFrame::NoFrame);
    QFont face(QStringLiteral("VORN"));
    face.setPointSizeF(9.75);
    Grid1->setFont(face);
    Grid1->setAccessibleName(QStringLiteral("Character table"));
    Grid1->viewport()->setMouseTracking(true);
    Grid1->viewport()->installEventFilter(this);
    Grid1->installEventFilter(this);
    // The arrows move among the cells; Tab goes on to the font list.
    Grid1->setTabKeyNavigation(false);
    Grid1->setItemDelegate(new CurrentCellShown(Grid1));
    Grid1->setSelectionModel(new CellActions(Grid1->model(), Grid1, [this](QModelIndex cell) {
        Grid1_Action(cell.row(), cell.column());
    }));
    // The keyboard starts in the grid: an arrow in the font list would
    // change the font, and the stored one with it.
    setTabOrder(Grid1, Combo1);
    Grid1->setFocus();

    // Only a choice from the list acts, as a click in it does.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    vorn::platform::keepWhollyOnScreen(*this);
}

void CaracterTableFrm::Form_Load() {
    gChrTbExi = 1;
    const QStringList fonts = screenFonts();
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems(fonts);
        Combo1->setCurrentIndex(-1);
    }
    vorn::platform::doEvents();
    // The remembered font, compared exactly; else the first of the list.
    // Either choice applies the font and stores it, as a user's pick does.
    const qsizetype at = Combo1->findText(gChrTbFnt, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (Combo1->count() > 0) Combo1->setCurrentIndex(at >= 0 ? int(at) : 0);
    SetComboDropHeight(*this, *Combo1);
    // To the nearest pixel: 237 twips are 15.8 pixels.
    Grid1->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < kColumns; ++c)
        Grid1->setColumnWidth(c, (kColumnTwips + vorn::platform::kTwipsPerPixel / 2) /
                                     vorn::platform::kTwipsPerPixel);
    applyLayout();
    for (int code = kFirstCode; code <= 255; ++code) {
        const int i = code - kFirstCode;
        const auto byte = static_cast<unsigned char>(code);
        auto* cell = new QTableWidgetItem(QString(vorn::byteDisplayChar(byte)));
        cell->setTextAlignment(Qt::AlignCenter);
        // The text of codes 128-159 is a private-use character, and blanks say nothing.
        cell->setData(Qt::AccessibleTextRole, vorn::characterName(byte));
        Grid1->setItem(i / kColumns, i % kColumns, cell);
    }
    Grid1->setCurrentCell(0, 0);
}

void CaracterTableFrm::Combo1_Click() {
    if (Combo1->currentIndex() < 0) return;
    SetComboDropHeight(*this, *Combo1);
    // Only the face changes, never the size.
    QFont f = Grid1->font();
    f.setFamilies(QStringList{Combo1->currentText()});
    Grid1->setFont(f);
    applyLayout();
    gChrTbFnt = Combo1->currentText();
}

void CaracterTableFrm::applyLayout() {
    // The rows follow the font, so the window's height follows the font.
    Grid1->verticalHeader()->setMinimumSectionSize(1);
    const int rowHeight = QFontMetrics(Grid1->font()).height() + 4;
    for (int r = 0; r < kRows; ++r)
        Grid1->setRowHeight(r, rowHeight);
    const int frameWidth = pixelsToTwips(Grid1->columnWidth(1)) * kColumns + 50;
    const int frameHeight = pixelsToTwips(Grid1->rowHeight(1)) * kRows + 50;
    Picture1->resize(twipsToPixels(frameWidth), twipsToPixels(frameHeight));
    const int windowHeight = frameHeight + 800;
    vorn::setWindowOuterSizeTwips(*this, frameWidth + 280, windowHeight);
    Grid1->resize(Picture1->size());
    Combo1->move(Combo1->x(), twipsToPixels(windowHeight - 700));
}

void CaracterTableFrm::Grid1_MouseMove(int mouseRow, int mouseCol) {
    const QTableWidgetItem* cell = Grid1->item(mouseRow, mouseCol);
    if (!cell || cell->text().isEmpty()) return;
    Grid1->setToolTip(QStringLiteral("Alt+") + QString::number(vorn::characterByte(cell->text())));
}

void CaracterTableFrm::Grid1_MouseUp() {
    const QTableWidgetItem* cell = Grid1->currentItem();
    InsertCharacterIntoDocument(cell ? cell->text() : QString());
}

void CaracterTableFrm::Grid1_KeyPress() {
    Grid1_MouseUp();
}

void CaracterTableFrm::Grid1_Action(int row, int col) {
    if (!Grid1->item(row, col)) return;
    Grid1->setCurrentCell(row, col);
    Grid1_MouseUp();
}

void CaracterTableFrm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        // As the close box does; the keyboard goes back to the document.
        if (close()) vorn::giveKeyboardToDocument();
        return;
    }
    SingleForm::keyPressEvent(event);
}

bool CaracterTableFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            Grid1_MouseMove(Grid1->rowAt(at.y()), Grid1->columnAt(at.x()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The press has made the cell under it current.
            Grid1_MouseUp();
        }
    } else if (watched == Grid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool space = key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier;
        if (space || vorn::platform::isReturnKey(*key)) {
            Grid1_KeyPress();
            return true;
        }
    }
    return SingleForm::eventFilter(watched, event);
}
