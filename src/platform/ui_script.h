#pragma once
// Scripted answers for the user-interface services. While a script is active,
// every message box, input box and dialog takes its answer from the queue
// instead of showing a window, and the request is recorded whole. Tests use it
// to answer exactly the boxes they expect and to fail on any other.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

namespace vorn::platform {

enum class UiKind { MsgBox, InputBox, OpenFile, SaveFile, Color, Font, Printer, Folder };

QString uiKindName(UiKind kind);

// A font as the font dialog hands it back.
struct FontChoice {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor color = Qt::black;
};

// One request as a service saw it: its kind, a readable description
// (message text, title, dialog filter, initial folder...) and the window it
// would have been shown over.
struct UiRequest {
    UiKind kind;
    QString text;
    QPointer<QWidget> parent;
};

// One scripted answer. `cancel` answers a dialog with Cancel; otherwise
// the field that fits the kind is used.
struct UiAnswer {
    UiKind kind = UiKind::MsgBox;
    int button = 0;      // MsgBox: the button pressed (vbYes...)
    QString text;        // InputBox text, file path, folder path
    QColor color;        // Color
    FontChoice font;     // Font
    int orientation = 0; // Printer: 1 portrait, 2 landscape, 0 unchanged
    bool cancel = false;
    QString expectContains; // when set, the request's text must contain it
    int filterIndex = 0;    // file dialogs: the filter entry chosen (1-based), 0 to keep it

    static UiAnswer msgBox(int button, QString expect = {});
    static UiAnswer input(QString text, QString expect = {});
    static UiAnswer openFile(QString path);
    static UiAnswer saveFile(QString path);
    static UiAnswer saveFile(QString path, int filterIndex);
    static UiAnswer folder(QString path);
    static UiAnswer colour(QColor c);
    static UiAnswer fontChoice(FontChoice f);
    // The print dialog's OK; the printer then writes the PDF file pdfPath
    // (when given) in the orientation given (1 portrait, 2 landscape, 0 as it was).
    static UiAnswer printer(QString pdfPath = {}, int orientation = 0);
    static UiAnswer cancelled(UiKind kind);
};

class UiScript {
public:
    static bool active();
    static void start(std::function<void(const QString&)> onFailure);
    // Stops the script; answers left unused are reported as failures.
    static void stop();
    static void push(UiAnswer answer);
    static const std::vector<UiRequest>& requests();
    static void clearRequests();

    // Called by the services: records the request and returns the next answer,
    // or reports a failure (unexpected request, wrong kind) and returns nullopt.
    static std::optional<UiAnswer> take(UiKind kind, const QString& text);
};

} // namespace vorn::platform
