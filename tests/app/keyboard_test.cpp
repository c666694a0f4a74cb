#include "app/application.h"
#include "app/core.h"
#include "cloudclient/drel_util.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString encoded(const QJsonObject& object)
{
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
}

/// The shown top-level window of that class that came last.
QWidget* shownWindow(const QByteArray& className)
{
    QWidget* found = nullptr;
    (void)test::waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits(className) && widget->isVisible())
                found = widget;
        }
        return found != nullptr;
    });
    return found;
}

} // namespace

/// Each window with controls of its own that Narvbox's own start can open, walked with the keyboard alone: Tab
/// reaches every control and comes back, each has a name for a screen reader, and Return presses the focused button.
/// The windows that are one page, such as the folder selector, the settings and the cache's, are their pages'
/// matter.
class KeyboardTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::FakeDesktop m_desktop;

private slots:
    void initTestCase()
    {
        auto* application = static_cast<NarvBoxApplicationIndependentProcesses*>(qApp);
        QVERIFY(application->run("/from=tray"));
        QVERIFY(test::waitFor([] { return NarvBoxCore::instance() && NarvBoxCore::instance()->isStarted(); }));
        QVERIFY(test::waitFor([] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
    }

    void everyControlIsReachedNamedAndPressed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("main window") << "/tab=RecentFile /from=tray" << QByteArray("NarvBoxMainWindow");
        QTest::newRow("radar") << "/tab=FileRadar /radarid=3" << QByteArray("KFileRadarDlg");
        QTest::newRow("desktop sync") << "/tab=DesktopSync" << QByteArray("KDesktopSyncDlg");
        QTest::newRow("company privilege") << "/options=companyprivilege /privilege="
                                                  + encoded({{"type", 1}, {"params", QJsonObject{{"comp_id", "7"}}}})
                                           << QByteArray("KCompanySyncPrivilegeDlg");
        // Last: Return on its focused button may be the exit, which ends the program.
        QTest::newRow("exit") << "/action=exitdlg" << QByteArray("NarvBoxExitDialog");
    }

    void everyControlIsReachedNamedAndPressed()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, window);
        NarvBoxCore::instance()->handleCommandLine(command, false);
        QWidget* shown = shownWindow(window);
        QVERIFY2(shown, window.constData());
        QApplication::setActiveWindow(shown);
        QVERIFY(test::waitFor([&] { return QApplication::activeWindow() == shown; }));
        const QStringList faults = test::keyboardFaults(shown);
        shown->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

NARVBOX_TEST(KeyboardTest)
#include "keyboard_test.moc"
