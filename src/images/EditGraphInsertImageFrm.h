#pragma once
// Inserts a PC picture (BMP, GIF, JPEG, icon, cursor) into the graphical
// document, stretched onto the calculator screen.

#include "images/graph_insert_dialog.h"
#include "platform/show.h"

class EditGraphInsertImageFrm : public vorn::GraphInsertDialog<EditGraphInsertImageFrm> {
public:
    static constexpr vorn::ScreenSource kSource = vorn::ScreenSource::PcPicture;
    EditGraphInsertImageFrm();
    void Form_Load() override;
    void AbrirImagemPC();
};

inline void MostrarEditGraphInsertImageFrm() {
    vorn::Mostrar<EditGraphInsertImageFrm>();
}
