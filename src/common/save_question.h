#pragma once
// The question a document window asks before its document goes while it
// holds unsaved text (its close, and File > Exit).

#include <QByteArray>
#include <QString>
#include <functional>

namespace vorn {

// The caption of a document window without a file.
inline const QString kNoDocumentCaption = QStringLiteral("Document1");

// True when the box's text would be lost: not empty and not the saved copy.
inline bool hasUnsavedText(const QByteArray& text, const QByteArray& saved) {
    return !text.isEmpty() && text != saved;
}

// Asks "Save changes to <caption>?" with Yes, No and Cancel. Yes runs saveAs
// and lets the document go when it was written (gSaveAsCancelled 0); No runs
// discard and lets it go; Cancel keeps it. Returns true when it may go.
bool askToSaveChanges(const QString& caption, const std::function<void()>& saveAs,
                      const std::function<void()>& discard);

// The document path of both editions (the first shared dialog's FileName)
// becomes empty.
void clearDocumentPath();

// The question for a document window and its box in use: No empties the box,
// gives the window the caption "Document1" and drops the document path.
template <class Window, class Box> bool askToSaveChanges(Window& window, Box& box) {
    return askToSaveChanges(
        window.Caption(), [&window] { window.FicheiroGuardarComo(); },
        [&window, &box] {
            box.setText(QByteArray());
            window.setCaption(kNoDocumentCaption);
            clearDocumentPath();
        });
}

} // namespace vorn
