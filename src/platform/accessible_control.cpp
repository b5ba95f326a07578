/*
 * Gives a widget an accessibility interface built from an AccessibleControl. makeAccessibleControl
 * wraps the description in a ControlBinding, parented to the widget, and stores it in a dynamic
 * property. A factory, installed on the first call, builds a ControlInterface for any widget whose
 * property holds a binding. That interface is a leaf: it reports the checked state of a choice and
 * offers press and toggle actions, which run the control's press function only while the widget is
 * enabled.
 */
#include "platform/accessible_control.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace vorn::platform {

namespace {

// The dynamic property on the widget that holds its ControlBinding.
constexpr char kControl[] = "vornAccessibleControl";

// Holds a widget's control description for as long as the widget lives.
class ControlBinding : public QObject {
public:
    ControlBinding(QWidget& widget, AccessibleControl control)
        : QObject(&widget), control_(std::move(control)) {}
    const AccessibleControl& control() const { return control_; }

private:
    AccessibleControl control_;
};

// Null when the property is absent or holds some other kind of object, so such widgets get no
// control interface.
const ControlBinding* bindingOf(QObject* object) {
    auto* holder = object->property(kControl).value<QObject*>();
    return dynamic_cast<ControlBinding*>(holder);
}

class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget* widget, const ControlBinding* binding)
        : QAccessibleWidget(widget, binding->control().role), binding_(binding) {}

    // A leaf: what a picture draws with child widgets (its choice frame) is
    // no part of the control.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Only a choice, whose checked function is set, reports itself checkable; a plain button
        // or link adds nothing to the widget's state.
        if (const AccessibleControl* c = control(); c && c->checked) {
            s.checkable = true;
            s.checked = c->checked();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        const AccessibleControl* c = control();
        if (c && c->press && widget()->isEnabled()) {
            names << pressAction();
            // A choice answers Toggle as a radio button does: it chooses.
            if (c->checked) names << toggleAction();
        }
        // The control's own actions come first, followed by the base widget's actions.
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        const AccessibleControl* c = control();
        // On a disabled widget the press is swallowed here; it does not fall through to the base
        // action.
        if (c && c->press && (name == pressAction() || (c->checked && name == toggleAction()))) {
            if (widget()->isEnabled()) c->press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Null once the binding has been destroyed along with its widget, so every override falls back
    // to plain widget behaviour.
    const AccessibleControl* control() const { return binding_ ? &binding_->control() : nullptr; }

    QPointer<const ControlBinding> binding_;
};

// Returns null for any widget without a binding, which leaves it to Qt's other factories.
QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const ControlBinding* binding = bindingOf(widget);
    return binding ? new ControlInterface(widget, binding) : nullptr;
}

} // namespace

void makeAccessibleControl(QWidget& widget, AccessibleControl control) {
    // A function-local static, so the factory is installed once, on the first call only.
    static const bool factoryInstalled = (QAccessible::installFactory(&controlFactory), true);
    (void)factoryInstalled;
    // The name is taken before the control is moved into the binding.
    const QString name = control.name;
    auto* binding = new ControlBinding(widget, std::move(control));
    widget.setProperty(kControl, QVariant::fromValue<QObject*>(binding));
    // An interface made for the widget before (an event while it was built)
    // gives way, so that clients get this one from now on.
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&widget);
    if (before && !dynamic_cast<ControlInterface*>(before))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    if (!name.isEmpty()) widget.setAccessibleName(name);
}

// Only the checked flag is marked as changed; clients then ask state() again for the new value.
void announceChecked(QWidget& widget) {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace vorn::platform
