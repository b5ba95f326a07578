#include "charset/SymbolFrm.h"

#include "common/handover.h"
#include "common/settings.h"
#include "common/symbol_model.h"
#include "core/base/byte_text.h"
#include "core/base/save_file.h"
#include "core/symbols/symbol_code.h"
#include "core/symbols/symbol_list.h"
#include "core/text/calculator_characters.h"
#include "edition/text_edition.h"
#include "platform/accessible_control.h"
#include "platform/dialog_keys.h"
#include "platform/file_failure.h"
#include "platform/focus_mark.h"
#include "platform/hidden_menu.h"
#include "platform/main_window_host.h"
#include "platform/picture_box.h"
#include "platform/pop_up_keys.h"
#include "platform/readable_colour.h"
#include "platform/shared_dialogs.h"
#include "platform/shell_services.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "platform/vb_color.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

using vorn::platform::kVbWindowBackground;
using vorn::platform::PictureBox;
using vorn::platform::TextBox;
using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

constexpr int kListTab = 0;
constexpr int kEditorTab = 1;
constexpr int32_t kBlack = 0;
const QColor kWhite(255, 255, 255);
const QString kSymbolFilter = QStringLiteral("Symbol file (*.vns)|*.vns|");

int column(int n) {
    return (n - 1) % 4 + 1;
}
int row(int n) {
    return (n - 1) / 4 + 1;
}

// Both arrays reach index `count` (index 0 at least), keeping their entries.
void growModel(int count) {
    const size_t size = size_t(std::max(count, 0)) + 1;
    if (gSymbolTitles.size() < size) gSymbolTitles.resize(size);
    if (gSymbolCodes.size() < size) gSymbolCodes.resize(size);
}

void shrinkModel(int count) {
    const size_t size = size_t(std::max(count, 0)) + 1;
    gSymbolTitles.resize(size);
    gSymbolCodes.resize(size);
}

// The symbols of a file read whole. nullopt for a missing file (no list yet,
// `why` empty) and for one that cannot be read whole (`why` says so).
std::optional<vorn::SymbolList> readListFile(const QString& path, QString& why) {
    why.clear();
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    auto cannot = [&](const QString& reason) {
        why = vorn::platform::fileFailureMessage(vorn::platform::FileAccess::Read, path, reason);
        return std::nullopt;
    };
    if (!info.isFile()) return cannot(QStringLiteral("It is not a file."));
    if (info.size() > vorn::kMaxSymbolFileBytes)
        return cannot(QStringLiteral("It is larger than %1 bytes.").arg(vorn::kMaxSymbolFileBytes));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return cannot(f.errorString() + u'.');
    QString reason;
    auto list = vorn::readSymbolList(f.read(vorn::kMaxSymbolFileBytes + 1), &reason);
    if (!list) return cannot(reason);
    return list;
}

// Replaces the model with a list read whole, never with part of one.
void takeList(const vorn::SymbolList& list) {
    gSymbolCount = list.count();
    gSymbolTitles = list.titles;
    gSymbolCodes = list.codes;
}

void sayUnread(const QString& why, const QString& more = QString()) {
    if (!why.isEmpty()) vorn::platform::msgBox(why + more, vorn::platform::vbExclamation);
}

// A list that reads but could not be written back as it is: the user hears it
// now, not first at OK, which refuses to store it.
void sayIfUnwritable(const vorn::SymbolList& list, const QString& path) {
    QString why;
    if (vorn::writeSymbolList(list, &why)) return;
    vorn::platform::msgBox(QStringLiteral("The symbol list \"%1\" cannot be stored again as it "
                                          "is: %2\r\nIt is open, but OK and Save as do not "
                                          "store it until it is changed.")
                               .arg(path, why),
                           vorn::platform::vbExclamation);
}

// The default symbol file is made, empty, the first time it is missing: in
// the program folder, or beside the settings file when that cannot be written.
void ensureDefaultSymbolFile() {
    const QFileInfo info(gDefltSmb);
    if (gDefltSmb.isEmpty() || info.exists() || info.fileName() != QLatin1String("Default.vns"))
        return;
    const QByteArray empty = *vorn::writeSymbolList(vorn::SymbolList{});
    if (vorn::saveFileBytes(gDefltSmb, empty)) return;
    const QString beside = QFileInfo(settingsFilePath()).dir().filePath(info.fileName());
    if (QFileInfo::exists(beside) || vorn::saveFileBytes(beside, empty)) gDefltSmb = beside;
}

// The symbol list dialog, set up for one use; it starts at the current file.
DialogFrm::Dialog& symbolDialog(const QString& title, int flags) {
    DialogFrm::Dialog& d = DialogFrm::instance().Dialog2;
    d.setUp({.title = title,
             .filter = kSymbolFilter,
             .filterIndex = 2,
             .folder = gDefltSmb,
             .flags = flags});
    return d;
}

QPushButton* button(const QString& text, QWidget* parent, const QRect& r,
                    const QString& tip = QString()) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(r);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QGroupBox* frame(const QString& caption, QWidget* parent, const QRect& r) {
    auto* g = new QGroupBox(caption, parent);
    g->setGeometry(r);
    return g;
}

// Qt draws a group box's title above its frame line, in room the twips
// layout gives to the controls: a row of them goes inside the frame, centred
// in what is left there and no taller than that.
void fitRowInFrame(QGroupBox* g, std::initializer_list<QWidget*> row) {
    g->ensurePolished();
    const QRect inside = g->contentsRect();
    for (QWidget* w : row) {
        const int h = std::min(w->height(), inside.height() - 2);
        w->setGeometry(w->x(), inside.top() + (inside.height() - h) / 2, w->width(), h);
    }
}

} // namespace

SymbolCell::SymbolCell(QWidget* parent) : QFrame(parent), back_(kVbWindowBackground) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackColor(back_);
}

// A cell is a pixel of the calculator's picture, shown as on paper: black
// when set, clear in the window colour where that is light, else white; and
// the grid's lines black.
void SymbolCell::setBackColor(int32_t value) {
    const bool wasSet = isSet();
    back_ = value;
    const QPalette around = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    QColor shown = vorn::platform::colorFromVb(value, around);
    // A clear cell is paper: white where the window's colour would not set
    // a black (set) cell apart.
    if (value == kVbWindowBackground) shown = vorn::platform::readableOn(shown, Qt::black);
    QPalette p = palette();
    p.setColor(QPalette::Window, shown);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    if (isSet() != wasSet) vorn::platform::announceChecked(*this);
}

bool SymbolCell::isSet() const {
    return back_ != kVbWindowBackground;
}

void SymbolCell::mouseReleaseEvent(QMouseEvent* event) {
    // Any button toggles, wherever over the cell it is released.
    if (rect().contains(event->position().toPoint())) emit mouseUp();
}

void SymbolCell::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Held down, the key sets and clears the cell once, as a click does.
        if (!event->isAutoRepeat()) emit spacePressed();
        return;
    case Qt::Key_Left:
        emit stepped(-1, 0);
        return;
    case Qt::Key_Right:
        emit stepped(1, 0);
        return;
    case Qt::Key_Up:
        emit stepped(0, -1);
        return;
    case Qt::Key_Down:
        emit stepped(0, 1);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void SymbolCell::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
    emit focused();
}

void SymbolCell::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void SymbolCell::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!hasFocus()) return;
    // A ring in a shade of the highlight, a tenth of the cell wide (3 pixels
    // at the least), inside the cell's own frame: standing out from the cell
    // it covers and from the frame beside it.
    const int ring = std::max(3, width() / 10);
    QPainter painter(this);
    const QColor mark =
        vorn::platform::focusMarkColour(palette(), {palette().color(QPalette::Window), Qt::black});
    const QRect in = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(in.left(), in.top(), in.width(), ring, mark);
    painter.fillRect(in.left(), in.bottom() - ring + 1, in.width(), ring, mark);
    painter.fillRect(in.left(), in.top(), ring, in.height(), mark);
    painter.fillRect(in.right() - ring + 1, in.top(), ring, in.height(), mark);
}

SymbolFrm::SymbolFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Symbol"));
    setFixedSize(twipsToPixels(6300), twipsToPixels(5820));

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(twipsRect(120, 120, 6015, 5175));
    auto* listTab = new QWidget;
    auto* editorTab = new QWidget;
    SSTab1->addTab(listTab, QStringLiteral("Symbol &list"));
    SSTab1->addTab(editorTab, QStringLiteral("Symbol &edition"));
    // Tab contents are placed relative to the tab page, below the tabs.
    const int tabTop = 360;
    auto at = [tabTop](int left, int top, int width, int height) {
        return twipsRect(left - 120, top - tabTop, width, height);
    };

    Command4 = button(QStringLiteral("&Insert"), this, twipsRect(2640, 5400, 1095, 375));
    Command18 = button(QStringLiteral("OK"), this, twipsRect(3840, 5400, 1095, 375));
    Command3 = button(QStringLiteral("Cancel"), this, twipsRect(5040, 5400, 1095, 375));

    // List tab.
    Label1 = new QLabel(listTab);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(at(360, 480, 2535, 255));
    List1 = new QListWidget(listTab);
    List1->setGeometry(at(360, 840, 2535, 3930));
    List1->setAccessibleName(QStringLiteral("Symbol list"));
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    Label2 = new QLabel(listTab);
    Label2->setGeometry(at(360, 4800, 2175, 255));
    Text1 = new TextBox(listTab);
    Text1->hide();
    Frame5 = frame(QStringLiteral("&File"), listTab, at(3120, 480, 2535, 735));
    Command12 = button(QStringLiteral("Open"), Frame5, twipsRect(120, 240, 735, 375),
                       QStringLiteral("Open symbol list"));
    Command13 = button(QStringLiteral("Save"), Frame5, twipsRect(900, 240, 735, 375),
                       QStringLiteral("Save symbol list"));
    Command17 = button(QStringLiteral("Import"), Frame5, twipsRect(1680, 240, 735, 375),
                       QStringLiteral("Import symbol list"));
    fitRowInFrame(Frame5, {Command12, Command13, Command17});
    Frame4 = frame(QStringLiteral("Preview"), listTab, at(3120, 1320, 2535, 1215));
    Picture28 = new QFrame(Frame4);
    Picture28->setFrameShape(QFrame::Box);
    Picture28->setGeometry(twipsRect(1080, 360, 360, 420));
    Picture29 = new PictureBox(Picture28);
    Picture29->move(twipsToPixels(120), twipsToPixels(120));
    Frame6 = frame(QStringLiteral("&Move"), listTab, at(3120, 2640, 2535, 615));
    Command10 = button(QStringLiteral("\u2191"), Frame6, twipsRect(120, 210, 1095, 315),
                       QStringLiteral("Move up"));
    Command15 = button(QStringLiteral("\u2193"), Frame6, twipsRect(1320, 210, 1095, 315),
                       QStringLiteral("Move down"));
    fitRowInFrame(Frame6, {Command10, Command15});
    Frame7 = frame(QString(), listTab, at(3120, 3360, 2535, 1695));
    Command8 = button(QStringLiteral("Edit"), Frame7, twipsRect(120, 120, 1095, 375),
                      QStringLiteral("Edit symbol"));
    Command9 = button(QStringLiteral("Remove"), Frame7, twipsRect(1320, 120, 1095, 375),
                      QStringLiteral("Remove symbol"));
    Command16 = button(QStringLiteral("Double"), Frame7, twipsRect(120, 600, 1095, 375),
                       QStringLiteral("Double symbol"));
    Command14 = button(QStringLiteral("Clean"), Frame7, twipsRect(1320, 600, 1095, 375),
                       QStringLiteral("Clean symbol"));

    // Editor tab.
    Picture25 = new QWidget(editorTab);
    Picture25->setGeometry(at(240, 720, 2535, 3495));
    // The grid is one stop for Tab, its current cell, which the arrows
    // change; the grid takes the keyboard there. (Not a focus proxy: the
    // grid would then read as focused to a screen reader too.)
    Picture25->setAccessibleName(QStringLiteral("Drawing area"));
    for (int n = 1; n <= 24; ++n) {
        auto* cell = new SymbolCell(Picture25);
        cell->setGeometry(
            twipsRect(240 + 480 * (column(n) - 1), 240 + 480 * (row(n) - 1), 495, 495));
        connect(cell, &SymbolCell::mouseUp, this, [this, n] { Picture_MouseUp(n); });
        connect(cell, &SymbolCell::spacePressed, this, [this, n] { Picture_MouseUp(n); });
        connect(cell, &SymbolCell::focused, this, [this, n] { setCurrentCell(n); });
        connect(cell, &SymbolCell::stepped, this, [this, n](int columns, int rows) {
            const int c = column(n) + columns;
            const int r = row(n) + rows;
            if (c >= 1 && c <= 4 && r >= 1 && r <= 6) setCurrentCell((r - 1) * 4 + c, true);
        });
        vorn::platform::makeAccessibleControl(
            *cell, {.role = QAccessible::CheckBox,
                    .name = QStringLiteral("Row %1, column %2").arg(row(n)).arg(column(n)),
                    .press = [this, n] { Picture_MouseUp(n); },
                    .checked = [cell] { return cell->isSet(); }});
        Picture[n - 1] = cell;
    }
    setCurrentCell(1);
    // The buttons of a row or column end one pixel (15 twips) short of their
    // neighbours, which they would otherwise overlap.
    Command5 = button(QStringLiteral("Clean"), editorTab, at(240, 4440, 840, 375),
                      QStringLiteral("Clean drawing area"));
    Command7 = button(QStringLiteral("Invert"), editorTab, at(1080, 4440, 840, 375),
                      QStringLiteral("Invert drawing area"));
    Command6 = button(QStringLiteral("Fill"), editorTab, at(1920, 4440, 855, 375),
                      QStringLiteral("Fill drawing area"));
    Frame1 = frame(QStringLiteral("Preview"), editorTab, at(3000, 600, 2655, 1335));
    Picture27 = new QFrame(Frame1);
    Picture27->setFrameShape(QFrame::Box);
    Picture27->setGeometry(twipsRect(1140, 420, 360, 420));
    Picture26 = new PictureBox(Picture27);
    Picture26->move(twipsToPixels(120), twipsToPixels(120));
    Frame3 = frame(QStringLiteral("Title"), editorTab, at(3000, 2040, 2655, 855));
    Text2 = new QLineEdit(Frame3);
    Text2->setMaxLength(vorn::kMaxSymbolTitleBytes);
    Text2->setGeometry(twipsRect(120, 360, 2415, 315));
    Command11 = button(QStringLiteral("&New"), editorTab, at(3600, 3000, 1455, 600),
                       QStringLiteral("New symbol"));
    Command1 = button(QStringLiteral("&Add"), editorTab, at(3600, 3600, 1455, 600),
                      QStringLiteral("Add symbol to the list"));
    Command2 = button(QStringLiteral("&Replace"), editorTab, at(3600, 4200, 1455, 615),
                      QStringLiteral("Replace symbol in the list"));
    Frame2 = frame(QStringLiteral("ASCII String"), editorTab, QRect());
    Frame2->hide();
    Text3 = new TextBox(Frame2);

    MnuPopUpSymbol = new QMenu(QStringLiteral("Menu PopUp Symbol"), this);
    MnuPopUpSymbolEditar = MnuPopUpSymbol->addAction(QStringLiteral("&Editar"));
    MnuPopUpSymbolRemover = MnuPopUpSymbol->addAction(QStringLiteral("&Remover"));
    MnuPopUpSymbolDuplicar = MnuPopUpSymbol->addAction(QStringLiteral("&Duplicar"));
    MnuPopUpSymbol->addSeparator();
    MnuPopUpSymbolMoverparacima = MnuPopUpSymbol->addAction(QStringLiteral("Mover para &cima"));
    MnuPopUpSymbolMoverparabaixo = MnuPopUpSymbol->addAction(QStringLiteral("Mover para &baixo"));
    // The window has no menu bar: it hosts the pop-up for a screen reader
    // itself. The Menu key and Shift+F10 open it at the current symbol.
    vorn::platform::addHiddenMenu(*this, *MnuPopUpSymbol);
    vorn::platform::openPopUpOnKeys(*List1, *MnuPopUpSymbol,
                                    [this](const QPoint& at) { MnuPopUpSymbol->popup(at); });

    const std::pair<QPushButton*, void (SymbolFrm::*)()> buttons[] = {
        {Command4, &SymbolFrm::Command4_Click},   {Command18, &SymbolFrm::Command18_Click},
        {Command3, &SymbolFrm::Command3_Click},   {Command12, &SymbolFrm::Command12_Click},
        {Command13, &SymbolFrm::Command13_Click}, {Command17, &SymbolFrm::Command17_Click},
        {Command10, &SymbolFrm::Command10_Click}, {Command15, &SymbolFrm::Command15_Click},
        {Command8, &SymbolFrm::Command8_Click},   {Command9, &SymbolFrm::Command9_Click},
        {Command16, &SymbolFrm::Command16_Click}, {Command14, &SymbolFrm::Command14_Click},
        {Command5, &SymbolFrm::Command5_Click},   {Command7, &SymbolFrm::Command7_Click},
        {Command6, &SymbolFrm::Command6_Click},   {Command11, &SymbolFrm::Command11_Click},
        {Command1, &SymbolFrm::Command1_Click},   {Command2, &SymbolFrm::Command2_Click},
    };
    for (const auto& [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    const std::pair<QAction*, void (SymbolFrm::*)()> items[] = {
        {MnuPopUpSymbolEditar, &SymbolFrm::MnuPopUpSymbolEditar_Click},
        {MnuPopUpSymbolRemover, &SymbolFrm::MnuPopUpSymbolRemover_Click},
        {MnuPopUpSymbolDuplicar, &SymbolFrm::MnuPopUpSymbolDuplicar_Click},
        {MnuPopUpSymbolMoverparacima, &SymbolFrm::MnuPopUpSymbolMoverparacima_Click},
        {MnuPopUpSymbolMoverparabaixo, &SymbolFrm::MnuPopUpSymbolMoverparabaixo_Click},
    };
    for (const auto& [a, handler] : items)
        connect(a, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (!selecting_) List1_Click();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    closeOnEscape(Command3);
}

// Both previews show the symbol as the calculator's picture prints, black on
// white paper, on any desktop: the editor's is read back into the symbol's
// code, and the list's shows the same symbol alike.
void SymbolFrm::setUpPreview(PictureBox& box) {
    box.setBackColor(kWhite);
    box.setForeColor(Qt::black);
    box.setScaleMode(PictureBox::vbTwips);
    box.setSizeTwips(120, 180);
    // One unit per symbol pixel, 2 x 2 screen pixels each: (1, 1) to (4, 6)
    // are 24 distinct dots inside the box.
    box.Scale(1, 1, 5, 7);
    box.setDrawWidth(2);
    box.Cls();
}

void SymbolFrm::Form_Load() {
    // The current file, when it reads whole; else an empty list, so that the
    // list shown is always the list that OK stores. A file that is there but
    // does not read is kept from OK: it may hold symbols worth mending.
    ensureDefaultSymbolFile();
    unreadFile_.clear();
    QString why;
    if (const auto list = readListFile(gDefltSmb, why)) {
        takeList(*list);
        ActualizarLista();
        sayIfUnwritable(*list, gDefltSmb);
    } else {
        takeList(vorn::SymbolList{});
        if (!why.isEmpty()) {
            unreadFile_ = gDefltSmb;
            sayUnread(why, QStringLiteral("\r\nThe file is kept as it is: the window starts with "
                                          "an empty list, which OK does not store over it."));
        }
    }
    setUpPreview(*Picture26);
    setUpPreview(*Picture29);
    if (List1->count() > 0) selectListItem(0);
    updateFileLabel();
    setTitle("Symbol" + QByteArray::number(List1->count() + 1));
}

void SymbolFrm::Form_Unload(int&) {
    if (auto* main = vorn::platform::loadedMainWindowHost()) main->SetFocus();
}

// --- codes and pixels ---

void SymbolFrm::Transferir() {
    Command5_Click();
    const vorn::SymbolPixels px = vorn::symbolCodePixels(Text1->Text());
    for (int n = 1; n <= 24; ++n) {
        if (!px[n - 1]) continue;
        Picture[n - 1]->setBackColor(kBlack);
        Picture26->PSet(column(n), row(n), Qt::black);
    }
    Expressao();
}

void SymbolFrm::Thumbnail() {
    for (const QPoint& dot : vorn::symbolThumbnailDots(Text1->Text()))
        Picture29->PSet(dot.x(), dot.y());
}

void SymbolFrm::Expressao() {
    vorn::SymbolPixels px{};
    for (int n = 1; n <= 24; ++n)
        px[n - 1] = Picture26->Point(column(n), row(n)) == 0;
    Text3->setText(vorn::symbolPixelsCode(px));
}

// A title as the document shows its characters, read as a document box reads them.
static void addTitle(QListWidget& list, const QByteArray& title) {
    auto* item = new QListWidgetItem(vorn::bytesToDisplay(title), &list);
    item->setData(Qt::AccessibleTextRole, vorn::readerTextOfBytes(title));
}

void SymbolFrm::ActualizarLista() {
    List1->clear();
    for (int k = 1; k <= gSymbolCount && k < int(gSymbolTitles.size()); ++k)
        addTitle(*List1, gSymbolTitles[k]);
    List1->setCurrentRow(-1);
    Label2->setText(QStringLiteral("Number of symbols:") + QString::number(List1->count()));
}

// --- file commands ---

QString SymbolFrm::fileLabel(const QString& path) {
    const qsizetype p = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(p + 1);
    return name.size() > 4 ? name.chopped(4) : QString();
}

bool SymbolFrm::listIsUnread() const {
    return !unreadFile_.isEmpty() && unreadFile_ == gDefltSmb;
}

void SymbolFrm::updateFileLabel() {
    // A list that is not the current file's names no file.
    Label1->setText(listIsUnread() ? QString() : fileLabel(gDefltSmb));
}

bool SymbolFrm::storeList(const QString& path) {
    vorn::SymbolList list;
    growModel(gSymbolCount);
    list.titles.assign(gSymbolTitles.begin(), gSymbolTitles.begin() + gSymbolCount + 1);
    list.codes.assign(gSymbolCodes.begin(), gSymbolCodes.begin() + gSymbolCount + 1);
    QString error;
    // A list that would not read back as it is leaves the file as it was.
    const auto bytes = vorn::writeSymbolList(list, &error);
    if (bytes && vorn::saveFileBytes(path, *bytes, &error)) return true;
    if (!bytes) error += QStringLiteral("\r\nThe file is kept as it is.");
    vorn::platform::reportFileFailure(vorn::platform::FileAccess::Write, path, error);
    return false;
}

void SymbolFrm::Command12_Click() {
    DialogFrm::Dialog& d =
        symbolDialog(QStringLiteral("Open"), vorn::platform::cdlOFNFileMustExist);
    if (d.ShowOpen()) {
        QString why;
        if (const auto list = readListFile(d.FileName, why)) {
            takeList(*list);
            gDefltSmb = d.FileName;
            unreadFile_.clear();
            ActualizarLista();
            sayIfUnwritable(*list, gDefltSmb);
        } else {
            sayUnread(why);
        }
    }
    updateFileLabel();
    List1->setFocus();
}

void SymbolFrm::Command13_Click() {
    // Overwriting asks first; the file need not exist, or no new list could
    // ever be saved.
    DialogFrm::Dialog& d =
        symbolDialog(QStringLiteral("Save as"), vorn::platform::cdlOFNOverwritePrompt);
    gSaveAsCancelled = 1;
    if (d.ShowSave() && !d.FileName.isEmpty() && storeList(d.FileName)) {
        gSaveAsCancelled = 0;
        gDefltSmb = d.FileName;
        unreadFile_.clear();
    }
    updateFileLabel();
    List1->setFocus();
}

void SymbolFrm::Command17_Click() {
    DialogFrm::Dialog& d =
        symbolDialog(QStringLiteral("Import symbols"), vorn::platform::cdlOFNFileMustExist);
    if (d.ShowOpen()) {
        QString why;
        const auto list = readListFile(d.FileName, why);
        if (!list) {
            sayUnread(why);
        } else if (gSymbolCount + list->count() > vorn::kMaxSymbols) {
            vorn::platform::msgBox(
                QStringLiteral("The list cannot hold more than %1 symbols.").arg(vorn::kMaxSymbols),
                vorn::platform::vbExclamation);
        } else {
            const int old = gSymbolCount;
            gSymbolCount = old + list->count();
            shrinkModel(old);
            gSymbolTitles.insert(gSymbolTitles.end(), list->titles.begin() + 1, list->titles.end());
            gSymbolCodes.insert(gSymbolCodes.end(), list->codes.begin() + 1, list->codes.end());
            ActualizarLista();
            vorn::platform::msgBox(
                QStringLiteral("Added %1 symbols to the list").arg(list->count()),
                vorn::platform::vbOKOnly, QStringLiteral("VORN"));
        }
    }
    List1->setFocus();
}

void SymbolFrm::Command18_Click() {
    // The current file did not read: OK leaves it alone. An empty list has
    // nothing to keep; any other goes where the user saves it.
    if (listIsUnread()) {
        if (gSymbolCount > 0) {
            Command13_Click();
            if (gSaveAsCancelled != 0) return;
        }
        unload();
        return;
    }
    // A list that could not be stored keeps the window, so nothing is lost.
    if (!storeList(gDefltSmb)) return;
    gSaveAsCancelled = 0;
    unload();
}

void SymbolFrm::Command14_Click() {
    takeList(vorn::SymbolList{});
    ActualizarLista();
    Picture29->Cls();
    List1->setFocus();
}

// --- list commands ---

void SymbolFrm::Command3_Click() {
    unload();
}

QByteArray SymbolFrm::title() const {
    return vorn::unicodeToBytes(Text2->text());
}

void SymbolFrm::setTitle(const QByteArray& bytes) {
    Text2->setText(vorn::bytesToUnicode(bytes));
}

void SymbolFrm::Command11_Click() {
    Command5_Click();
    setTitle("Symbol" + QByteArray::number(List1->count() + 1));
    focusGrid();
}

bool SymbolFrm::titleIsStorable() {
    if (vorn::isStorableSymbolTitle(title())) return true;
    vorn::platform::msgBox(QStringLiteral("A symbol title cannot begin with a double quote, nor "
                                          "hold one together with a comma or a blank at an end: "
                                          "the symbol file would not read it back."),
                           vorn::platform::vbExclamation);
    Text2->setFocus();
    return false;
}

void SymbolFrm::Command1_Click() {
    if (gSymbolCount >= vorn::kMaxSymbols || !titleIsStorable()) return;
    ++gSymbolCount;
    growModel(gSymbolCount);
    const int k = gSymbolCount;
    gSymbolCodes[k] = Text3->Text();
    gSymbolTitles[k] = title();
    addTitle(*List1, gSymbolTitles[k]);
    Label2->setText(QStringLiteral("Number of symbols:") + QString::number(List1->count()));
    focusGrid();
}

void SymbolFrm::Command8_Click() {
    const int sel = List1->currentRow();
    gCurrentSymbol = sel + 1;
    SSTab1->setCurrentIndex(kEditorTab);
    growModel(0);
    setTitle(sel + 1 < int(gSymbolTitles.size()) ? gSymbolTitles[sel + 1] : QByteArray());
    Transferir();
}

void SymbolFrm::Command2_Click() {
    if (!titleIsStorable()) return;
    growModel(gCurrentSymbol);
    gSymbolTitles[gCurrentSymbol] = title();
    gSymbolCodes[gCurrentSymbol] = Text3->Text();
    const int k = gCurrentSymbol;
    ActualizarLista();
    SSTab1->setCurrentIndex(kListTab);
    selectListItem(k - 1);
}

void SymbolFrm::Command9_Click() {
    const int sel = List1->currentRow();
    if (List1->count() > 0 && sel >= 0) {
        const int items = List1->count();
        --gSymbolCount;
        for (int i = sel + 1; i <= items - 1; ++i) {
            gSymbolTitles[i] = gSymbolTitles[i + 1];
            gSymbolCodes[i] = gSymbolCodes[i + 1];
        }
        shrinkModel(gSymbolCount);
        RemoveSelectedListItems(*List1);
        ActualizarLista();
        selectListItem(sel > List1->count() - 1 ? sel - 1 : sel);
    }
    if (List1->count() == 0) Picture29->Cls();
    List1->setFocus();
}

void SymbolFrm::Command16_Click() {
    const int sel = List1->currentRow();
    // Without a selection there is nothing to double.
    if (sel < 0 || gSymbolCount >= vorn::kMaxSymbols) {
        List1->setFocus();
        return;
    }
    const int p = sel + 2;
    ++gSymbolCount;
    growModel(gSymbolCount);
    for (int i = gSymbolCount; i >= p; --i) {
        gSymbolTitles[i] = gSymbolTitles[i - 1];
        gSymbolCodes[i] = gSymbolCodes[i - 1];
    }
    ActualizarLista();
    selectListItem(p - 2);
    List1->setFocus();
}

void SymbolFrm::Command10_Click() {
    const int sel = List1->currentRow();
    if (sel > 0 && sel < List1->count()) {
        std::swap(gSymbolTitles[sel], gSymbolTitles[sel + 1]);
        std::swap(gSymbolCodes[sel], gSymbolCodes[sel + 1]);
        ActualizarLista();
        selectListItem(sel - 1);
    }
    List1->setFocus();
}

void SymbolFrm::Command15_Click() {
    const int sel = List1->currentRow();
    if (sel >= 0 && sel + 1 < List1->count()) {
        std::swap(gSymbolTitles[sel + 1], gSymbolTitles[sel + 2]);
        std::swap(gSymbolCodes[sel + 1], gSymbolCodes[sel + 2]);
        ActualizarLista();
        selectListItem(sel + 1);
    }
    List1->setFocus();
}

void SymbolFrm::insertCode(const QByteArray& code) {
    if (!vorn::loadedTextEdition()) return;
    vorn::textEditionBox(1)->setSelText(code);
    vorn::textEditionBox(2)->setSelText(code);
}

void SymbolFrm::Command4_Click() {
    insertCode(SSTab1->currentIndex() == kListTab ? Text1->Text() : Text3->Text());
}

void SymbolFrm::List1_DblClick() {
    insertCode(Text1->Text());
}

void SymbolFrm::selectListItem(int index) {
    selecting_ = true;
    List1->setCurrentRow(index);
    selecting_ = false;
    List1_Click();
}

void SymbolFrm::List1_Click() {
    Picture29->Cls();
    const int sel = List1->currentRow();
    const int k = sel + 1;
    Text1->setText(k >= 1 && k < int(gSymbolCodes.size()) ? gSymbolCodes[k] : QByteArray());
    gCurrentSymbol = k;
    Thumbnail();
}

void SymbolFrm::List1_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) MnuPopUpSymbol->popup(QCursor::pos());
}

bool SymbolFrm::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter on a symbol insert it, as a double click does; the
    // keyboard stays on the list.
    if (watched == List1 && event->type() == QEvent::KeyPress &&
        vorn::platform::isReturnKey(*static_cast<QKeyEvent*>(event)) && List1->currentRow() >= 0) {
        List1_DblClick();
        return true;
    }
    // The right button shows the pop-up menu and leaves the selection alone.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            List1_MouseDown(Qt::RightButton);
            return true;
        }
    }
    return SingleForm::eventFilter(watched, event);
}

void SymbolFrm::SSTab1_Click() {
    gCurrentSymbol = List1->currentRow() + 1;
}

// --- drawing grid ---

void SymbolFrm::toggleCell(int n) {
    SymbolCell* cell = Picture[n - 1];
    if (cell->BackColor() == kVbWindowBackground) {
        cell->setBackColor(kBlack);
        Picture26->PSet(column(n), row(n), Qt::black);
    } else {
        cell->setBackColor(kVbWindowBackground);
        Picture26->PSet(column(n), row(n), kWhite);
    }
}

void SymbolFrm::Picture_MouseUp(int n) {
    toggleCell(n);
    Expressao();
}

void SymbolFrm::setCurrentCell(int n, bool focus) {
    for (int k = 1; k <= 24; ++k)
        Picture[k - 1]->setFocusPolicy(k == n ? Qt::StrongFocus : Qt::ClickFocus);
    currentCell_ = n;
    if (focus) focusGrid();
}

void SymbolFrm::focusGrid() {
    Picture[currentCell_ - 1]->setFocus(Qt::OtherFocusReason);
}

void SymbolFrm::Command5_Click() {
    for (SymbolCell* cell : Picture)
        cell->setBackColor(kVbWindowBackground);
    Picture26->Cls();
    Expressao();
    focusGrid();
}

void SymbolFrm::Command6_Click() {
    for (SymbolCell* cell : Picture)
        cell->setBackColor(kBlack);
    for (int n = 1; n <= 24; ++n)
        Picture26->PSet(column(n), row(n), Qt::black);
    Expressao();
    focusGrid();
}

void SymbolFrm::Command7_Click() {
    for (int n = 1; n <= 24; ++n)
        toggleCell(n);
    Expressao();
    focusGrid();
}

void MostrarSymbolFrm(int tab) {
    vorn::Mostrar<SymbolFrm>();
    if (SymbolFrm* w = SymbolFrm::loaded()) {
        w->SSTab1->setCurrentIndex(tab);
        vorn::platform::focusFirstControl(*w->SSTab1);
    }
}
