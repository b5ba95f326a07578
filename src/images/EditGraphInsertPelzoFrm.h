#pragma once
// Inserts a PELZO image file into the graphical document: its cells drawn at
// one pixel per calculator pixel, then stretched onto the calculator screen.

#include "images/graph_insert_dialog.h"
#include "platform/show.h"

#include <QByteArray>

class EditGraphInsertPelzoFrm : public vorn::GraphInsertDialog<EditGraphInsertPelzoFrm> {
public:
    static constexpr vorn::ScreenSource kSource = vorn::ScreenSource::Pelzo;
    EditGraphInsertPelzoFrm();
    QByteArray Text1; // the file's text
    void Form_Load() override;
    void AbrirImagem();
};

inline void MostrarEditGraphInsertPelzoFrm() {
    vorn::Mostrar<EditGraphInsertPelzoFrm>();
}
