#pragma once
// "HP file integrity test": the integrity test's report and the corrected
// document. From here the corrected text is saved as an HP48 string file
// under a name the calculator accepts as a variable name, or put back into
// the document. Modal by disabling the main window while it is loaded.

#include "platform/form.h"
#include "platform/show.h"

class QLabel;
class QPushButton;

namespace vorn::platform {
class TextBox;
}

class EditTextGuardarHPFrm : public vorn::platform::SingleForm<EditTextGuardarHPFrm> {
    Q_OBJECT
public:
    EditTextGuardarHPFrm();

    // Controls.
    QLabel* Label2 = nullptr;
    vorn::platform::TextBox* Text2 = nullptr; // the report, read-only
    QLabel* Label1 = nullptr;
    vorn::platform::TextBox* Text1 = nullptr; // the corrected document
    QPushButton* Command3 = nullptr;          // Correct main document
    QPushButton* Command1 = nullptr;          // Save
    QPushButton* Command4 = nullptr;          // OK
    QPushButton* Command2 = nullptr;          // Cancel

    // Events.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click(); // Save
    void Command2_Click(); // Cancel
    void Command3_Click(); // Correct main document
    void Command4_Click(); // OK
};

inline void MostrarEditTextGuardarHPFrm() {
    vorn::Mostrar<EditTextGuardarHPFrm>();
}
