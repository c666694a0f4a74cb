#include "support/keyboard/keyboard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace test {
namespace {

QString describe(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name =
            widget->toolTip().isEmpty() ? QStringLiteral("(unnamed)") : QStringLiteral("\"%1\"").arg(widget->toolTip());
    return QStringLiteral("%1 %2 in %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), name,
             QString::fromLatin1(widget->window()->metaObject()->className()));
}

bool insideWebPage(const QWidget* widget)
{
    for (const QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name).trimmed() : QString();
}

/// A plain widget's role, which says nothing of what the control does.
bool hasNoRole(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return !interface || interface->role() == QAccessible::Client;
}

bool isPushButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget)
           && !qobject_cast<const QRadioButton*>(widget);
}

/// The focus as Tab moves it round, from where it is, until it comes back or leaves the window.
QList<QWidget*> tabRound(QWidget* window, QStringList& faults)
{
    QList<QWidget*> visited;
    // From the first Tab on, the focus is the keyboard's and shows.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Tab);
    QWidget* start = window->focusWidget();
    if (!start)
        return visited;
    visited << start;
    for (int step = 0; step < 100; ++step) {
        QWidget* left = QApplication::focusWidget();
        const QImage focused = left ? left->grab().toImage() : QImage();
        QTest::keyClick(left ? left : window, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (left && focus != left && left->grab().toImage() == focused)
            faults << QStringLiteral("no focus shows on %1").arg(describe(left));
        if (!focus || focus->window() != window) {
            faults << QStringLiteral("Tab leaves the window after %1").arg(describe(visited.last()));
            return visited;
        }
        if (focus == start)
            return visited;
        if (visited.contains(focus)) {
            QStringList order;
            for (QWidget* each : visited)
                order << describe(each);
            faults << QStringLiteral("Tab turns round at %1 before %2: %3")
                          .arg(describe(focus), describe(start), order.join(", "));
            return visited;
        }
        visited << focus;
    }
    return visited;
}

} // namespace

QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || !widget->isEnabled()
            || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || insideWebPage(widget)) {
            continue;
        }
        stops << widget;
    }
    return stops;
}

QStringList nameFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* stop : tabStops(window)) {
        if (accessibleName(stop).isEmpty())
            faults << QStringLiteral("no name for %1").arg(describe(stop));
        if (hasNoRole(stop))
            faults << QStringLiteral("no role for %1").arg(describe(stop));
    }
    return faults;
}

QStringList keyboardFaults(QWidget* window)
{
    QStringList faults = nameFaults(window);
    const QList<QWidget*> stops = tabStops(window);
    if (stops.isEmpty())
        return {QStringLiteral("nothing in %1 takes the focus").arg(describe(window))};
    const QList<QWidget*> round = tabRound(window, faults);
    for (QWidget* stop : stops) {
        if (!round.contains(stop))
            faults << QStringLiteral("Tab never reaches %1").arg(describe(stop));
    }

    QWidget* button = nullptr;
    for (QWidget* widget : round) {
        if (isPushButton(widget))
            button = widget;
    }
    if (button) {
        button->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(static_cast<QAbstractButton*>(button), &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key_Return);
        if (clicks.size() != 1)
            faults << QStringLiteral("Return does not press %1").arg(describe(button));
    }
    return faults;
}

} // namespace test
