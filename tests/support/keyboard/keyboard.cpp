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

// How many presses of Tab a page may take to hand the focus back to the window, and how long it may take for each.
constexpr int kPagePresses = 40;
constexpr int kPageAnswerMs = 200;

bool insideWebPage(const QWidget* widget)
{
    for (const QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

/// The engine's view, for the widget that takes the keyboard for its page; otherwise null.
QWidget* pageView(const QWidget* widget)
{
    QWidget* view = widget->parentWidget();
    return view && view->inherits("QWebEngineView") && view->focusProxy() == widget ? view : nullptr;
}

/// The page as a screen reader meets it: the document below the engine's view.
QAccessibleInterface* pageDocument(QWidget* page)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(pageView(page));
    return view && view->childCount() > 0 ? view->child(0) : nullptr;
}

QString accessibleName(QWidget* widget)
{
    // A screen reader names a page by its document's title.
    if (const QWidget* view = pageView(widget))
        return view->property("title").toString().trimmed();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name).trimmed() : QString();
}

/// A plain widget's role, which says nothing of what the control does.
NARVBOX_CALLS_PAGE_ACCESSIBILITY bool hasNoRole(QWidget* widget)
{
    QAccessibleInterface* interface =
        pageView(widget) ? pageDocument(widget) : QAccessible::queryAccessibleInterface(widget);
    return !interface || interface->role() == QAccessible::Client;
}

/// Tab within a page moves through the page's own controls, and after the last one the page hands the focus on.
/// Returns where the focus went, or the page if it kept it.
QWidget* tabOutOf(QWidget* page)
{
    for (int press = 0; press < kPagePresses; ++press) {
        QTest::keyClick(page, Qt::Key_Tab);
        if (QTest::qWaitFor([page] { return QApplication::focusWidget() != page; }, kPageAnswerMs))
            return QApplication::focusWidget();
    }
    return page;
}

bool isPushButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget)
           && !qobject_cast<const QRadioButton*>(widget);
}

/// The focus as Tab moves it round, from where it is, until it comes back or leaves the window. A page that is the
/// window's one stop keeps the focus, as Tab has nowhere else to go.
QList<QWidget*> tabRound(QWidget* window, int stops, QStringList& faults)
{
    QList<QWidget*> visited;
    // From the first Tab on, the focus is the keyboard's and shows.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Tab);
    QWidget* start = window->focusWidget();
    if (!start)
        return visited;
    visited << start;
    if (stops == 1 && pageView(start))
        return visited;
    for (int step = 0; step < 100; ++step) {
        QWidget* left = QApplication::focusWidget();
        QWidget* focus = nullptr;
        if (left && pageView(left)) {
            // The page draws its own focus.
            focus = tabOutOf(left);
            if (focus == left) {
                faults << QStringLiteral("Tab never leaves the page of %1").arg(describe(left));
                return visited;
            }
        } else {
            const QImage focused = left ? left->grab().toImage() : QImage();
            QTest::keyClick(left ? left : window, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (left && focus != left && left->grab().toImage() == focused)
                faults << QStringLiteral("no focus shows on %1").arg(describe(left));
        }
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
            || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()
            || (insideWebPage(widget) && !pageView(widget))) {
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
    // A screen reader tells which window the person is in by its name.
    if (accessibleName(window).isEmpty())
        faults << QStringLiteral("no name for the window %1").arg(describe(window));
    const QList<QWidget*> stops = tabStops(window);
    if (stops.isEmpty())
        return {QStringLiteral("nothing in %1 takes the focus").arg(describe(window))};
    const QList<QWidget*> round = tabRound(window, stops.size(), faults);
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
