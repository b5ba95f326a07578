#pragma once
// Find and replace, for both editions: it works on the edit box in use of
// the active edition (gEditionType 1 the text window, 2 the graphical one;
// gTxtWWrap 1 Text1, 2 Text2), chosen afresh by every command.
//
// A scan steps through the document one position at a time from just after
// gSavedCaretPos, yielding to the event loop at every step so that Stop,
// Close and typing stay live. It compares against a copy of the document's
// bytes that is read again only when the box reports a change, and moves the
// box's caret at most once per event pass, so a scan costs time in
// proportion to the document's length.

#include "platform/form.h"
#include "platform/show.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

inline int16_t gFindMatchCase = 0; // 1: the case must match; set only by Check1_Click and the load
inline int16_t gFindStop = 0;      // set by Stop, Close and the unload; cleared by every scan
inline QString gFindFinishedMsg;   // the end-of-search message

class EditTextFindFrm : public vorn::platform::SingleForm<EditTextFindFrm> {
    Q_OBJECT
public:
    EditTextFindFrm();
    ~EditTextFindFrm() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr; // the find text
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;      // the replace text
    QPushButton* Command1 = nullptr; // Find next
    QPushButton* Command4 = nullptr; // Stop
    QPushButton* Command3 = nullptr; // Replace
    QPushButton* Command5 = nullptr; // Replace all
    QPushButton* Command2 = nullptr; // Close
    QCheckBox* Check1 = nullptr;     // Match Case

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // The find and replace texts as document bytes.
    QByteArray findText() const;
    QByteArray replaceText() const;

    class Target;

private:
    enum class ScanEnd { Hit, Stop, End, Gone };
    struct Scan {
        ScanEnd end;
        int position = 0; // the character (from 1) of a hit or a stop
        QByteArray find;  // the find text as the scan last read it
    };
    Scan scan(Target& box);
    // The document's bytes, read again only after the box changed.
    const QByteArray& documentText(Target& box);
    // Replaces the box's selection, keeping the copy of its bytes in step.
    void replaceSelection(Target& box, int start, const QByteArray& replaced,
                          const QByteArray& with);

    QPointer<QWidget> cachedBox_;
    QMetaObject::Connection cacheWatch_;
    QByteArray cache_;
    bool cacheValid_ = false;
    bool ownEdit_ = false;
};

inline void MostrarEditTextFindFrm() {
    vorn::Mostrar<EditTextFindFrm>();
}

namespace vorn {
// Edit > Find and replace and the toolbar key of both editions: the window,
// then the focus into its find box.
void showFindWindow();
} // namespace vorn
