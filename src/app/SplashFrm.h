#pragma once
// The splash window shown while the program starts without a document: a
// picture of our own, with no behaviour.

#include "platform/form.h"

class SplashFrm : public vorn::platform::SingleForm<SplashFrm> {
    Q_OBJECT
public:
    SplashFrm();

protected:
    void paintEvent(QPaintEvent* event) override;
};
