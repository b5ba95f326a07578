#pragma once
// Inserts an ASCII GROB file into the graphical document: drawn at one pixel
// per calculator pixel, then stretched onto the calculator screen.

#include "images/graph_insert_dialog.h"
#include "platform/show.h"

#include <QByteArray>

class EditGraphInsertGrobFrm : public vorn::GraphInsertDialog<EditGraphInsertGrobFrm> {
public:
    static constexpr vorn::ScreenSource kSource = vorn::ScreenSource::Grob;
    EditGraphInsertGrobFrm();
    QByteArray Text1; // the file's text
    void Form_Load() override;
    void AbrirImagem();
};

inline void MostrarEditGraphInsertGrobFrm() {
    vorn::Mostrar<EditGraphInsertGrobFrm>();
}
