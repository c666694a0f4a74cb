/*
 * Checks with clicks from xdotool that a click on the button which opened a popup menu closes the
 * menu without opening it again, and that the next click opens it as usual. The menu's show and
 * hide signals are collected in order, because a menu that closed and reopened at once would end
 * in the same hidden state.
 */
#include "support/base/display.h"
#include "support/base/runner.h"
#include "uikit/menus/action_widget.h"
#include "uikit/menus/narvbox_menu.h"

#include <QProcess>
#include <QPushButton>
#include <QWidgetAction>

/// Clicks with the real mouse on the button that opens a menu.
class MenuToggleTest : public QObject
{
    Q_OBJECT

private slots:
    void aClickOnTheOpenerClosesTheMenuAndTheNextOpensIt()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(200, 200, 300, 200);
        auto* opener = new QPushButton("More", &window);
        opener->setGeometry(20, 20, 100, 30);
        NarvBoxMenu menu(&window);
        auto* action = new QWidgetAction(&menu);
        auto* row = new KNarvBoxSpace::KActionWidget(&menu);
        row->setText("Open");
        action->setDefaultWidget(row);
        menu.addAction(action);

        QStringList happened;
        connect(&menu, &QMenu::aboutToShow, [&] { happened.append("shown"); });
        connect(&menu, &QMenu::aboutToHide, [&] { happened.append("hidden"); });
        connect(opener, &QPushButton::clicked, [&] {
            const QRect trigger(opener->mapToGlobal(QPoint()), opener->size());
            menu.execAt(trigger.bottomLeft() + QPoint(0, 4), trigger);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, 30000));

        // The menu's own event loop runs while it is open, so the clicks come from a script that runs meanwhile.
        const QPoint button = opener->mapToGlobal(opener->rect().center());
        QProcess clicks;
        // The three clicks show, hide and show the menu, and Escape hides it, which gives the four
        // entries compared below. The pauses of 0.6 seconds let each step take effect before the
        // next.
        clicks.start("xdotool",
                     {"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1", "sleep",
                      "0.6", "click", "1", "sleep", "0.6", "click", "1", "sleep", "0.6", "key", "Escape"});
        QVERIFY(test::waitFor([&] { return clicks.state() == QProcess::NotRunning; }));
        QVERIFY(test::waitFor([&] { return !menu.isVisible(); }));
        QCOMPARE(happened, QStringList({"shown", "hidden", "shown", "hidden"}));
    }
};

NARVBOX_X11_TEST(MenuToggleTest)
#include "menu_toggle_test.moc"
