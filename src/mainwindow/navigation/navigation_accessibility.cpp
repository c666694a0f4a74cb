/*
 * Gives the tabs and the bar around them accessible interfaces, made by a factory that Qt calls
 * with a class name and an object. A tab's interface reads the name, count and selection from the
 * widget at each query, so it holds no copy that could go stale. A press from a screen reader runs
 * the tab's activate(), as the keyboard does.
 */
#include "mainwindow/navigation/navigation_accessibility.h"

#include "mainwindow/navigation/navigation_tab.h"
#include "mainwindow/navigation/tab_bar.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

class NavigationTabAccessible : public QAccessibleWidget
{
public:
    explicit NavigationTabAccessible(NarvBoxNavigationTab* tab)
        : QAccessibleWidget(tab, QAccessible::PageTab)
    {
        // Qt looks the signal up by this text, so it must change together with the signal's
        // declaration.
        addControllingSignal(QStringLiteral("tabClicked(Tab)"));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // The count is read out for tabs that draw only a dot too. It uses the badge's cap:
        // "Message" with 120 unread gives "Message, 99+ unread".
        if (tab()->unreadCount() == 0)
            return tab()->text();
        //: A navigation tab's name for a screen reader, with its unread count.
        return QCoreApplication::translate("NarvBoxNavigationTab", "%1, %2 unread")
            .arg(tab()->text(), tab()->badgeText());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = tab()->isSelected();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            tab()->activate();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    NarvBoxNavigationTab* tab() const { return static_cast<NarvBoxNavigationTab*>(widget()); }
};

QAccessibleInterface* navigationInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("NarvBoxNavigationTab"))
        return new NavigationTabAccessible(static_cast<NarvBoxNavigationTab*>(object));
    if (className == QLatin1String("NarvBoxNavigationTabBar"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    // Null leaves other classes to the remaining factories.
    return nullptr;
}

} // namespace

namespace narvbox {

void installNavigationAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(navigationInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace narvbox
