#include "charset/quick_bar.h"

#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/tool_window_geometry.h"
#include "common/settings_record.h"
#include "platform/main_window_host.h"
#include "platform/twips.h"
#include "platform/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vorn {

namespace {

int screenWidthPixels() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

// The strips and the floating window for a state from 1 to 4 (the shared
// step of a document window's load and of View > Quick bar).
void showQuickBar(int state) {
    platform::MainWindowHost& main = platform::mainWindowHost();
    switch (state) {
    // The layout before the show: the window maps at its size.
    case 1:
        CaracterToolbarFrm::instance().showVertical();
        MostrarCaracterToolbar();
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(false);
        break;
    case 2:
        CaracterToolbarFrm::instance().showHorizontal();
        MostrarCaracterToolbar();
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(false);
        break;
    case 3:
    case 4:
        // Loaded, not shown: the bar lives in the main window's strip.
        CaracterToolbarFrm::instance().hide();
        main.quickBarStrip(3)->setVisible(state == 3);
        main.quickBarStrip(4)->setVisible(state == 4);
        break;
    default:
        break;
    }
}

// The panel whose width puts the floating window at the right edge of the
// screen: the one the state shows. A window just loaded shows both, and the
// narrow vertical one would leave a horizontal bar reaching past the edge.
// In the docked states the one that is visible, the vertical one while both
// are.
const QWidget* measuredPanel(const CaracterToolbarFrm& bar) {
    if (gCharTool == 1) return bar.Picture2;
    if (gCharTool == 2) return bar.Picture1;
    if (!bar.Picture2->isHidden()) return bar.Picture2;
    if (!bar.Picture1->isHidden()) return bar.Picture1;
    return nullptr;
}

// The table at its stored place. The default place is the floating bar's
// default place too, and lies under the bar docked at the top: there the
// table opens beside the bar, not over it.
void placeTable(CaracterTableFrm& table) {
    table.setLeft(gChrTbPoX);
    table.setTop(gChrTbPoY);
    keepTableClearOfQuickBar();
}

// The quick bar that shows, as a rectangle of the screen: the floating
// window, else the strip docked in the main window, laid out as it will
// show; null when none shows.
QRect shownBarArea() {
    if (const CaracterToolbarFrm* bar = CaracterToolbarFrm::loaded(); bar && bar->isVisible())
        return platform::estimatedFrame(*bar);
    if (platform::MainWindowHost* main = platform::loadedMainWindowHost())
        for (int place : {3, 4})
            if (QWidget* strip = main->quickBarStrip(place); strip && strip->isVisible()) {
                // A strip just shown takes its place at the main window's
                // next layout.
                if (QLayout* layout = strip->window()->layout()) layout->activate();
                return QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size());
            }
    return {};
}

// Where the table was last moved clear of the bar, in twips.
std::optional<QPoint> gTableClearAt;

bool tableStandsWhereLeft(const CaracterTableFrm& table) {
    return gTableClearAt && *gTableClearAt == QPoint(table.Left(), table.Top());
}

// The floating bar takes its final place and size only once the window
// manager has framed it, which may be after the table opened beside it:
// while the table still stands there, it is moved clear of the bar again as
// the bar settles into its frame. A move or a resize after that is the
// user's, and leaves the table where it is.
class TableFollowsBar : public QObject {
public:
    explicit TableFollowsBar(QWidget& bar) : QObject(&bar) {
        setObjectName(QStringLiteral("vorn-table-follows-bar"));
        bar.installEventFilter(this);
    }

    static void watch(QWidget& bar) {
        if (!bar.findChild<TableFollowsBar*>(QStringLiteral("vorn-table-follows-bar"),
                                             Qt::FindDirectChildrenOnly))
            new TableFollowsBar(bar);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            platform::frameSettling(*static_cast<QWidget*>(watched))) {
            const CaracterTableFrm* table = CaracterTableFrm::loaded();
            if (table && tableStandsWhereLeft(*table))
                QMetaObject::invokeMethod(this, &keepTableClearOfQuickBar, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void keepTableClearOfQuickBar() {
    gTableClearAt.reset();
    const SettingsRecord defaults;
    if (gChrTbPoX != defaults.ChrTbPoX || gChrTbPoY != defaults.ChrTbPoY) return;
    CaracterTableFrm* table = CaracterTableFrm::loaded();
    if (!table || !table->isVisible()) return;
    const QRect bar = shownBarArea();
    if (bar.isNull()) return;
    platform::moveClearOf(*table, bar);
    gTableClearAt = QPoint(table->Left(), table->Top());
    if (CaracterToolbarFrm* floating = CaracterToolbarFrm::loaded();
        floating && floating->isVisible())
        TableFollowsBar::watch(*floating);
}

void giveKeyboardToDocument() {
    platform::MainWindowHost* main = platform::loadedMainWindowHost();
    if (main && main->Enabled()) main->SetFocus();
}

int settingsTwips(double twips) {
    return int(std::clamp(std::nearbyint(twips), -32768.0, 32767.0));
}

void restoreQuickBarAndTable() {
    platform::MainWindowHost& main = platform::mainWindowHost();
    if (gCharTool >= 1 && gCharTool <= 4) {
        showQuickBar(gCharTool);
    } else if (gCharTool == 0) {
        CaracterToolbarFrm::instance().hide();
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(false);
    } else {
        // A state edited by hand shows no quick bar.
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(false);
    }
    if (gChrTbExi == 1) {
        MostrarCaracterTableFrm();
        if (CaracterTableFrm* t = CaracterTableFrm::loaded()) placeTable(*t);
    }
}

void recordAndHideQuickBarAndTable() {
    platform::MainWindowHost& main = platform::mainWindowHost();
    CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
    // Hidden is the strips' own state, whether or not the frame is on show.
    if (bar.isHidden()) gCharTool = 0;
    if (!main.quickBarStrip(3)->isHidden()) gCharTool = 3;
    if (!main.quickBarStrip(4)->isHidden()) gCharTool = 4;

    CaracterTableFrm& table = CaracterTableFrm::instance();
    if (table.isHidden()) {
        gChrTbExi = 0;
    } else {
        gChrTbExi = 1;
        gChrTbPoX = settingsTwips(table.Left());
        gChrTbPoY = settingsTwips(table.Top());
    }

    bar.hide();
    main.quickBarStrip(3)->setVisible(false);
    main.quickBarStrip(4)->setVisible(false);
    table.hide();
}

void VerBarradecaracteres() {
    CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
    // The right edge of the screen.
    if (const QWidget* panel = measuredPanel(bar)) {
        bar.setLeft(platform::placePixelsToTwips(screenWidthPixels() - panel->width()));
        bar.setTop(1000);
    }
    if (gCharTool == 0) {
        showQuickBar(3);
        gCharTool = 3;
        return;
    }
    showQuickBar(gCharTool);
}

void VerTabeladecaracteres() {
    MostrarCaracterTableFrm();
    CaracterTableFrm* t = CaracterTableFrm::loaded();
    if (!t) return;
    placeTable(*t);
    gChrTbExi = 1;
}

} // namespace vorn
