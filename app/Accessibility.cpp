/*
 * Lets assistive tools read a status bar's current message as its accessible value. Once the
 * factory is installed, Qt calls it for an interface to a QStatusBar; that interface asks the bar
 * for its message at each query and keeps no copy. A change is announced separately, by an event
 * that carries the same text.
 */
#include "Accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QStatusBar>

namespace {
class StatusBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit StatusBarAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    // The value interface is a second base class at its own address inside the object, so the
    // pointer is converted before it becomes a void pointer.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return message();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return message(); }
    void setCurrentValue(const QVariant &) override {} // read-only
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

private:
    QString message() const { return static_cast<QStatusBar *>(widget())->currentMessage(); }
};

QAccessibleInterface *statusBarFactory(const QString &className, QObject *object) {
    // Qt tries the object's own class name, then those of its base classes; null leaves the object
    // to other factories.
    if (className == QLatin1String("QStatusBar") && object && object->isWidgetType())
        return new StatusBarAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

void installStatusBarAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(statusBarFactory);
        installed = true;
    }
}

void announceStatus(QStatusBar *statusBar) {
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(statusBar, statusBar->currentMessage());
    QAccessible::updateAccessibility(&event);
}
