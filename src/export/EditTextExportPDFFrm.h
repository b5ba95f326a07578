#pragma once
// "Export to PDF": the document information, font, size, rotation and page
// size of a PDF export of the textual document. Save writes the document to
// a temporary text file of its own, asks for the PDF file's name, converts
// and offers to open the result. Modal by disabling the main window.

#include "platform/form.h"
#include "platform/show.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTemporaryFile;

// The temporary text file of the export in progress: a unique file in the
// system's temporary folder, empty when no export dialog is open.
inline QString gPdfTempFile;

class EditTextExportPDFFrm : public vorn::platform::SingleForm<EditTextExportPDFFrm> {
    Q_OBJECT
public:
    EditTextExportPDFFrm();
    ~EditTextExportPDFFrm() override;

    // Controls.
    QLabel* Label1 = nullptr; // "Document properties"
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtSubject = nullptr;
    QLineEdit* txtAuthor = nullptr;
    QLineEdit* txtKeywords = nullptr;
    QComboBox* cmbFont = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QComboBox* cmbRotation = nullptr;
    QComboBox* cmbPageSize = nullptr;
    QLineEdit* txtCreator = nullptr;
    QPushButton* btnConvert = nullptr;  // Save
    QPushButton* btnClose = nullptr;    // Cancel
    QLineEdit* txtFilename = nullptr;   // the text file to convert, never shown
    QLineEdit* txtOutputFile = nullptr; // the PDF file to write, never shown

    // Events.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void btnConvert_Click();
    void btnClose_Click();

    // Procedures.
    // Writes the document of the box in use, then CR LF, to gPdfTempFile.
    bool FicheiroGuardarTemporário();
    // Converts the text file; a failure is shown and gives false.
    bool ConvertToPDF(const QString& inputPath, const QString& outputPath, const QString& author,
                      const QString& creator, const QString& keywords, const QString& subject,
                      const QString& title, const QString& fontName, int fontSize, int rotation,
                      float widthInches, float heightInches);
    static bool FileExists(const QString& path);

private:
    void dropTempFile();
    std::unique_ptr<QTemporaryFile> temp_;
};

inline void MostrarEditTextExportPDFFrm() {
    vorn::Mostrar<EditTextExportPDFFrm>();
}
