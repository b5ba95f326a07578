#pragma once
// The open-as dialog: in which edition to open a document named on the
// command line whose extension is neither vnt nor vng. Modal by disabling
// the main window; stays open while the document cannot be opened.

#include "platform/form.h"
#include "platform/show.h"

class QLabel;
class QPushButton;
class QRadioButton;
namespace vorn {
class EditionPicture;
}

class MensagemFrm : public vorn::platform::SingleForm<MensagemFrm> {
    Q_OBJECT
public:
    MensagemFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click();

    QLabel* Label1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    vorn::EditionPicture* Image1;
    vorn::EditionPicture* Image2;
    QPushButton* Command1;
};

// Its show procedure on the main window.
inline void MostrarMensagemFrm() {
    vorn::Mostrar<MensagemFrm>();
}
