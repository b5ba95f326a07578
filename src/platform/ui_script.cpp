/*
 * Keeps one process-wide script state that every function here shares. start() resets it and
 * installs the failure callback, push() queues answers in order, and take(), called by the dialog
 * services, records each request and pops the front answer, checking its kind and expected text.
 * stop() reports every answer still queued and then clears everything. requests() and
 * clearRequests() let a test look at what was asked.
 */
#include "platform/ui_script.h"

#include "platform/ui.h"

namespace vorn::platform {

namespace {
// The single state, reached only through state(); start and stop reset it whole by assigning
// State{}.
struct State {
    bool active = false;
    std::function<void(const QString&)> onFailure;
    std::deque<UiAnswer> answers;
    std::vector<UiRequest> requests;
};
// A function-local static, built on first use.
State& state() {
    static State s;
    return s;
}
} // namespace

QString uiKindName(UiKind kind) {
    switch (kind) {
    case UiKind::MsgBox:
        return "message box";
    case UiKind::InputBox:
        return "input box";
    case UiKind::OpenFile:
        return "open dialog";
    case UiKind::SaveFile:
        return "save dialog";
    case UiKind::Color:
        return "colour dialog";
    case UiKind::Font:
        return "font dialog";
    case UiKind::Printer:
        return "print dialog";
    case UiKind::Folder:
        return "folder picker";
    }
    // Reached only for a value outside the enumerators.
    return "dialog";
}

UiAnswer UiAnswer::msgBox(int button, QString expect) {
    UiAnswer a;
    a.kind = UiKind::MsgBox;
    a.button = button;
    a.expectContains = std::move(expect);
    return a;
}
UiAnswer UiAnswer::input(QString text, QString expect) {
    UiAnswer a;
    a.kind = UiKind::InputBox;
    a.text = std::move(text);
    a.expectContains = std::move(expect);
    return a;
}
UiAnswer UiAnswer::openFile(QString path) {
    UiAnswer a;
    a.kind = UiKind::OpenFile;
    a.text = std::move(path);
    return a;
}
UiAnswer UiAnswer::saveFile(QString path) {
    UiAnswer a;
    a.kind = UiKind::SaveFile;
    a.text = std::move(path);
    return a;
}
// Builds on the one-path form, so the kind and path are set the same way in both.
UiAnswer UiAnswer::saveFile(QString path, int filterIndex) {
    UiAnswer a = saveFile(std::move(path));
    a.filterIndex = filterIndex;
    return a;
}
UiAnswer UiAnswer::folder(QString path) {
    UiAnswer a;
    a.kind = UiKind::Folder;
    a.text = std::move(path);
    return a;
}
UiAnswer UiAnswer::colour(QColor c) {
    UiAnswer a;
    a.kind = UiKind::Color;
    a.color = c;
    return a;
}
UiAnswer UiAnswer::fontChoice(FontChoice f) {
    UiAnswer a;
    a.kind = UiKind::Font;
    a.font = std::move(f);
    return a;
}
UiAnswer UiAnswer::printer(QString pdfPath, int orientation) {
    UiAnswer a;
    a.kind = UiKind::Printer;
    a.text = std::move(pdfPath);
    a.orientation = orientation;
    return a;
}
UiAnswer UiAnswer::cancelled(UiKind kind) {
    UiAnswer a;
    a.kind = kind;
    a.cancel = true;
    return a;
}

bool UiScript::active() {
    return state().active;
}

void UiScript::start(std::function<void(const QString&)> onFailure) {
    State& s = state();
    // Assigning a fresh State drops answers and requests left over from an earlier script, even
    // one that was never stopped.
    s = State{};
    s.active = true;
    s.onFailure = std::move(onFailure);
}

void UiScript::stop() {
    State& s = state();
    // With no active script nothing is reported, so calling stop twice is harmless.
    if (!s.active) return;
    for (const UiAnswer& a : s.answers)
        if (s.onFailure)
            s.onFailure("scripted answer for a " + uiKindName(a.kind) + " was never used");
    // The reset comes after the report and also drops the failure callback.
    s = State{};
}

void UiScript::push(UiAnswer answer) {
    state().answers.push_back(std::move(answer));
}

const std::vector<UiRequest>& UiScript::requests() {
    return state().requests;
}

void UiScript::clearRequests() {
    state().requests.clear();
}

std::optional<UiAnswer> UiScript::take(UiKind kind, const QString& text) {
    State& s = state();
    // The request is recorded before any check, so failed and unexpected requests also appear in
    // requests(); dialogParent() is the window the box would have been shown over.
    s.requests.push_back({kind, text, dialogParent()});
    auto fail = [&](const QString& why) {
        if (s.onFailure) s.onFailure(why);
        return std::nullopt;
    };
    if (s.answers.empty()) return fail("unexpected " + uiKindName(kind) + ": " + text);
    // The front answer is consumed even when a check below then fails, so after a mismatch the
    // next request gets the answer after it.
    UiAnswer a = s.answers.front();
    s.answers.pop_front();
    if (a.kind != kind)
        return fail("expected a " + uiKindName(a.kind) + " but got a " + uiKindName(kind) + ": " +
                    text);
    // An empty expectContains accepts any text; for example, "save" matches "Do you want to save
    // changes?".
    if (!a.expectContains.isEmpty() && !text.contains(a.expectContains))
        return fail(uiKindName(kind) + " \"" + text + "\" does not contain \"" + a.expectContains +
                    "\"");
    return a;
}

} // namespace vorn::platform
