/*
 * Drives the popup as the main window, the keyboard and the pointer would, and watches its
 * geometry, its posted events and its lifetime. The tests share one scripted service, core and
 * main window, while each makes a popup of its own. Nothing here deletes a popup: closing it does,
 * which is why two tests wait for a QPointer to become null and the last one ends with close().
 */
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/menus/vip_qr_code_menu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global)
{
    // The buttons of a mouse event are those held after it, hence none for a release. sendEvent
    // returns once the widget has handled the event, so the geometry can be compared straight
    // away.
    QMouseEvent event(type, widget->mapFromGlobal(global), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class VipQrCodeMenuTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;
    // Made from m_core, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    NarvBoxMainWindowBase* const m_mainWindow = m_core.makeMainWindow();

private slots:
    void centresOnTheMainWindowAndClosesWithIt()
    {
        m_mainWindow->setGeometry(100, 80, 900, 600);
        QPointer popup = new NarvBoxVipQrCodeMenu(nullptr, m_mainWindow);
        popup->setSource("userpanel");
        QSignalSpy events(popup.data(), &NarvBoxVipQrCodeMenu::sigPostGeneralEvent);
        QHash<QString, QString> fields;
        // The spy counts the events and keeps their names; this keeps the fields of the latest one
        // as a hash.
        connect(popup, &NarvBoxVipQrCodeMenu::sigPostGeneralEvent, this,
                [&](const QString&, const QHash<QString, QString>& posted) { fields = posted; });
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QCOMPARE(popup->geometry().center(), m_mainWindow->geometry().center());
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().at(0), "narvbox_mainbox_selfpanel_mpwindow_show");
        QCOMPARE(fields.value("source"), "userpanel");

        // The second signal must post nothing more: one show and one close make 2 events.
        emit m_mainWindow->windowClose();
        emit m_mainWindow->windowClose();
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.last().at(0), "narvbox_mainbox_selfpanel_mpwindow_close");
        // A closed popup deletes itself.
        QVERIFY(test::waitFor([&] { return popup.isNull(); }));
    }

    void theKeyboardReachesNamesAndPressesItsClose()
    {
        const QPointer popup = new NarvBoxVipQrCodeMenu(nullptr, nullptr);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QApplication::setActiveWindow(popup);
        const QStringList faults = test::keyboardFaults(popup);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // This test never calls close() itself, so the popup has to have been closed in the course
        // of keyboardFaults.
        QVERIFY(test::waitFor([&] { return popup.isNull(); }));
    }

    void dragsByThePointer()
    {
        auto* popup = new NarvBoxVipQrCodeMenu(nullptr, nullptr);
        popup->move(200, 200);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QPoint start = popup->geometry().topLeft();

        sendMouse(popup, QEvent::MouseButtonPress, start + QPoint(50, 50));
        sendMouse(popup, QEvent::MouseMove, start + QPoint(80, 70));
        // The pointer went from (50, 50) to (80, 70) relative to the start, so the popup moved by
        // the difference, (30, 20).
        QCOMPARE(popup->geometry().topLeft(), start + QPoint(30, 20));
        sendMouse(popup, QEvent::MouseButtonRelease, start + QPoint(80, 70));
        // After the release a move no longer drags, however far it goes.
        sendMouse(popup, QEvent::MouseMove, start + QPoint(120, 120));
        QCOMPARE(popup->geometry().topLeft(), start + QPoint(30, 20));

        // (0, 0) stands for no drag, so a press there starts none.
        sendMouse(popup, QEvent::MouseButtonPress, {0, 0});
        sendMouse(popup, QEvent::MouseMove, {10, 10});
        QCOMPARE(popup->geometry().topLeft(), start + QPoint(30, 20));
        popup->close();
    }
};

NARVBOX_TEST(VipQrCodeMenuTest)
#include "vip_qr_code_menu_test.moc"
