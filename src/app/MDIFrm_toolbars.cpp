// The main window's toolbar dispatch: each toolbar's keys and commands are
// one table (app/toolbar_buttons.cpp).
#include "app/MDIFrm.h"

#include "app/toolbar_buttons.h"

void MDIFrm::Toolbar1_ButtonClick(const QString& key) {
    vorn::runToolbarKey(1, key);
}
void MDIFrm::Toolbar2_ButtonClick(const QString& key) {
    vorn::runToolbarKey(2, key);
}
void MDIFrm::Toolbar3_ButtonClick(const QString& key) {
    vorn::runToolbarKey(3, key);
}
void MDIFrm::Toolbar4_ButtonClick(const QString& key) {
    vorn::runToolbarKey(4, key);
}
void MDIFrm::Toolbar5_ButtonClick(const QString& key) {
    vorn::runToolbarKey(5, key);
}
