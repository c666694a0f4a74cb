/*
 * Keeps a widget's role and checked state in dynamic properties, from which an accessibility
 * interface answers a screen reader. The first call that sets a role installs a factory with Qt;
 * the factory then serves just the widgets that carry the role property.
 */
#include "uikit/widgets/accessible_role.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr char kRoleProperty[] = "narvboxAccessibleRole";
constexpr char kCheckedProperty[] = "narvboxAccessibleChecked";

class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant checked = widget()->property(kCheckedProperty);
        // A widget never given a checked value is not checkable at all, rather than checkable and
        // unchecked.
        if (checked.isValid()) {
            state.checkable = true;
            state.checked = checked.toBool();
        }
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QCoreApplication::sendEvent(widget(), &release);
    }
};

QAccessibleInterface* roleInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    // Null lets Qt go on to its other factories, so ordinary widgets keep their usual interface.
    return role.isValid() ? new RoleAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

namespace narvbox {

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleInterface);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

void setAccessibleChecked(QWidget* widget, bool checked)
{
    const QVariant former = widget->property(kCheckedProperty);
    widget->setProperty(kCheckedProperty, checked);
    // The property is already written here, so a reader that asks back on the event gets the new
    // state. The first call announces even false; a repeated value stays silent.
    if (former.isValid() && former.toBool() == checked)
        return;
    // The event's flags name what changed, not the new value, so checked is set when a choice is
    // cleared too.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace narvbox
