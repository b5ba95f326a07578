#include "app/MDIFrm.h"

#include "app/AboutFrm.h"
#include "app/Main.h"
#include "app/font_names.h"
#include "app/toolbar_buttons.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/character_insertion.h"
#include "charset/quick_bar.h"
#include "charset/quick_bar_buttons.h"
#include "charset/quick_bar_keys.h"
#include "common/handover.h"
#include "common/quick_bar_codes.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/form.h"
#include "platform/menu_builder.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shell_services.h"
#include "platform/strip_toolbar.h"
#include "platform/text_box.h"
#include "platform/toolbar_icons.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "platform/window_menu.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {
MDIFrm*& slot() {
    static MDIFrm* frame = nullptr;
    return frame;
}

const char* const kFontSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};
// The largest size, in points, that the graphical edit box takes.
constexpr int kMaxGraphicFontSize = 1638;

} // namespace

namespace {
// Windows below the main window build it on first use through the platform.
vorn::platform::MainWindowHost& buildMainWindow() {
    return MDIFrm::instance();
}
[[maybe_unused]] const bool kMainWindowFactorySet =
    (vorn::platform::setMainWindowFactory(&buildMainWindow), true);
} // namespace

MDIFrm& MDIFrm::instance() {
    if (!slot()) {
        auto* frame = new MDIFrm();
        slot() = frame;
        vorn::platform::setDialogParent(frame);
        vorn::platform::setMainWindowHost(frame);
        frame->MDIForm_Load();
    }
    return *slot();
}

bool MDIFrm::isLoaded() {
    return slot() != nullptr;
}
MDIFrm* MDIFrm::loaded() {
    return slot();
}

MDIFrm::MDIFrm() {
    setWindowTitle(QStringLiteral("VORN"));
    setWindowIcon(vorn::programIcon());
    // Toolbars are fixed: no pop-up menu that could hide them behind the
    // View menu's back.
    setContextMenuPolicy(Qt::PreventContextMenu);

    buildMenus();
    toolbar(1);
    // F6: the keyboard from the document to the quick bar and back.
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, [this] {
        if (enabled_) vorn::quickBarF6();
    });

    mdiArea = new QMdiArea;
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // The active document's path is the one the document dialog holds.
        if (auto* document = qobject_cast<EditionWindow*>(sub ? sub->widget() : nullptr))
            document->holdDocumentPath();
        updateMenuBar();
    });

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(mdiArea, 1);
    column->addLayout(row, 1);
    column_ = column;
    row_ = row;
    setCentralWidget(central);

    // Restored, the client area is 11085 x 7065 twips, centred on the screen.
    resize(twipsToPixels(11085), twipsToPixels(7065));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

MDIFrm::~MDIFrm() {
    if (slot() == this) {
        slot() = nullptr;
        vorn::platform::setMainWindowHost(nullptr);
    }
    // The document windows die with the frame's children, after this body
    // and its members: they must not call back into a frame half gone.
    QList<QObject*> documents;
    for (const auto& entry : documentBars_)
        documents << entry.first;
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        sub->removeEventFilter(this);
        if (sub->widget()) documents << sub->widget();
    }
    for (QObject* document : documents) {
        document->removeEventFilter(this);
        disconnect(document, nullptr, this, nullptr);
    }
}

void MDIFrm::buildMenus() {
    using vorn::platform::Check;
    using F = MDIFrm;
    auto on = [this](void (F::*method)()) { return vorn::platform::on(this, method); };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    frameMenuBar = new QMenuBar;
    std::vector<vorn::platform::MenuRow> rows = {
        {0, "&File", MnuFicheiro},
        {1, "&New...", MnuFicheiroNovo, on(&F::MnuFicheiroNovo_Click), ctrl(Qt::Key_O)},
        {1, "&Open...", MnuFicheiroAbrir, {}, ctrl(Qt::Key_A)},
        {1, "&Close", MnuFicheiroFechar},
        {1, "-"},
        {1, "&Save", MnuFicheiroGuardar, {}, ctrl(Qt::Key_G)},
        {1, "Save &As", MnuFicheiroGuardarcomo},
        {1, "-"},
        {1, "&Print...", MnuFicheiroImprimir, {}, ctrl(Qt::Key_P)},
        {1, "-"},
        {1, "E&xit", MnuFicheiroSair, on(&F::MnuFicheiroSair_Click)},
        {0, "&View", MnuVer},
        {1,
         "&Toolbar",
         MnuVerBarradeferramentas,
         on(&F::MnuVerBarradeferramentas_Click),
         {},
         Check::On},
    };
    // With no document there is nothing to arrange, restore or close.
    vorn::platform::appendWindowMenuRows(rows, *this, false);
    rows.insert(
        rows.end(),
        {
            {0, "&Help", MnuAjuda},
            {1, "Help", MnuAjudadovorn, on(&F::MnuAjudadovorn_Click), QKeySequence(Qt::Key_F1)},
            {1, "-"},
            {1, "&About VORN", MnuAjudaAcercadoVORN, on(&F::MnuAjudaAcercadoVORN_Click)},
        });
    vorn::platform::buildMenuBar(frameMenuBar, rows, this);

    // Qt has no menu merging: the menu bars of the frame and of the document
    // windows sit in one stack, and the active one is on show. Shortcuts of a
    // bar that is not on show do not fire.
    menuStack_ = new QStackedWidget;
    menuStack_->addWidget(frameMenuBar);
    setMenuWidget(menuStack_);
}

QToolBar* MDIFrm::buildToolbar(int n) {
    auto* tb = new vorn::platform::StripToolBar(QStringLiteral("Toolbar%1").arg(n), this);
    tb->setObjectName(QStringLiteral("Toolbar%1").arg(n));
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setIconSize(QSize(16, 16));
    // The button that opens what a narrow window cannot show bears only an
    // arrow; Qt 6.4 makes it with the toolbar, by this object name.
    if (auto* more = tb->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More buttons"));
    for (const vorn::ToolbarButton& b : vorn::toolbarButtons(n)) {
        switch (b.kind) {
        case vorn::ToolbarButton::Separator:
            tb->addSeparator();
            break;
        case vorn::ToolbarButton::Placeholder: {
            auto* holder = new QWidget;
            auto* lay = new QHBoxLayout(holder);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->setSpacing(2);
            auto box = [lay](int widthTwips, const QString& tip) {
                auto* c = new QComboBox;
                c->setFixedWidth(twipsToPixels(widthTwips));
                c->setToolTip(tip);
                lay->addWidget(c);
                return c;
            };
            if (n == 3) {
                combo1_ = box(2535, QStringLiteral("Font name"));
                combo2_ = box(1095, QStringLiteral("Font size"));
            } else {
                combo3_ = box(1095, QStringLiteral("Font size"));
            }
            holder->setMinimumWidth(twipsToPixels(b.widthTwips));
            tb->addWidget(holder);
            break;
        }
        case vorn::ToolbarButton::Button: {
            // The tooltip also names the button in the overflow menu and to
            // screen readers; a button without one is named by its key (a
            // text would become its tooltip).
            QAction* a = tb->addAction(vorn::toolbarIcon(b.key), b.tooltip);
            a->setData(b.key);
            a->setToolTip(b.tooltip);
            a->setObjectName(b.key);
            a->setEnabled(b.enabled());
            if (QWidget* button = tb->widgetForAction(a))
                button->setAccessibleName(b.tooltip.isEmpty() ? b.key : b.tooltip);
            break;
        }
        }
    }
    connect(tb, &QToolBar::actionTriggered, this, [this, n](QAction* a) {
        const QString key = a->data().toString();
        void (MDIFrm::*const click[])(const QString&) = {
            &MDIFrm::Toolbar1_ButtonClick, &MDIFrm::Toolbar2_ButtonClick,
            &MDIFrm::Toolbar3_ButtonClick, &MDIFrm::Toolbar4_ButtonClick,
            &MDIFrm::Toolbar5_ButtonClick};
        (this->*click[n - 1])(key);
    });
    return tb;
}

QWidget* MDIFrm::quickBarStrip(int place) {
    if (place == 3) return Picture3;
    if (place == 4) return Picture4;
    return nullptr;
}

QToolBar* MDIFrm::toolbar(int n) {
    if (QToolBar* built = toolbars_[n - 1]) return built;
    // Each toolbar takes a row of its own across the top edge, in their
    // order whichever is built first.
    QToolBar* tb = buildToolbar(n);
    QToolBar* next = nullptr;
    for (int m = n + 1; m <= 5 && !next; ++m)
        next = toolbars_[m - 1];
    if (next) {
        insertToolBar(next, tb);
        insertToolBarBreak(next);
    } else {
        if (n > 1) addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, tb);
    }
    tb->setVisible(n == 1);
    toolbars_[n - 1] = tb;
    if (n == 1) Toolbar1 = tb;

    QList<QComboBox*> boxes;
    if (n == 3) {
        // The installed fonts, in alphabetical order, and the sizes.
        QStringList families;
        for (const QString& f : QFontDatabase::families())
            if (!QFontDatabase::isPrivateFamily(f)) families << f;
        combo1_->addItems(vorn::plainFontFamilies(families));
        boxes = {combo1_, combo2_};
    } else if (n == 5) {
        boxes = {combo3_};
    }
    for (QComboBox* c : boxes) {
        if (c != combo1_)
            for (const char* size : kFontSizes)
                c->addItem(QString::fromLatin1(size));
        // Nothing is selected; typed text is allowed but only a choice from
        // the list acts.
        c->setEditable(true);
        // The field a reader lands on goes by the box's tip, as the
        // buttons beside it do.
        c->setAccessibleName(c->toolTip());
        c->lineEdit()->setAccessibleName(c->toolTip());
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    if (n == 3) {
        connect(combo1_, &QComboBox::activated, this, [this] { Combo1_Click(); });
        connect(combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });
    } else if (n == 5) {
        connect(combo3_, &QComboBox::activated, this, [this] { Combo3_Click(); });
    }
    if (!enabled_) enableToolbarContents(n, false);
    return tb;
}

void MDIFrm::strips() {
    if (picture3_) return;
    auto strip = [] {
        auto* f = new QFrame;
        f->setFrameShape(QFrame::StyledPanel);
        f->setFrameShadow(QFrame::Raised);
        f->setVisible(false);
        return f;
    };
    auto closeButton = [](QWidget* parent) {
        auto* b = new QPushButton(QStringLiteral("x"), parent);
        b->setFixedSize(twipsToPixels(240), twipsToPixels(225));
        b->setAccessibleName(QStringLiteral("Close"));
        return b;
    };
    const auto charButton = vorn::quickBarCharButton;
    const auto layoutButton = vorn::quickBarLayoutButton;

    // Top strip: three rows of 24 characters, the layout buttons at the right.
    picture3_ = strip();
    picture3_->setFixedHeight(twipsToPixels(1185));
    picture1_ = new QWidget(picture3_);
    // The rows run from 120 to 1215 twips: shift the panel up so they sit
    // centred in the 1185-twip strip.
    picture1_->setGeometry(twipsRect(60, -75, 9300, 1335));
    for (int k = 0; k < 72; ++k)
        command1_[k] = charButton(picture1_, (k % 24) * 360, 120 + (k / 24) * 360);
    command1_[72] = layoutButton(picture1_, twipsRect(8760, 120, 495, 375),
                                 vorn::QuickBarLayout::FloatVertical);
    command1_[73] = layoutButton(picture1_, twipsRect(8760, 480, 495, 375),
                                 vorn::QuickBarLayout::FloatHorizontal);
    command1_[74] =
        layoutButton(picture1_, twipsRect(8760, 840, 495, 375), vorn::QuickBarLayout::DockRight);
    auto sunkenLine = [](QWidget* parent, QFrame::Shape shape, QRect rect) {
        auto* line = new QFrame(parent);
        line->setFrameShape(shape);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(rect);
        return line;
    };
    line1_ = sunkenLine(picture1_, QFrame::VLine, twipsRect(8655, 120, 45, 1095));
    command2_ = closeButton(picture3_);
    command2_->move(twipsToPixels(8760 + 600), 2);

    // Right strip: laid out as the floating bar's vertical panel, the list
    // down four columns of 18, the layout buttons below them.
    picture4_ = strip();
    picture4_->setFixedWidth(twipsToPixels(1530));
    command3_ = closeButton(picture4_);
    command3_->move(twipsToPixels(1530) - command3_->width() - 3, 2);
    picture2_ = new QWidget(picture4_);
    picture2_->setGeometry(twipsRect(30, 285, 1470, 7000));
    for (int j = 0; j < 72; ++j) {
        const QPoint at = vorn::quickBarVerticalCell(j);
        command1_[78 + j] = charButton(picture2_, at.x(), at.y());
    }
    command1_[75] =
        layoutButton(picture2_, twipsRect(960, 6600, 495, 375), vorn::QuickBarLayout::DockTop);
    command1_[76] = layoutButton(picture2_, twipsRect(480, 6600, 495, 375),
                                 vorn::QuickBarLayout::FloatHorizontal);
    command1_[77] =
        layoutButton(picture2_, twipsRect(0, 6600, 495, 375), vorn::QuickBarLayout::FloatVertical);
    line2_ = sunkenLine(picture2_, QFrame::HLine, twipsRect(0, 6495, 1455, 45));

    for (int i = 0; i < 150; ++i)
        connect(command1_[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });

    vorn::makeQuickBarKeys(*picture3_);
    vorn::makeQuickBarKeys(*picture4_);

    // Button j and its twin 78 + j show entry j of the quick bar's list.
    for (int j = 0; j < 72; ++j) {
        vorn::labelQuickBarCharButton(*command1_[j], vorn::kQuickBarCodes[j]);
        vorn::labelQuickBarCharButton(*command1_[78 + j], vorn::kQuickBarCodes[j]);
    }
    // The strip's close button 300 twips left of the screen's right edge.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        command2_->move(screen->geometry().width() - twipsToPixels(300), command2_->y());
    column_->insertWidget(0, picture3_);
    row_->addWidget(picture4_);
    if (!enabled_) {
        picture3_->setEnabled(false);
        picture4_->setEnabled(false);
    }
}

void MDIFrm::MDIForm_Load() {
    // Nothing more: the parts not seen at start are built on first use.
}

void MDIFrm::MDIForm_Unload(int& cancel) {
    // Every document window first, each with its own unload: one that refuses
    // (its save question cancelled) keeps the whole frame.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        auto* form = qobject_cast<vorn::platform::Form*>(sub->widget());
        if (form && !form->unload()) {
            cancel = 1;
            return;
        }
    }
    SaveSettings();
    // The end: no window receives any further event.
    ending_ = true;
    for (vorn::platform::Form* f : vorn::platform::Form::loadedForms())
        f->unloadNow();
    if (slot() == this) {
        slot() = nullptr;
        vorn::platform::setMainWindowHost(nullptr);
    }
    hide();
    deleteLater();
    vorn::platform::endProgram();
}

void MDIFrm::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    if (!enabled_) {
        event->ignore();
        return;
    }
    int cancel = 0;
    MDIForm_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void MDIFrm::Show() {
    if (!isVisible()) showMaximized();
}

void MDIFrm::SetFocus() {
    raise();
    activateWindow();
    if (QMdiSubWindow* sub = mdiArea->currentSubWindow()) {
        if (QWidget* doc = sub->widget()) {
            // A document's typing goes to its box in use. Disabling the frame
            // took the focus from that box, so the document's own focus
            // widget is no guide here.
            QWidget* box = nullptr;
            if (auto* text = qobject_cast<EditTextFrm*>(doc))
                box = text->boxInUse();
            else if (auto* graph = qobject_cast<EditGraphFrm*>(doc))
                box = graph->box();
            QWidget* focus = box ? box : doc->focusWidget();
            (focus ? focus : doc)->setFocus();
        }
    }
}

void MDIFrm::Arrange(int arrangement) {
    // A cascade keeps the order on screen, bottom first, with the active
    // document in front.
    QList<QMdiSubWindow*> windows;
    const auto order = arrangement == 0 ? QMdiArea::StackingOrder : QMdiArea::CreationOrder;
    for (QMdiSubWindow* sub : mdiArea->subWindowList(order))
        if (!sub->isHidden() && !sub->isMinimized()) windows << sub;
    if (windows.isEmpty()) return;
    if (QMdiSubWindow* active = mdiArea->activeSubWindow();
        arrangement == 0 && windows.removeOne(active))
        windows << active;
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized()) sub->showNormal();
        if (arrangement == 0) {
            // Each one a title bar below and right of the one behind it, all
            // as large as the area leaves them: a document's own size hint
            // may be none at all.
            const int step =
                sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) +
                sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
            const QSize size = QSize(area.width() - (n - 1) * step, area.height() - (n - 1) * step)
                                   .expandedTo(sub->minimumSizeHint());
            sub->setGeometry(QRect(QPoint(i * step, i * step), size));
            sub->raise();
        } else if (arrangement == 1) { // one above the other
            int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else { // side by side
            int w = area.width() / n;
            sub->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

void MDIFrm::setEnabledFrame(bool enabled) {
    enabled_ = enabled;
    menuStack_->setEnabled(enabled);
    mdiArea->setEnabled(enabled);
    if (picture3_) {
        picture3_->setEnabled(enabled);
        picture4_->setEnabled(enabled);
    }
    // A toolbar not built yet takes the frame's Enabled when it is.
    for (int n = 1; n <= 5; ++n)
        if (toolbars_[n - 1]) enableToolbarContents(n, enabled);
}

void MDIFrm::enableToolbarContents(int n, bool enabled) {
    // The toolbars' own Enabled belongs to their users: switch their
    // contents instead; a key whose command is not built stays disabled.
    QToolBar* tb = toolbars_[n - 1];
    for (QAction* a : tb->actions()) {
        if (a->isSeparator()) continue;
        if (a->data().isValid())
            a->setEnabled(enabled && toolbarKeyBuilt(n, a->data().toString()));
        else if (QWidget* w = tb->widgetForAction(a))
            w->setEnabled(enabled); // the font boxes' slot
    }
}

QMdiSubWindow* MDIFrm::showDocumentWindow(QWidget* document) {
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : mdiArea->subWindowList())
        if (s->widget() == document) sub = s;
    const bool first = !sub;
    if (first) {
        // The size it was made with is its normal size, for when the user
        // restores it from maximised; the frame would take its size hint,
        // which a window laid out by hand does not give.
        const QSize made = document->size();
        sub = mdiArea->addSubWindow(document);
        const int border =
            sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->resize(made.width() + 2 * border, made.height() + title + border);
        // The frame keeps the document's minimum width, which Qt's frame
        // otherwise follows only when the user drags its edge.
        sub->setMinimumWidth(sub->minimumSizeHint().width());
        // The child's hiding counts too: a minimised document closing is
        // hidden already.
        sub->installEventFilter(this);
        document->installEventFilter(this);
        connect(document, &QObject::destroyed, this, [this](QObject* o) { dropDocument(o); });
    }
    // A document shows the frame with it; a new one fills the work area.
    Show();
    document->show();
    if (first)
        sub->showMaximized();
    else
        sub->show();
    mdiArea->setActiveSubWindow(sub);
    activeDocument_ = document;
    updateMenuBar();
    return sub;
}

void MDIFrm::setDocumentMenuBar(QWidget* document, QMenuBar* bar) {
    auto old = documentBars_.find(document);
    if (old != documentBars_.end()) {
        if (old->second == bar) return;
        menuStack_->removeWidget(old->second);
        old->second->deleteLater();
    } else {
        document->installEventFilter(this);
        connect(document, &QObject::destroyed, this, [this](QObject* o) { dropDocument(o); });
    }
    documentBars_[document] = bar;
    menuStack_->addWidget(bar);
    updateMenuBar();
}

QMenuBar* MDIFrm::currentMenuBar() const {
    return qobject_cast<QMenuBar*>(menuStack_->currentWidget());
}

void MDIFrm::dropDocument(QObject* document) {
    auto it = documentBars_.find(document);
    if (it != documentBars_.end()) {
        menuStack_->removeWidget(it->second);
        it->second->deleteLater();
        documentBars_.erase(it);
    }
    updateMenuBar();
}

bool MDIFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Show ||
        event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent)
        if (documentBars_.count(watched) || qobject_cast<QMdiSubWindow*>(watched)) updateMenuBar();
    return QMainWindow::eventFilter(watched, event);
}

void MDIFrm::updateMenuBar() {
    // The document on show is the current child, or else the one shown last
    // while it is still open (a tool window taking the focus leaves the
    // document's menus in place). A minimised child is still open, though
    // its document is hidden (and the child itself, while it minimises); an
    // unloaded one is not, before it is gone.
    auto open = [this](QWidget* doc) {
        if (!doc) return false;
        if (auto* form = qobject_cast<vorn::platform::Form*>(doc))
            if (!vorn::platform::Form::loadedForms().contains(form)) return false;
        for (QMdiSubWindow* s : mdiArea->subWindowList())
            if (s->widget() == doc) return s->isMinimized() || (!s->isHidden() && !doc->isHidden());
        return false;
    };
    QWidget* doc = nullptr;
    if (QMdiSubWindow* sub = mdiArea->currentSubWindow()) doc = sub->widget();
    if (!open(doc)) doc = activeDocument_;
    if (!open(doc)) {
        doc = nullptr;
        for (QMdiSubWindow* s : mdiArea->subWindowList())
            if (open(s->widget())) doc = s->widget();
    }
    activeDocument_ = doc;
    auto it = doc ? documentBars_.find(doc) : documentBars_.end();
    QMenuBar* bar = it != documentBars_.end() ? it->second : frameMenuBar;
    if (menuStack_->currentWidget() != bar) menuStack_->setCurrentWidget(bar);
}

bool MDIFrm::toolbarKeyBuilt(int toolbar, const QString& key) {
    for (const vorn::ToolbarButton& b : vorn::toolbarButtons(toolbar))
        if (b.kind == vorn::ToolbarButton::Button && b.key == key) return b.enabled();
    return false;
}

QAction* MDIFrm::toolbarButton(int toolbar, const QString& key) const {
    if (toolbar < 1 || toolbar > 5) return nullptr;
    // Asking for a button builds its toolbar.
    for (QAction* a : const_cast<MDIFrm*>(this)->toolbar(toolbar)->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

void MDIFrm::enterEdition(QToolBar* standard, QToolBar* format) {
    Toolbar1->setVisible(false);
    standard->setVisible(true);
    format->setVisible(true);
}

void MDIFrm::leaveEdition(QToolBar* standard, QToolBar* format) {
    format->setVisible(false);
    standard->setVisible(false);
    Toolbar1->setVisible(true);
    MnuVerBarradeferramentas->setChecked(true);
}

void MDIFrm::Combo1_Click() {
    const QString name = Combo1->currentText();
    if (EditTextFrm* w = EditTextFrm::loaded()) w->setTextFontName(name);
    gTFntName = name;
}

void MDIFrm::Combo2_Click() {
    const QString text = Combo2->currentText();
    if (EditTextFrm* w = EditTextFrm::loaded()) w->setTextFontSize(text.toFloat());
    gTFntSize = text.toInt();
}

void MDIFrm::Combo3_Click() {
    // The box accepts typed text: only a size the edit box can show is taken.
    bool ok = false;
    const int size = Combo3->currentText().trimmed().toInt(&ok);
    if (!ok || size < 1 || size > kMaxGraphicFontSize) return;
    gChosenFontSize = size;
    if (EditGraphFrm* w = EditGraphFrm::loaded()) w->EscolherTamanhoDaLetra();
    gTFntSize = size;
}

void MDIFrm::MnuFicheiroNovo_Click() {
    offerStartDialog();
}

void MDIFrm::MnuFicheiroSair_Click() {
    // With no document open nothing can refuse the close; should something
    // still refuse it, the program stays rather than lose work.
    close();
}

void MDIFrm::MnuVerBarradeferramentas_Click() {
    MnuVerBarradeferramentas->setChecked(!MnuVerBarradeferramentas->isChecked());
    Toolbar1->setVisible(MnuVerBarradeferramentas->isChecked());
}

void MDIFrm::MnuAjudadovorn_Click() {
    ShowHelp();
}

void MDIFrm::MnuAjudaAcercadoVORN_Click() {
    MostrarAboutFrm();
}

void MDIFrm::Command1_Click(int index) {
    if (index == 74) { // dock at the right
        Picture3->setVisible(false);
        Picture4->setVisible(true);
        CaracterToolbarFrm::instance().hide();
        gCharTool = 4;
    } else if (index == 75) { // dock at the top
        Picture3->setVisible(true);
        Picture4->setVisible(false);
        CaracterToolbarFrm::instance().hide();
        gCharTool = 3;
    } else if (index == 72 || index == 77) { // floating, vertical
        Picture3->setVisible(false);
        Picture4->setVisible(false);
        MostrarCaracterToolbar();
        CaracterToolbarFrm::instance().showVertical();
        gCharTool = 1;
        vorn::keepTableClearOfQuickBar();
    } else if (index == 73 || index == 76) { // floating, horizontal
        Picture3->setVisible(false);
        Picture4->setVisible(false);
        MostrarCaracterToolbar();
        CaracterToolbarFrm::instance().showHorizontal();
        gCharTool = 2;
        vorn::keepTableClearOfQuickBar();
    } else if (index >= 0 && index < 150) {
        InsertCharacterIntoDocument(Command1[index]->text());
    }
}

void MDIFrm::Command2_Click() {
    Picture3->setVisible(false);
    gCharTool = 0;
}

void MDIFrm::Command3_Click() {
    Picture4->setVisible(false);
    gCharTool = 0;
}
