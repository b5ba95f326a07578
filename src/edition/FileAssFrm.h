#pragma once
// The file-association dialog: registers the two document types, and one
// extension of the user's choice, with the desktop. Modal by disabling the
// main window while it is open.

#include "platform/form.h"
#include "platform/show.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vorn {
class EditionPicture;
}

class FileAssFrm : public vorn::platform::SingleForm<FileAssFrm> {
    Q_OBJECT
public:
    FileAssFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLabel* Label9;
    QGroupBox* Frame1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QFrame* Line1;
    QFrame* Line2;
    QCheckBox* Check1;
    QLabel* Label5;
    QLabel* Label7;
    QCheckBox* Check2;
    QLabel* Label6;
    QLabel* Label8;
    QCheckBox* Check3;
    QLineEdit* Text1;
    QLabel* Label1;
    vorn::EditionPicture* Picture1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    // Registers one type; a failure is shown and stops the rest.
    bool registerType(const QString& ext, const QString& typeName, const QString& icon);
};

inline void MostrarFileAssFrm() {
    vorn::Mostrar<FileAssFrm>();
}
