/*
 * Paints a fixed 480 by 280 pixel splash, centred on the primary screen's available area: a dark
 * gradient, a calculator-style screen with the name in dot glyphs and a sine trace, a pad of keys
 * and the name again as text. It keeps no state; all of it is drawn again in each paintEvent.
 */
#include "app/SplashFrm.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

SplashFrm::SplashFrm()
    : SingleForm(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(480, 280);
    // Without a primary screen the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void SplashFrm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(52, 56, 66));
    bg.setColorAt(1, QColor(24, 26, 32));
    p.fillRect(rect(), bg);

    // A calculator screen of 131 x 64 pixels, drawn at 2 x 2.
    const QRect screen(40, 50, 262, 128);
    p.setPen(QPen(QColor(10, 10, 10), 3));
    p.setBrush(QColor(61, 96, 60).lighter(190));
    p.drawRect(screen.adjusted(-6, -6, 6, 6));
    p.fillRect(screen, QColor(150, 180, 140));
    // Antialiasing is turned off so the dots and the trace stay crisp squares.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(30, 50, 30);
    // "VORN" in 5 x 7 dots, each dot 2 x 2 screen pixels times 3.
    static const char* const glyphs[4][7] = {
        {"10001", "10001", "10001", "10001", "01010", "01010", "00100"},
        {"01110", "10001", "10001", "10001", "10001", "10001", "01110"},
        {"11110", "10001", "10001", "11110", "10100", "10010", "10001"},
        {"10001", "11001", "10101", "10011", "10001", "10001", "10001"},
    };
    const int dot = 6;
    int x0 = screen.left() + 22;
    const int y0 = screen.top() + 22;
    for (const auto& glyph : glyphs) {
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (glyph[r][c] == '1') p.fillRect(x0 + c * dot, y0 + r * dot, dot, dot, ink);
        // Each letter takes 5 dots plus 1 dot of gap, 6 * 6 = 36 pixels, so the four letters run
        // from x 62 to 62 + 3 * 36 + 30 = 200, inside the screen's right edge at 302.
        x0 += 6 * dot;
    }
    // A little graph under the name.
    for (int x = 0; x < 116; ++x) {
        // The amplitude is 12 pixels, so the trace stays between top + 88 and top + 112, inside
        // the 128-pixel height; 116 steps of 2 pixels span left + 16 to left + 248.
        const int y = int(12 * std::sin(x / 9.0));
        p.fillRect(screen.left() + 16 + 2 * x, screen.top() + 100 - y, 2, 2, ink);
    }

    // Keys beside the screen.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // The top row of the 4 by 3 pad is orange, the other three rows grey.
            p.setBrush(r == 0 ? QColor(200, 120, 40) : QColor(190, 190, 200));
            p.drawRoundedRect(QRectF(338 + c * 36, 56 + r * 30, 28, 20), 4, 4);
        }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(220, 220, 225));
    p.drawText(QRect(0, 210, width(), 40), Qt::AlignCenter, QStringLiteral("VORN"));
}
