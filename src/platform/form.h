#pragma once
// Window lifecycle: every window of the program exists at most once. It is
// created on first use (instance()), runs Form_Load before it is shown, and
// on unload runs Form_Unload, which may cancel; an unloaded window is deleted
// and the next use builds it afresh with its controls in their initial state.

#include "platform/fit_text.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace vorn::platform {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Form() override;

    virtual void Form_Load() {}
    // Set cancel to a non-zero value to keep the window.
    virtual void Form_Unload(int& cancel) { (void)cancel; }

    // Runs Form_Unload; unless it cancels, forgets the instance, closes the
    // window (and the MDI frame around it) and deletes it later.
    // Returns true when the window is gone.
    bool unload();

    // Unloads without asking Form_Unload: for the program's end.
    void unloadNow();

    // The loaded windows in load order.
    static QList<Form*> loadedForms();

    // Escape in this window presses `cancel` while it shows and is enabled,
    // else does what the close box does. Without this call Escape is left to
    // the window's controls. (Return needs no call: it presses the focused
    // button, else the default button, in every window.)
    void closeOnEscape(QAbstractButton* cancel = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Captions set after the load are fitted when the window shows.
    void showEvent(QShowEvent* event) override;
    // Called once the window is unloaded: the single-instance slot lets go.
    virtual void forgetInstance() {}
    void registerLoaded();
    // Runs Form_Load; a box that the load asks with hands the keyboard on
    // to this window as it closes, while the window is yet to show.
    void load();

private:
    void finishUnload();
    bool unloading_ = false;
    bool unloaded_ = false;
    bool escapeCloses_ = false;
    QPointer<QAbstractButton> cancelButton_;
};

// The single instance of a window class T (T derives from SingleForm<T>),
// built on Form or on a class derived from it.
template <class T, class Base = Form> class SingleForm : public Base {
public:
    using Base::Base;
    ~SingleForm() override {
        if (slot() == this) slot() = nullptr;
    }

    static T& instance() {
        if (!slot()) {
            T* w = new T();
            slot() = w;
            w->registerLoaded();
            w->load();
            // A load that closed its own window leaves nothing to fit.
            if (slot() == w) fitTextToWidth(*w);
        }
        return *slot();
    }
    static bool isLoaded() { return slot() != nullptr; }
    // The instance, or nullptr when not loaded (never creates one).
    static T* loaded() { return slot(); }

protected:
    void forgetInstance() override {
        if (slot() == this) slot() = nullptr;
    }

private:
    static T*& slot() {
        static T* instance = nullptr;
        return instance;
    }
};

} // namespace vorn::platform
