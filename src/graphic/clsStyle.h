#pragma once
// Changes the frame of one window, its client, while it is open: control box,
// minimise and maximise buttons, sizing border, title bar, tool-window look,
// context-help button and always-on-top. Every property reads the window's
// current flags, so a read shows a change made by any means. With AutoDrag
// the left button drags the window by its body.

#include <QObject>
#include <QPointer>
#include <QWidget>

class clsStyle : public QObject {
    Q_OBJECT
public:
    clsStyle() = default;

    bool AutoDrag() const { return autoDrag_; }
    void setAutoDrag(bool on) { autoDrag_ = on; }
    bool AutoSysMenu() const { return autoSysMenu_; }
    void setAutoSysMenu(bool on) { autoSysMenu_ = on; }

    QWidget* Client() const { return client_; }
    void setClient(QWidget* client);

    bool ControlBox() const;
    void setControlBox(bool on);
    bool MaxButton() const;
    void setMaxButton(bool on);
    bool MinButton() const;
    void setMinButton(bool on);
    // A window that is not sizable keeps its size against the user; code may
    // still resize it (through resizeClient).
    bool Sizable() const;
    void setSizable(bool on);
    // True when the window has a title bar.
    bool Titlebar() const;
    void setTitlebar(bool on);
    bool ToolWindow() const;
    void setToolWindow(bool on);
    bool TopMost() const;
    void setTopMost(bool on);
    bool WhatsThisButton() const;
    void setWhatsThisButton(bool on);

    // The client's native handle, 0 without a client.
    quintptr hWnd() const;
    // Shows the new frame at once.
    void pRedraw();
    // Resizes the client whether or not it is sizable.
    void resizeClient(const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasFlags(Qt::WindowFlags flags) const;
    void setFlags(Qt::WindowFlags flags, bool on);

    QPointer<QWidget> client_;
    bool autoDrag_ = false;
    bool autoSysMenu_ = false;
};
