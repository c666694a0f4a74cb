/*
 * Starts the real application once, then opens its windows one after another by command line and
 * has test::keyboardFaults walk each with the keyboard. A data row gives the command, the class
 * name of the window to wait for and whether it shows a web page. The rows share one running core
 * and one signed-in user, so each window is closed before its faults are judged.
 */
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

#include <algorithm>

namespace {

// The form in which command lines carry structured parameters: compact JSON in Base64, free of
// spaces and quotes.
QString encoded(const QJsonObject& object)
{
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
}

/// The shown top-level window of that class that came last.
QWidget* shownWindow(const QByteArray& className)
{
    // The wait ends with the first pass that finds a match. Within a pass a later match replaces
    // an earlier one, and after a timeout the result is null.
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

/// Whether \a window shows a page that has loaded.
bool showsPage(QWidget* window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The view is recognised by its class name and its title is read as a property, so this file
    // needs no web engine headers. A title and a focus proxy are both required, since the keyboard
    // walk can enter the page only once there is a widget to take its focus.
    return std::ranges::any_of(widgets, [window](QWidget* widget) {
        return widget->inherits("QWebEngineView") && widget->isVisibleTo(window)
               && !widget->property("title").toString().isEmpty() && widget->focusProxy();
    });
}

} // namespace

/// Each window that Narvbox's own start can open, walked with the keyboard alone: Tab reaches every control, a page
/// as one, and comes back, each has a name for a screen reader, and Return presses the focused button.
class KeyboardTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::FakeDesktop m_desktop;

private slots:
    void initTestCase()
    {
        // The plain cast holds because the main function of these tests creates exactly this class
        // as its application object.
        auto* application = static_cast<NarvBoxApplicationIndependentProcesses*>(qApp);
        QVERIFY(application->run("/from=tray"));
        // The core appears and starts from the event loop after run() has returned, and the login
        // follows later still. Commands sent earlier could meet a core that is missing or has
        // nobody signed in.
        QVERIFY(test::waitFor([] { return NarvBoxCore::instance() && NarvBoxCore::instance()->isStarted(); }));
        QVERIFY(test::waitFor([] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
    }

    void everyControlIsReachedNamedAndPressed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("window");
        // True for windows whose content is a web page, which has to be loaded before the walk
        // begins.
        QTest::addColumn<bool>("page");
        QTest::newRow("main window") << "/tab=RecentFile /from=tray" << QByteArray("NarvBoxMainWindow") << false;
        QTest::newRow("radar") << "/tab=FileRadar /radarid=3" << QByteArray("KFileRadarDlg") << false;
        QTest::newRow("desktop sync") << "/tab=DesktopSync" << QByteArray("KDesktopSyncDlg") << false;
        QTest::newRow("company privilege") << "/options=companyprivilege /privilege="
                                                  + encoded({{"type", 1}, {"params", QJsonObject{{"comp_id", "7"}}}})
                                           << QByteArray("KCompanySyncPrivilegeDlg") << false;
        QTest::newRow("folder selector") << "/options=folderselector /param=" + encoded({{"operation", 8}})
                                         << QByteArray("NarvboxFolderSelectorDialog") << true;
        QTest::newRow("settings") << "/options=settings" << QByteArray("KNarvBoxCloudSettingsDlg") << true;
        QTest::newRow("cache locator") << "/options=cachelocator" << QByteArray("NarvboxCacheLocatorDialog") << true;
        QTest::newRow("cache mover") << "/options=cachemigrate /param=" + encoded({{"source", "homepage"}})
                                     << QByteArray("NarvboxCacheMigrateDialog") << true;
        QTest::newRow("sync folders") << "/options=showsyncfolderlist" << QByteArray("SyncFolderDlg") << true;
        QTest::newRow("shared folders") << "/options=sharefolder" << QByteArray("ShareFolderWidget") << true;
        // Last: Return on its focused button may be the exit, which ends the program.
        QTest::newRow("exit") << "/action=exitdlg" << QByteArray("NarvBoxExitDialog") << false;
    }

    void everyControlIsReachedNamedAndPressed()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, window);
        QFETCH(bool, page);
        NarvBoxCore::instance()->handleCommandLine(command, false);
        QWidget* shown = shownWindow(window);
        QVERIFY2(shown, window.constData());
        // Key presses go by the focus, which a window has only while it is active, so the walk
        // waits for the activation.
        QApplication::setActiveWindow(shown);
        QVERIFY(test::waitFor([&] { return QApplication::activeWindow() == shown; }));
        if (page)
            QVERIFY(test::waitFor([&] { return showsPage(shown); }));
        // The faults are collected first and checked after the window is closed. A failing check
        // returns at once and would otherwise leave the window open for the next row.
        const QStringList faults = test::keyboardFaults(shown);
        shown->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

NARVBOX_TEST(KeyboardTest)
#include "keyboard_test.moc"
