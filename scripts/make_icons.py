#!/usr/bin/env python3
"""Writes the program's pictures as SVG files into src/platform/icons/: one per
toolbar key (named after the key: lower case, accents dropped, blanks as
"-"), the quick-bar strips' layout buttons and the program icon. Each toolbar
picture has a variant for dark palettes in icons/dark/, where what is drawn
straight on the button (letters, lines, arrows) is light; what is drawn on
the picture's own paper keeps its colours. Run it after changing a picture
here; the SVG files are committed."""

import math
import pathlib
import unicodedata

OUT = pathlib.Path(__file__).resolve().parent.parent / "src" / "platform" / "icons"

INK = "#282828"
BLUE = "#285ab4"
LCD = "#96b48c"
LCD_INK = "#1e321e"
GREY = "#787878"
FONT = "DejaVu Sans"


class Ground:
    """The colours of what stands straight on the button, not on a picture's
    own paper: on a light button face, and (DARK) on a dark one."""

    def __init__(self, ink, on_ink, blue, red, purple, green, grey, grid, pencil, bar, hp):
        self.ink, self.on_ink, self.blue, self.red, self.purple = ink, on_ink, blue, red, purple
        self.green, self.grey, self.grid, self.pencil, self.bar = green, grey, grid, pencil, bar
        self.hp = hp


LIGHT = Ground(INK, "white", BLUE, "#b41e1e", "#aa288c", "#1e9628", GREY, "#5a5a5a", "#c87814",
               "#dc1e1e", "#3c8246")
# Each stands 3:1 from any button face on which INK does not.
DARK = Ground("#f0f0f0", "#202020", "#8cb4ff", "#ff7878", "#f096dc", "#64d26e", "#b4b4b4",
              "#a0a0a0", "#f0a040", "#ff6464", "#82d28c")


def slug(key):
    plain = unicodedata.normalize("NFD", key).encode("ascii", "ignore").decode()
    return plain.lower().replace(" ", "-")


def svg(body, w=16, h=16):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def rect(x, y, w, h, fill="none", stroke=INK, sw=0.8):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"{s}/>\n'


def line(x1, y1, x2, y2, stroke=INK, sw=0.8, cap="butt"):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linecap="{cap}"/>\n')


def circle(cx, cy, r, fill="none", stroke=INK, sw=0.8):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>\n'


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=0.8):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}"/>\n')


def path(d, fill="none", stroke=INK, sw=0.8, cap="butt"):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}" stroke-linejoin="round"' \
        if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}/>\n'


def text(s, x, y, size, fill=INK, bold=True, italic=False, extra=""):
    weight = "bold" if bold else "normal"
    style = "italic" if italic else "normal"
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" '
            f'font-weight="{weight}" font-style="{style}" fill="{fill}" '
            f'text-anchor="middle"{extra}>{s}</text>\n')


def page(x=3, y=1, w=10, h=14, fill="white"):
    r, b = x + w, y + h
    return (path(f"M{x},{y} L{r - 3},{y} L{r},{y + 3} L{r},{b} L{x},{b} Z", fill) +
            path(f"M{r - 3},{y} L{r - 3},{y + 3} L{r},{y + 3}"))


def text_lines(x, y, w, n, colour=GREY):
    return "".join(line(x, y + i * 2.2, x + w - (i % 2) * 2, y + i * 2.2, colour)
                   for i in range(n))


def magnifier(cx=6.5, cy=6.5, r=4, handle=INK):
    d = r * 0.7
    return (circle(cx, cy, r, "#c8e6ff", INK, 1.6) +
            line(cx + d, cy + d, cx + d + 4, cy + d + 4, handle, 1.6))


def arrow(x1, y1, x2, y2, colour=BLUE, sw=1.6):
    angle = math.atan2(y1 - y2, x1 - x2)
    out = line(x1, y1, x2, y2, colour, sw, "round")
    for turn in (0.61, -0.61):
        ax = x2 + 3.5 * math.cos(angle + turn)
        ay = y2 + 3.5 * math.sin(angle + turn)
        out += line(x2, y2, round(ax, 2), round(ay, 2), colour, sw, "round")
    return out


def curved_arrow(back, colour=BLUE):
    if back:
        d, tip, dx = "M13,12 C14,4 6,2 3,7", (3, 7), 1
    else:
        d, tip, dx = "M3,12 C2,4 10,2 13,7", (13, 7), -1
    x, y = tip
    return (path(d, "none", colour, 1.6, "round") +
            line(x, y, x + dx * 0.5, y - 4, colour, 1.6, "round") +
            line(x, y, x + dx * 4, y + 0.5, colour, 1.6, "round"))


def picture(x, y, w, h, calculator):
    out = rect(x, y, w, h, LCD if calculator else "#aad2fa")
    hill = LCD_INK if calculator else "#3c963c"
    sun = LCD_INK if calculator else "#f0be28"
    out += path(f"M{x + 0.5},{y + h} L{x + w * 0.4},{y + h * 0.4} L{x + w - 0.5},{y + h} Z",
                hill, None)
    return out + circle(x + w - 3, y + 3, 1.6, sun, None)


def cell_grid(x, y, w, h, cols, rows, colour="#5a5a5a"):
    out = ""
    for i in range(cols + 1):
        out += line(round(x + w * i / cols, 2), y, round(x + w * i / cols, 2), y + h, colour, 0.5)
    for j in range(rows + 1):
        out += line(x, round(y + h * j / rows, 2), x + w, round(y + h * j / rows, 2), colour, 0.5)
    return out


def globe(cx, cy, r):
    return (circle(cx, cy, r, "#96d2f0", "#145a8c", 0.9) +
            ellipse(cx, cy, r * 0.45, r, "none", "#145a8c", 0.9) +
            line(cx - r, cy, cx + r, cy, "#145a8c", 0.9))


def folder():
    return (rect(1, 4, 14, 10, "#f0c850", "#8c6414") + rect(1, 3, 5, 1.5, "#f0c850", "#8c6414") +
            path("M3,7 L15.5,7 L14,14 L1,14 Z", "#fadc78", "#8c6414"))


def floppy(body=BLUE, outline=INK):
    return (rect(1.5, 1.5, 13, 13, body, outline) + rect(4, 2, 8, 5, "white") +
            rect(4.5, 9.5, 7, 5, "#c8c8c8"))


def printer():
    return rect(4, 1.5, 8, 6, "white") + rect(1.5, 6.5, 13, 6, "#aaaaaa") + rect(4, 10.5, 8, 4, "white")


def help_icon(disc=BLUE, mark="white"):
    return circle(8, 8, 7, disc, None) + text("?", 8, 12, 11, mark)


def icons(g):
    """The toolbar pictures by key, what stands on the button in g's colours."""
    return {
        ("New", "Novo"): page(),
        ("Open", "Abrir"): folder(),
        ("Save", "Guardar"): floppy(g.blue, g.ink),
        ("Guardar como ficheiro HP",): floppy(g.hp, g.ink) + text("HP", 8, 6.2, 5),
        ("Print", "Imprimir"): printer(),
        ("Help", "Ajuda"): help_icon(g.blue, g.on_ink),
        ("Localizar e substituir",): (page(1, 1, 10, 13) + text_lines(3, 6, 6, 3) +
                                      magnifier(9.5, 8.5, 3.2, g.ink)),
        ("Translinear palavras",): (text_lines(1, 3, 14, 1, g.grey) + line(1, 13, 7, 13, g.ink) +
                                    path("M1,8 L12,8 C15.5,8 15.5,13 12,13 L10,13", "none", g.blue,
                                         1.4) +
                                    line(10, 13, 12, 11, g.blue, 1.4) +
                                    line(10, 13, 12, 15, g.blue, 1.4)),
        ("Cortar",): (line(5, 1, 10, 10, g.ink, 1.2) + line(11, 1, 6, 10, g.ink, 1.2) +
                      circle(4.5, 12, 2.5, "none", g.red, 1.4) +
                      circle(11.5, 12, 2.5, "none", g.red, 1.4)),
        ("Copiar",): page(1, 1, 9, 10) + page(6, 5, 9, 10),
        ("Colar",): (rect(1.5, 2.5, 10, 12, "#be8c50") + rect(4, 1.5, 5, 2.5, "#c8c8c8") +
                     page(7, 6, 8, 9.5)),
        ("Anular Introdução",): curved_arrow(True, g.blue),
        ("Refazer Introdução",): curved_arrow(False, g.blue),
        ("Barra de caracteres",): (rect(0.5, 4.5, 15, 7, "#e6e6e6") +
                                   cell_grid(0.5, 4.5, 15, 7, 3, 1) +
                                   text("&#931;", 3, 10, 6, INK, False) +
                                   text("&#8730;", 8, 10, 6, INK, False) +
                                   text("&#960;", 13, 10, 6, INK, False)),
        ("Tabela de caracteres",): (rect(1.5, 1.5, 13, 13, "white") +
                                    cell_grid(1.5, 1.5, 13, 13, 3, 3) +
                                    text("&#945;", 3.7, 5.3, 5, BLUE, False) +
                                    text("&#8734;", 12.3, 13.9, 5, BLUE, False)),
        ("Pré-visualizar normal",): (page(1, 1, 10, 13) + text_lines(3, 5, 6, 4) +
                                     magnifier(10, 10, 3, g.ink)),
        ("Pré-visualizar com quebras de linha",): (page(1, 1, 10, 13) + text_lines(3, 5, 4, 4) +
                                                   path("M8,5 L8,9 L5,9", "none", BLUE, 1.2) +
                                                   magnifier(11, 11, 2.8, g.ink)),
        ("Pré-visualizar HP48",): (rect(0.5, 2.5, 15, 9, LCD) + text("HP", 8, 9.5, 7, LCD_INK) +
                                   magnifier(12, 12, 2.4, g.ink)),
        ("Pré-visualizar código fonte da selecção",): (page(1, 1, 11, 14) +
                                                       text("{ }", 6.5, 10, 7, BLUE) +
                                                       magnifier(11.5, 11.5, 2.6, g.ink)),
        ("Ecrã inteiro",): (rect(1.5, 2.5, 13, 11, "#dce6f5") + arrow(6, 7, 3, 4.5, BLUE, 1.1) +
                            arrow(10, 9, 13, 11.5, BLUE, 1.1)),
        ("Pré-visualizar a página Web",): globe(7, 7, 5.5) + magnifier(11.5, 11.5, 2.6, g.ink),
        ("Nova página Web",): page() + globe(8, 9.5, 4),
        ("Pdf",): page(2, 1, 12, 14, "#faebeb") + text("PDF", 8, 10.3, 5, "#be1414"),
        ("Enviar para edição gráfica",): (text("T", 3.5, 7, 8, g.ink) + arrow(3, 11, 9, 11, g.blue) +
                                          text("A", 12, 15, 10, g.purple, True, True)),
        ("Enviar para edição textual",): (text("A", 4, 7, 8, g.purple, True, True) +
                                          arrow(3, 11, 9, 11, g.blue) + text("T", 12, 15, 10, g.ink)),
        ("Enviar para edição textual código fonte",): (text("A", 4, 7, 8, g.purple, True, True) +
                                                       arrow(3, 11, 8, 11, g.blue) +
                                                       text("{}", 11.5, 13.5, 8, g.blue)),
        ("Teste de integridade",): (page() + path("M5,8.5 L7.5,11.5 L12,4.5", "none", "#1e9628",
                                                  2.2, "round")),
        ("Bold",): text("B", 8, 12, 11, g.ink),
        ("Itálico à direita",): text("I", 8, 12, 11, g.ink, True, True),
        ("Underline",): text("U", 8, 11.5, 11, g.ink) + line(3.5, 13.5, 12.5, 13.5, g.ink, 1),
        ("Normal",): text("N", 8, 12, 11, g.ink, False),
        ("Inverso",): rect(2, 2, 12, 12, g.ink, None) + text("A", 8, 12, 11, g.on_ink),
        # The italic letter leaning the other way.
        ("Itálico à esquerda",): text("I", 8, 12, 11, g.ink, True, False,
                                      ' transform="matrix(1 0 0.35 1 -2.8 0)"'),
        ("Dupla largura",): text("A", 4, 11.5, 10, g.ink, True, False,
                                 ' transform="matrix(2 0 0 1 0 0)"'),
        ("Superior à linha",): text("x", 5, 13, 11, g.ink, False) + text("2", 12, 7, 7, g.blue),
        ("Inferior à linha",): text("x", 5, 9.5, 11, g.ink, False) + text("2", 12, 14, 7, g.blue),
        ("Cor do texto",): text("A", 8, 10, 11, g.ink) + rect(2, 12, 12, 3, g.bar, None),
        ("Cor de fundo",): rect(1, 1, 14, 14, "#ffe63c", None) + text("A", 8, 12, 11),
        ("Inserir imagem BMP",): picture(1, 2.5, 14, 11, False),
        ("Inserir imagem GROB",): picture(1, 2.5, 14, 11, True) + text("G", 4.5, 8, 6, LCD_INK),
        ("Inserir imagem PELZO",): picture(1, 2.5, 14, 11, True) + cell_grid(1, 2.5, 14, 11, 4, 2),
        ("Lista de símbolos",): rect(1.5, 1.5, 13, 13, "white") + "".join(
            rect(3, 3.5 + i * 3.7, 2, 2.5, INK, None) +
            line(6.5, round(4.8 + i * 3.7, 2), 12.5, round(4.8 + i * 3.7, 2), GREY)
            for i in range(3)),
        # A 4 x 6 cell with a few pixels set, and a pencil stroke.
        ("Criar novo símbolo",): (rect(3, 1, 8, 12, "white", None) + "".join(
            rect(3 + x * 2, 1 + y * 2, 2, 2, INK, None)
            for x, y in ((1, 0), (2, 0), (0, 1), (3, 1), (0, 2), (3, 2), (1, 3), (2, 3))) +
            cell_grid(3, 1, 8, 12, 4, 6) + line(9, 15, 15, 9, g.pencil, 1.6, "round")),
        ("Converter formatos de imagem",): (picture(0.5, 0.5, 8, 7, False) +
                                            picture(7.5, 8.5, 8, 7, True) +
                                            arrow(3, 10, 5.5, 13.5, g.blue, 1.2) +
                                            arrow(13, 6, 10.5, 2.5, g.blue, 1.2)),
        ("Optimizar imagens parcial",): (cell_grid(1, 3, 14, 10, 4, 2, g.grid) +
                                         rect(1, 3, 3.5, 5, g.ink, None) +
                                         rect(1, 8, 7, 5, g.ink, None) +
                                         arrow(15, 1.5, 9.5, 1.5, g.green, 1.2)),
        ("Optimizar imagens total",): (cell_grid(1, 3, 14, 10, 4, 2, g.grid) +
                                       rect(1, 3, 3.5, 5, g.ink, None) +
                                       rect(8, 8, 3.5, 5, g.ink, None) +
                                       arrow(15, 1.5, 9.5, 1.5, g.green, 1.2) +
                                       arrow(1, 1.5, 6.5, 1.5, g.green, 1.2)),
    }


LAYOUTS = {
    "layout-float-vertical": rect(9.5, 1.5, 6, 13, "white") + rect(9.5, 1.5, 6, 2, BLUE),
    "layout-float-horizontal": rect(1.5, 5.5, 20, 6, "white") + rect(1.5, 5.5, 20, 2, BLUE),
    "layout-dock-right": rect(1.5, 1.5, 20, 13, "white") + rect(16.5, 1.5, 5, 13, BLUE),
    "layout-dock-top": rect(1.5, 1.5, 20, 13, "white") + rect(1.5, 1.5, 20, 4, BLUE),
}

PROGRAM = (f'<rect x="8" y="2" width="48" height="60" rx="6" fill="#464650" stroke="#1e1e1e" '
           f'stroke-width="2"/>\n' + rect(14, 8, 36, 20, LCD, "#1e1e1e", 2) +
           text("VORN", 32, 22.5, 12, LCD_INK) + "".join(
               rect(15 + c * 9, 34 + r * 8, 6, 5, "#c8c8c8", None) for r in range(3) for c in range(4)))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.svg"):
        old.unlink()
    (OUT / "dark").mkdir(exist_ok=True)
    for old in (OUT / "dark").glob("*.svg"):
        old.unlink()
    entries = []
    for folder, ground in (("", LIGHT), ("dark/", DARK)):
        for keys, body in icons(ground).items():
            name = folder + slug(keys[0]) + ".svg"
            (OUT / name).write_text(svg(body), encoding="utf-8")
            entries.append((name, name))
            for other in keys[1:]:
                entries.append((folder + slug(other) + ".svg", name))
    for name, body in LAYOUTS.items():
        (OUT / (name + ".svg")).write_text(svg(body, 24, 16), encoding="utf-8")
        entries.append((name + ".svg", name + ".svg"))
    (OUT / "program.svg").write_text(svg(PROGRAM, 64, 64), encoding="utf-8")
    entries.append(("program.svg", "program.svg"))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/icons">']
    for alias, name in sorted(entries):
        lines.append(f'    <file alias="{alias}">icons/{name}</file>')
    lines += ['</qresource>', '</RCC>', '']
    (OUT.parent / "icons.qrc").write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
