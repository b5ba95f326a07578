/*
 * Draws every toolbar, quick-bar and program icon in code with QPainter, so no image files are
 * involved. A table built once maps each toolbar key text to a drawing function, and several keys
 * can share one drawing. toolbarIcon looks the key up and falls back to a plain page. Each drawing
 * runs through paint, which maps a 16-unit grid onto a double-resolution pixmap. The small helpers
 * set the pen or brush they need, but transforms and any state they leave unset carry over to the
 * next helper within the same icon.
 */
#include "app/toolbar_icons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace vorn {

namespace {

using Draw = std::function<void(QPainter&)>;

// Pictures are drawn on a 16 x 16 grid at twice the resolution.
QIcon paint(const Draw& draw, int size = 16) {
    // The pixmap is twice the requested size on each side. A default 16 gives 32 x 32 pixels, and
    // the 24 used for quick-bar icons gives 48 x 48.
    QPixmap pm(size * 2, size * 2);
    // Starts transparent so that any area the drawing leaves untouched shows the toolbar behind
    // it.
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap's ratio is set and the pixmap is
        // wrapped in an icon.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Lets drawings work in 16-unit coordinates: the grid point (8, 8) lands on pixel (16,
        // 16).
        p.scale(2, 2);
        draw(p);
    }
    // With a ratio of 2, Qt treats the 32-pixel pixmap as a 16-pixel icon, so high-density screens
    // get the extra detail.
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

// Shared colours: general ink, accent blue, and the calculator screen's background and ink.
const QColor kInk(40, 40, 40);
const QColor kBlue(40, 90, 180);
const QColor kLcd(150, 180, 140);
const QColor kLcdInk(30, 50, 30);

// A sheet with its top-right corner folded 3 units down. With the default rectangle the cut runs
// from (10, 1) to (13, 4), because QRectF's right() is left plus width.
void page(QPainter& p, QRectF r = {3, 1, 10, 14}, QColor fill = Qt::white) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(fill);
    p.drawPath(path);
    // These two strokes draw the inner edges of the fold, forming a small triangle in the corner.
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

void textLines(QPainter& p, QRectF r, int n) {
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    for (int i = 0; i < n; ++i) {
        double y = r.top() + i * 2.2;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2) * 2, y));
    }
}

// The size is passed to setPixelSize in grid units, so after the painter's scale an 11 is drawn 22
// real pixels high. The pen colour becomes the text colour, and the text is centred in r.
void letter(QPainter& p, const QString& s, QRectF r, QColor c = kInk, bool bold = true,
            bool italic = false, bool underline = false, int pt = 11) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pt);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

// A back panel and tab, then a lighter front flap whose top edge is shifted right so the folder
// looks open.
void folder(QPainter& p) {
    p.setPen(QPen(QColor(140, 100, 20), 0.8));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1, 4, 14, 10));
    p.drawRect(QRectF(1, 3, 5, 1.5));
    p.setBrush(QColor(250, 220, 120));
    QPolygonF front({{3, 7}, {15.5, 7}, {14, 14}, {1, 14}});
    p.drawPolygon(front);
}

// The body colour is a parameter so the HP save variant can reuse the shape in green.
void floppy(QPainter& p, QColor body = kBlue) {
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(body);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void printer(QPainter& p) {
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 6));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 10.5, 8, 4));
}

// The handle starts at 0.7 r along both axes, which is about on the rim at 45 degrees, and reaches
// 4 units further. With the defaults it runs from (9.3, 9.3) to (13.3, 13.3).
void magnifier(QPainter& p, QPointF c = {6.5, 6.5}, double r = 4) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(c, r, r);
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 0.7 + 4, r * 0.7 + 4));
}

// The head is two 3.5-unit strokes from the tip. They are made by copying the line from the tip
// back toward the start and turning each copy 35 degrees either way, so the head follows any
// direction of the shaft.
void arrow(QPainter& p, QPointF from, QPointF to, QColor c = kBlue, double w = 1.6) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QLineF l(to, from);
    QLineF a = l;
    a.setLength(3.5);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(3.5);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// The back arrow mirrors the forward one across x = 8. Its curve ends at (3, 7), and the head's
// two strokes run up and to the side from that tip, with dx flipping the side.
void curvedArrow(QPainter& p, bool back) {
    QPainterPath path;
    if (back) {
        path.moveTo(13, 12);
        path.cubicTo(14, 4, 6, 2, 3, 7);
    } else {
        path.moveTo(3, 12);
        path.cubicTo(2, 4, 10, 2, 13, 7);
    }
    p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPointF tip = back ? QPointF(3, 7) : QPointF(13, 7);
    double dx = back ? 1 : -1;
    p.drawLine(tip, tip + QPointF(dx * 0.5, -4));
    p.drawLine(tip, tip + QPointF(dx * 4, 0.5));
}

// The calculator-screen rectangle used by the HP preview and by picture.
void lcd(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kLcd);
    p.drawRect(r);
}

// A small calculator picture: a hill and a sun.
void picture(QPainter& p, QRectF r, bool calculator) {
    // On the calculator variant both the hill and the sun use the one dark screen ink over the
    // screen colour. Otherwise the picture gets a blue sky, a green hill and a yellow sun.
    if (calculator) {
        lcd(p, r);
    } else {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(170, 210, 250));
        p.drawRect(r);
    }
    QColor hill = calculator ? kLcdInk : QColor(60, 150, 60);
    QColor sun = calculator ? kLcdInk : QColor(240, 190, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(hill);
    // The hill peaks 40% across and 40% down the rectangle, with its base inset 0.5 units at each
    // end.
    p.drawPolygon(QPolygonF({{r.left() + 0.5, r.bottom()},
                             {r.left() + r.width() * 0.4, r.top() + r.height() * 0.4},
                             {r.right() - 0.5, r.bottom()}}));
    p.setBrush(sun);
    // The sun sits 3 units in from the top-right corner with a radius of 1.6.
    p.drawEllipse(QPointF(r.right() - 3, r.top() + 3), 1.6, 1.6);
}

// Draws cols + 1 vertical and rows + 1 horizontal lines, including the outer edges, by dividing
// the width by cols and the height by rows. Three columns across {0.5, 4.5, 15, 7} put lines at x
// 0.5, 5.5, 10.5 and 15.5.
void cellGrid(QPainter& p, QRectF r, int cols, int rows) {
    p.setPen(QPen(QColor(90, 90, 90), 0.5));
    for (int i = 0; i <= cols; ++i)
        p.drawLine(QPointF(r.left() + r.width() * i / cols, r.top()),
                   QPointF(r.left() + r.width() * i / cols, r.bottom()));
    for (int j = 0; j <= rows; ++j)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * j / rows),
                   QPointF(r.right(), r.top() + r.height() * j / rows));
}

// A filled circle, then a narrower ellipse for a meridian and a horizontal line for the equator.
void globe(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(20, 90, 140), 0.9));
    p.setBrush(QColor(150, 210, 240));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
}

// add stores one drawing under each listed key. Lookups compare exact QString text, so each key
// must equal the toolbar key character for character. Keys are read as UTF-8 because many carry
// accented letters.
QHash<QString, Draw> drawings() {
    QHash<QString, Draw> d;
    auto add = [&](std::initializer_list<const char*> keys, Draw draw) {
        for (const char* k : keys) d.insert(QString::fromUtf8(k), draw);
    };
    // Keys listed together share one drawing.
    add({"New", "Novo"}, [](QPainter& p) { page(p); });
    add({"Open", "Abrir"}, [](QPainter& p) { folder(p); });
    add({"Save", "Guardar"}, [](QPainter& p) { floppy(p); });
    // The label sits in the rectangle that plain floppy fills white at (4, 2, 8, 5).
    add({"Guardar como ficheiro HP"}, [](QPainter& p) {
        floppy(p, QColor(60, 130, 70));
        letter(p, "HP", QRectF(4, 2, 8, 5), kInk, true, false, false, 5);
    });
    add({"Print", "Imprimir"}, [](QPainter& p) { printer(p); });
    add({"Help", "Ajuda"}, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        letter(p, "?", QRectF(1, 1, 14, 14), Qt::white);
    });
    add({"Localizar e substituir"}, [](QPainter& p) {
        page(p, {1, 1, 10, 13});
        textLines(p, {3, 6, 6, 4}, 3);
        magnifier(p, {9.5, 8.5}, 3.2);
    });
    add({"Translinear palavras"}, [](QPainter& p) {
        textLines(p, {1, 3, 14, 6}, 1);
        p.setPen(QPen(kInk, 0.8));
        p.drawLine(QPointF(1, 13), QPointF(7, 13));
        QPainterPath path;
        path.moveTo(1, 8);
        path.lineTo(12, 8);
        path.cubicTo(15.5, 8, 15.5, 13, 12, 13);
        path.lineTo(10, 13);
        p.setPen(QPen(kBlue, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.drawLine(QPointF(10, 13), QPointF(12, 11));
        p.drawLine(QPointF(10, 13), QPointF(12, 15));
    });
    add({"Cortar"}, [](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(180, 30, 30), 1.4));
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    });
    add({"Copiar"}, [](QPainter& p) {
        page(p, {1, 1, 9, 10});
        page(p, {6, 5, 9, 10});
    });
    add({"Colar"}, [](QPainter& p) {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 1.5, 5, 2.5));
        page(p, {7, 6, 8, 9.5});
    });
    add({"Anular Introdução"}, [](QPainter& p) { curvedArrow(p, true); });
    add({"Refazer Introdução"}, [](QPainter& p) { curvedArrow(p, false); });
    add({"Barra de caracteres"}, [](QPainter& p) {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(0.5, 4.5, 15, 7));
        cellGrid(p, {0.5, 4.5, 15, 7}, 3, 1);
        // Each glyph is centred in one of the three 5-wide cells that cellGrid drew above.
        letter(p, QString(QChar(0x03A3)), {0.5, 4.5, 5, 7}, kInk, false, false, false, 6);
        letter(p, QString(QChar(0x221A)), {5.5, 4.5, 5, 7}, kInk, false, false, false, 6);
        letter(p, QString(QChar(0x03C0)), {10.5, 4.5, 5, 7}, kInk, false, false, false, 6);
    });
    add({"Tabela de caracteres"}, [](QPainter& p) {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        cellGrid(p, {1.5, 1.5, 13, 13}, 3, 3);
        // Glyphs go in the first and last of the nine cells. The last starts at 1.5 + 2 × 13 / 3,
        // about 10.2.
        letter(p, QString(QChar(0x03B1)), {1.5, 1.5, 4.3, 4.3}, kBlue, false, false, false, 5);
        letter(p, QString(QChar(0x221E)), {10.2, 10.2, 4.3, 4.3}, kBlue, false, false, false, 5);
    });
    add({"Pré-visualizar normal"}, [](QPainter& p) {
        page(p, {1, 1, 10, 13});
        textLines(p, {3, 5, 6, 8}, 4);
        magnifier(p, {10, 10}, 3);
    });
    add({"Pré-visualizar com quebras de linha"}, [](QPainter& p) {
        page(p, {1, 1, 10, 13});
        textLines(p, {3, 5, 4, 8}, 4);
        p.setPen(QPen(kBlue, 1.2));
        p.drawLine(QPointF(8, 5), QPointF(8, 9));
        p.drawLine(QPointF(8, 9), QPointF(5, 9));
        magnifier(p, {11, 11}, 2.8);
    });
    add({"Pré-visualizar HP48"}, [](QPainter& p) {
        lcd(p, {0.5, 2.5, 15, 9});
        letter(p, "HP", {0.5, 2.5, 15, 9}, kLcdInk, true, false, false, 7);
        magnifier(p, {12, 12}, 2.4);
    });
    add({"Pré-visualizar código fonte da selecção"}, [](QPainter& p) {
        page(p, {1, 1, 11, 14});
        letter(p, "{ }", {1, 3, 11, 9}, kBlue, true, false, false, 7);
        magnifier(p, {11.5, 11.5}, 2.6);
    });
    add({"Ecrã inteiro"}, [](QPainter& p) {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(220, 230, 245));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        arrow(p, {6, 7}, {3, 4.5}, kBlue, 1.1);
        arrow(p, {10, 9}, {13, 11.5}, kBlue, 1.1);
    });
    add({"Pré-visualizar a página Web"}, [](QPainter& p) {
        globe(p, {7, 7}, 5.5);
        magnifier(p, {11.5, 11.5}, 2.6);
    });
    add({"Nova página Web"}, [](QPainter& p) {
        page(p);
        globe(p, {8, 9.5}, 4);
    });
    add({"Pdf"}, [](QPainter& p) {
        page(p, {2, 1, 12, 14}, QColor(250, 235, 235));
        letter(p, "PDF", {2, 5, 12, 7}, QColor(190, 20, 20), true, false, false, 5);
    });
    add({"Enviar para edição gráfica"}, [](QPainter& p) {
        letter(p, "T", {0, 0, 7, 8}, kInk, true, false, false, 8);
        arrow(p, {3, 11}, {9, 11});
        letter(p, "A", {8, 6, 8, 10}, QColor(170, 40, 140), true, true, false, 10);
    });
    add({"Enviar para edição textual"}, [](QPainter& p) {
        letter(p, "A", {0, 0, 8, 8}, QColor(170, 40, 140), true, true, false, 8);
        arrow(p, {3, 11}, {9, 11});
        letter(p, "T", {8, 6, 8, 10}, kInk, true, false, false, 10);
    });
    add({"Enviar para edição textual código fonte"}, [](QPainter& p) {
        letter(p, "A", {0, 0, 8, 8}, QColor(170, 40, 140), true, true, false, 8);
        arrow(p, {3, 11}, {8, 11});
        letter(p, "{}", {7, 6, 9, 10}, kBlue, true, false, false, 8);
    });
    add({"Teste de integridade"}, [](QPainter& p) {
        page(p);
        p.setPen(QPen(QColor(30, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{5, 8.5}, {7.5, 11.5}, {12, 4.5}}));
    });
    // Bold, italic and underline are each shown as the font style of a single letter filling the
    // whole grid.
    add({"Bold"}, [](QPainter& p) { letter(p, "B", {0, 0, 16, 16}, kInk, true); });
    add({"Itálico à direita"},
        [](QPainter& p) { letter(p, "I", {0, 0, 16, 16}, kInk, true, true); });
    add({"Underline"},
        [](QPainter& p) { letter(p, "U", {0, 0, 16, 16}, kInk, true, false, true); });
    add({"Normal"}, [](QPainter& p) { letter(p, "N", {0, 0, 16, 16}, kInk, false); });
    add({"Inverso"}, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(2, 2, 12, 12));
        letter(p, "A", {2, 2, 12, 12}, Qt::white);
    });
    add({"Itálico à esquerda"}, [](QPainter& p) {
        // The italic letter leaning the other way.
        p.translate(8, 8);
        // The shear is applied around the centre (8, 8), so x shifts by 0.35 times the distance
        // from centre. The top moves 2.8 units left and the bottom 2.8 right, and the following
        // letter call inherits this transform.
        p.shear(0.35, 0);
        p.translate(-8, -8);
        letter(p, "I", {0, 0, 16, 16}, kInk, true);
    });
    add({"Dupla largura"}, [](QPainter& p) {
        p.translate(0, 0);
        // Doubles every horizontal distance, so the 8-wide text box fills the full 16 units and
        // the letter is drawn twice as wide.
        p.scale(2, 1);
        letter(p, "A", {0, 0, 8, 16}, kInk, true, false, false, 10);
    });
    add({"Superior à linha"}, [](QPainter& p) {
        // The base letter sits low and the blue 2 sits high and to the right; the next drawing
        // swaps these positions.
        letter(p, "x", {0, 4, 10, 12}, kInk, false);
        letter(p, "2", {8, 0, 8, 9}, kBlue, true, false, false, 7);
    });
    add({"Inferior à linha"}, [](QPainter& p) {
        letter(p, "x", {0, 0, 10, 12}, kInk, false);
        letter(p, "2", {8, 7, 8, 9}, kBlue, true, false, false, 7);
    });
    add({"Cor do texto"}, [](QPainter& p) {
        letter(p, "A", {0, 0, 16, 12}, kInk, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        // A red bar under the letter stands for the chosen text colour.
        p.drawRect(QRectF(2, 12, 12, 3));
    });
    add({"Cor de fundo"}, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 60));
        p.drawRect(QRectF(1, 1, 14, 14));
        letter(p, "A", {1, 1, 14, 14}, kInk, true);
    });
    // The three insert-image keys share the picture shape, either in colour or on the calculator
    // screen, and differ only in the marks drawn over it.
    add({"Inserir imagem BMP"}, [](QPainter& p) { picture(p, {1, 2.5, 14, 11}, false); });
    add({"Inserir imagem GROB"}, [](QPainter& p) {
        picture(p, {1, 2.5, 14, 11}, true);
        letter(p, "G", {1, 2.5, 7, 7}, kLcdInk, true, false, false, 6);
    });
    add({"Inserir imagem PELZO"}, [](QPainter& p) {
        picture(p, {1, 2.5, 14, 11}, true);
        cellGrid(p, {1, 2.5, 14, 11}, 4, 2);
    });
    add({"Lista de símbolos"}, [](QPainter& p) {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawRect(QRectF(3, 3.5 + i * 3.7, 2, 2.5));
            p.setPen(QPen(QColor(120, 120, 120), 0.8));
            p.drawLine(QPointF(6.5, 4.8 + i * 3.7), QPointF(12.5, 4.8 + i * 3.7));
        }
    });
    add({"Criar novo símbolo"}, [](QPainter& p) {
        // A 4 x 6 cell with a few pixels set.
        QRectF cell(3, 1, 8, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(cell);
        p.setBrush(kInk);
        // Each pair is a column and row in the 4 x 6 cell, and each pixel is 2 units square. For
        // example, {3, 1} fills the square at (9, 3).
        const int set[][2] = {{1, 0}, {2, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}, {1, 3}, {2, 3}};
        for (auto& s : set) p.drawRect(QRectF(3 + s[0] * 2, 1 + s[1] * 2, 2, 2));
        // The grid is drawn after the pixels so its lines stay visible on top of them.
        cellGrid(p, cell, 4, 6);
        p.setPen(QPen(QColor(200, 120, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
        // A diagonal stroke across the lower-right corner.
        p.drawLine(QPointF(9, 15), QPointF(15, 9));
    });
    add({"Converter formatos de imagem"}, [](QPainter& p) {
        picture(p, {0.5, 0.5, 8, 7}, false);
        picture(p, {7.5, 8.5, 8, 7}, true);
        arrow(p, {3, 10}, {5.5, 13.5}, kBlue, 1.2);
        arrow(p, {13, 6}, {10.5, 2.5}, kBlue, 1.2);
    });
    // The partial and total keys share the grid. The total one fills a different second block and
    // adds a second arrow pointing the other way.
    add({"Optimizar imagens parcial"}, [](QPainter& p) {
        cellGrid(p, {1, 3, 14, 10}, 4, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(1, 3, 3.5, 5));
        p.drawRect(QRectF(1, 8, 7, 5));
        arrow(p, {15, 1.5}, {9.5, 1.5}, QColor(30, 150, 40), 1.2);
    });
    add({"Optimizar imagens total"}, [](QPainter& p) {
        cellGrid(p, {1, 3, 14, 10}, 4, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(1, 3, 3.5, 5));
        p.drawRect(QRectF(8, 8, 3.5, 5));
        arrow(p, {15, 1.5}, {9.5, 1.5}, QColor(30, 150, 40), 1.2);
        arrow(p, {1, 1.5}, {6.5, 1.5}, QColor(30, 150, 40), 1.2);
    });
    return d;
}

} // namespace

QIcon toolbarIcon(const QString& key) {
    // The table is built on the first call and reused afterwards, but every call paints a new
    // pixmap.
    static const QHash<QString, Draw> all = drawings();
    auto it = all.find(key);
    // An unknown key still gets an icon: the plain page.
    if (it == all.end()) return paint([](QPainter& p) { page(p); });
    return paint(*it);
}

// Drawn at size 24 for a 48 x 48 pixmap, because the horizontal layouts reach x 21.5. Each case
// draws a white outline, then a blue band showing where the bar sits.
QIcon quickBarLayoutIcon(QuickBarLayout layout) {
    return paint(
        [layout](QPainter& p) {
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(Qt::white);
            switch (layout) {
            case QuickBarLayout::FloatVertical:
                p.drawRect(QRectF(9.5, 1.5, 6, 13));
                p.setBrush(kBlue);
                p.drawRect(QRectF(9.5, 1.5, 6, 2));
                break;
            case QuickBarLayout::FloatHorizontal:
                p.drawRect(QRectF(1.5, 5.5, 20, 6));
                p.setBrush(kBlue);
                p.drawRect(QRectF(1.5, 5.5, 20, 2));
                break;
            case QuickBarLayout::DockRight:
                p.drawRect(QRectF(1.5, 1.5, 20, 13));
                p.setBrush(kBlue);
                p.drawRect(QRectF(16.5, 1.5, 5, 13));
                break;
            case QuickBarLayout::DockTop:
                p.drawRect(QRectF(1.5, 1.5, 20, 13));
                p.setBrush(kBlue);
                p.drawRect(QRectF(1.5, 1.5, 20, 4));
                break;
            }
        },
        24);
}

// Drawn straight in 64 x 64 real pixels, with no scale or pixel ratio.
QIcon programIcon() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(30, 30, 30), 2));
        p.setBrush(QColor(70, 70, 80));
        p.drawRoundedRect(QRectF(8, 2, 48, 60), 6, 6);
        p.setBrush(kLcd);
        p.drawRect(QRectF(14, 8, 36, 20));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kLcdInk);
        p.drawText(QRectF(14, 8, 36, 20), Qt::AlignCenter, QStringLiteral("VORN"));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 200, 200));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) p.drawRect(QRectF(15 + c * 9, 34 + r * 8, 6, 5));
    }
    return QIcon(pm);
}

} // namespace vorn
