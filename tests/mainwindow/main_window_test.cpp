/*
 * Drives the main window through opening, placing, closing, hiding and showing, and checks what it
 * tells the core, the cloud service and the usage log. One fixture serves the whole class, so
 * init() puts back the state that the tests share: the usage log, the saved geometry and the
 * answered shortcut offer. Tests that change a stored setting set it before the step that reads it
 * and remove it at their end. Signals are counted with spies made before the action, and what
 * passes through the window manager, a timer or the web engine is waited for.
 */
#include "core/helpers/preferences.h"
#include "core/helpers/shortcuts.h"
#include "core/nc_hit_test_event.h"
#include "core/settings/main_window.h"
#include "core/settings/setting.h"
#include "features/home/mine_widget.h"
#include "mainwindow/central_area.h"
#include "mainwindow/dialogs/lnk_dialog.h"
#include "mainwindow/header_bar.h"
#include "mainwindow/title_buttons.h"
#include "platform/os/named_lock.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/tray_icon.h"
#include "platform/web/page_host.h"
#include "support/web/probe_page.h"
#include "uikit/dialogs/window_geometry.h"
#include "uikit/widgets/flat_button.h"
#include "window_fixture.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWebEngineView>

namespace {

// The window holds a lock of this name while it is shown, and the test asks for it by name alone.
const QString kStatusLock = "__#_NARVBOX_MAINWINDOW_STATUS_KEY_#__";
// Removing this record makes the shortcut offer due again, as its default is "0".
const narvbox::Setting<QString> shortcutOfferRecord(narvbox::Store::Cloud, "usercenter/%1/narvbox/exitLnkRecmDlg", "0");

/// What this process has mapped of the web engine's code, as the system counts it, in kB.
qint64 residentEngineCodeKiB()
{
    // In smaps a mapping starts with a line of addresses, rights and path, and lines such as "Rss:
    // 1234 kB" follow it. A first word that ends in a colon therefore marks a field, any other a
    // new mapping. The library has several mappings, of which the executable ones, "r-xp", are
    // added up. From the sample line, the text after "Rss:" is trimmed to "1234 kB" and its first
    // word adds 1234. A file that can't be opened gives -1, which fails the caller's check for
    // more than 1024.
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    qint64 kiB = 0;
    bool inEngineCode = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (!line.isEmpty() && !line.left(line.indexOf(' ')).endsWith(':'))
            inEngineCode = line.contains(" r-xp ") && line.contains("libQt5WebEngineCore.so");
        else if (inEngineCode && line.startsWith("Rss:"))
            kiB += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return kiB;
}

} // namespace

/// The main window on a real display with a window manager.
class MainWindowTest : public QObject
{
    Q_OBJECT

    WindowFixture m_fixture;

    // Gives null when the window does not get exposed. QVERIFY returns without a value and so
    // can't stand in here; each caller checks the pointer itself.
    NarvBoxMainWindow* openShown()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        window->showWindow(false);
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }

private slots:
    // Runs before each test, and before each row of a test with data. Without the forgotten
    // geometry, the place that one test leaves behind would decide where the next one opens.
    void init()
    {
        m_fixture.usage.clear();
        WindowFixture::forgetGeometry();
        // The person has answered the desktop-shortcut offer before, which only its own test makes anew.
        narvbox::NarvBoxHelper::markExitLnkRecmDlgShown();
    }

    void theFirstStartOpensInTheMiddleOfTheWorkAreaAtItsSize()
    {
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        const QRect area = getMonitorWorkArea(window);
        QCOMPARE(window->size(), KLiteStyle::dpiScaledSize(900, 580));
        QCOMPARE(window->geometry().center().x(), area.center().x());
        // QRect gives its centre in whole pixels, so a difference of one is let through.
        QVERIFY(std::abs(window->geometry().center().y() - area.center().y()) <= 1);
        QVERIFY(!window->isMaximized());
        // It covers none of the windows that it opens.
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    }

    void aClosedWindowComesBackWhereItWas()
    {
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        window->move(130, 170);
        // The window manager moves the window in its own time. A close before the move is done
        // could save the old place.
        QVERIFY(test::waitFor([&] { return window->pos() == QPoint(130, 170); }));
        QSignalSpy closed(window, &NarvBoxMainWindowBase::windowClose);
        // Either answer of close() will do here, as long as the window ends up hidden.
        QVERIFY(window->close() || window->isHidden());
        QVERIFY(window->isHidden());
        QCOMPARE(closed.size(), 1);

        window = openShown();
        QVERIFY(window);
        QCOMPARE(window->pos(), QPoint(130, 170));
    }

    void theFirstCloseOffersAShortcutAndHidesOnceItIsAnswered()
    {
        // This undoes the mark that init() has set. The shortcut itself has to be gone too, as
        // there would be nothing to offer otherwise.
        shortcutOfferRecord.remove();
        QFile::remove(narvbox::NarvBoxHelper::desktopShortcutPath());
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        QSignalSpy closed(window, &NarvBoxMainWindowBase::windowClose);
        // The close is refused while the offer stands: the window stays in sight and windowClose
        // is not sent. The answer to the offer then completes the close, and a refusal counts as
        // an answer.
        QVERIFY(!window->close());
        auto* offer = window->findChild<NarvBoxLnkDialog*>();
        QVERIFY(offer && QTest::qWaitForWindowExposed(offer));
        QVERIFY(window->isVisible());
        QCOMPARE(closed.size(), 0);

        QTest::mouseClick(offer->findChild<NarvBoxFlatButton*>("cancel"), Qt::LeftButton);
        QVERIFY(offer->isHidden());
        QVERIFY(window->isHidden());
        QCOMPARE(closed.size(), 1);

        // It is made once for each person: from then on a close hides the window at once.
        window->showWindow(false);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->close();
        QVERIFY(window->isHidden());
        QVERIFY(offer->isHidden());
        QCOMPARE(closed.size(), 2);
    }

    // Each row is a saved geometry that can't be used as it is: two lie off the screen, one is too
    // large for it, and one has no area.
    void aSavedPlaceOffTheScreensIsReplacedByTheMiddle_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("far right") << QRect(5000, 100, 900, 580);
        QTest::newRow("above and left") << QRect(-2000, -2000, 900, 580);
        QTest::newRow("larger than the screen") << QRect(0, 0, 9000, 9000);
        QTest::newRow("no size") << QRect(100, 100, 0, 0);
    }

    void aSavedPlaceOffTheScreensIsReplacedByTheMiddle()
    {
        QFETCH(QRect, saved);
        {
            // The block ends the settings object before the window opens and reads the saved
            // values.
            NarvBoxSettings settings;
            settings.beginGroup("Application Settings");
            settings.setValue("WindowPosX", saved.x());
            settings.setValue("WindowPosY", saved.y());
            settings.setValue("WindowWidth", saved.width());
            settings.setValue("WindowHeight", saved.height());
        }
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        const QRect area = getMonitorWorkArea(window);
        // The whole window has to fit, so for the row of 9000 by 9000 a move to the middle would
        // not be enough; the size has to come down as well.
        QVERIFY(area.contains(window->geometry()));
        QCOMPARE(window->geometry().center().x(), area.center().x());
    }

    void theFitKeepsASizeWithinTheWorkArea()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        const QSize area = getMonitorWorkArea(window).size();
        const QSize standard = KLiteStyle::dpiScaledSize(900, 580);
        // Pairs of a requested size and the size that it is fitted to. An invalid size and one too
        // small both ways give the standard size, and one that fits is kept. In the last pair the
        // width is good but the height is too small, so the height follows from the width: with a
        // standard of 900 by 580, a request for 1000 by 10 gives 1000 by qRound(1000 * 580.0 /
        // 900) = 644.
        const std::pair<QSize, QSize> cases[] = {
            {QSize(), standard},
            {standard + QSize(40, 20), standard + QSize(40, 20)},
            {QSize(100, 100), standard},
            // Too wide: the default width, and the height that goes with it.
            {QSize(area.width() + 10, standard.height() + 10), QSize(standard.width(), standard.height() + 10)},
            {QSize(standard.width() + 100, 10),
             QSize(standard.width() + 100, qRound((standard.width() + 100) * 580.0 / 900))},
        };
        for (const auto& [requested, fitted] : cases)
            QCOMPARE(window->fitWindowSize(requested), fitted);
    }

    void theStatusLockIsHeldWhileTheWindowIsShown()
    {
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        QVERIFY(os::NamedLock::exists(kStatusLock));
        // The end of the shortcut dialog lets the lock go, and the next showing takes it again.
        window->onLnkDialogDisappear();
        QVERIFY(!os::NamedLock::exists(kStatusLock));
        window->showWindow(false);
        QVERIFY(os::NamedLock::exists(kStatusLock));
    }

    void showingTellsWhereFromAndRestoresAMinimisedWindow()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        // The spies come before the first showing, so that its signals are counted too.
        QSignalSpy ready(window, &NarvBoxMainWindowBase::windowReadyToShow);
        QSignalSpy fromTaskIcon(window, &NarvBoxMainWindowBase::windowShowFromTaskIcon);
        QSignalSpy minimized(window, &NarvBoxMainWindowBase::windowMinimize);
        // The source is stored until the next showing, which reports it and empties the setting. A
        // showing without a stored source is reported as "normal".
        window->setShowSource("tray");
        window->showWindow(true);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(fromTaskIcon.size(), 1);
        QCOMPARE(m_fixture.usage.last("narvbox_mainbox_show").value("source"), "tray");
        QCOMPARE(narvbox::settings::showSrc.value(), "");
        // In sight, the window ignores where a showing would come from.
        window->setShowSource("desktop");
        QCOMPARE(narvbox::settings::showSrc.value(), "");

        window->onMinBtnClicked();
        QVERIFY(test::waitFor([&] { return window->isMinimized(); }));
        QCOMPARE(minimized.size(), 1);
        // Passing false means that the task icon did not ask for it: windowReadyToShow is sent
        // again, while the count for the task icon stays at 1. The "desktop" set above was
        // ignored, so the report says "normal".
        window->showWindow(false);
        QVERIFY(test::waitFor([&] { return !window->isMinimized() && window->isVisible(); }));
        QCOMPARE(ready.size(), 2);
        QCOMPARE(fromTaskIcon.size(), 1);
        QCOMPARE(m_fixture.usage.last("narvbox_mainbox_show").value("source"), "normal");
    }

    void aPressOnTheHeadersBackgroundIsATitleClick()
    {
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        NarvBoxHeaderBar* header = window->headerBar();
        QSignalSpy titleClicks(window, &NarvBoxMainWindowBase::windowTitleClicked);

        // The right click goes first, so a count of one after both clicks stands for the left one.
        QTest::mouseClick(header, Qt::RightButton, {}, QPoint(header->width() / 2, 10));
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 2, 10));
        // Through the core and back.
        QVERIFY(test::waitFor([&] { return titleClicks.size() == 1; }));
        QVERIFY(test::waitFor([&] { return header->hasFocus(); }));
        // The title does not take the mouse, so a press on it is the header's.
        QTest::mouseClick(header->findChild<QLabel*>(), Qt::LeftButton);
        QVERIFY(test::waitFor([&] { return titleClicks.size() == 2; }));
        // The wait gives a surplus signal time to arrive; the count is then checked once more.
        QTest::qWait(50);
        QCOMPARE(titleClicks.size(), 2);
    }

    void theFirstShowingIsAnnouncedOnceAndAsksForTheStorage()
    {
        // The service keeps its calls from earlier tests, so the new one is counted from here.
        const qsizetype before = m_fixture.service.calls("getStorageInfo").size();
        QSignalSpy firstShown(&m_fixture.core, &NarvBoxCoreBase::firstMainWindowShown);
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        QVERIFY(test::waitFor([&] { return firstShown.size() == 1; }));
        // A repaint must not pass for another first showing.
        window->update();
        QTest::qWait(50);
        QCOMPARE(firstShown.size(), 1);
        m_fixture.settle();
        QCOMPARE(m_fixture.service.calls("getStorageInfo").size(), before + 1);
    }

    void aWindowHiddenForAWhileLetsItsPagesGoAndShowsThemAgain()
    {
        // Pages are let go after one second hidden, which keeps the waits below short.
        narvbox::settings::pagesKeptHiddenSeconds.set(1);
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        window->setCurrentTab(Tab::RecentFile);
        PageHost* home = window->findChild<KNewMineWidget*>()->pageHost();
        QVERIFY(test::waitFor([&] { return !home->needsLoad(); }));
        // A window of its own that is a child of the main window, as the search window is, stays as it is.
        auto* own = new QWidget(window, Qt::Window);
        auto* ownPage = new PageHost(own, "own");
        own->show();
        ownPage->load(test::probePage());
        QVERIFY(test::waitFor([&] { return ownPage->state() == PageHost::State::Shown; }));

        window->close();
        // After 300 ms of the 1000 the page must still be there; the release is then waited for.
        QTest::qWait(300);
        QVERIFY(!home->isReleased());
        QVERIFY(test::waitFor([&] { return home->isReleased(); }));
        QVERIFY(!ownPage->isReleased());
        QCOMPARE(ownPage->state(), PageHost::State::Shown);

        window->showWindow(false);
        QVERIFY(test::waitFor([&] { return !home->isReleased() && !home->needsLoad(); }));
        // Exactly one view is expected: the page has a new one, and no old one is left beside it.
        QTRY_COMPARE(window->findChild<KNewMineWidget*>()->findChildren<QWebEngineView*>().size(), 1);

        // Shown again before the time is up, it keeps them.
        window->close();
        window->showWindow(false);
        // The wait of 1300 ms is longer than the limit of one second. A countdown left running
        // from the close would release the page within it.
        QTest::qWait(1300);
        QVERIFY(!home->isReleased());
        narvbox::settings::pagesKeptHiddenSeconds.remove();
    }

    void aWindowHiddenForAWhileLetsGoOfTheEnginesCodeWhileNothingShows()
    {
        narvbox::settings::pagesKeptHiddenSeconds.set(1);
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        window->setCurrentTab(Tab::RecentFile);
        PageHost* home = window->findChild<KNewMineWidget*>()->pageHost();
        QVERIFY(test::waitFor([&] { return home->state() == PageHost::State::Shown; }));
        // Taken while the page shows, this is the measure for the later readings. The floor of
        // 1024 kB also rules out the -1 of a failed reading and a library that is not mapped.
        const qint64 shown = residentEngineCodeKiB();
        QVERIFY(shown > 1024);

        // Another window of the program is on the screen: what draws it stays.
        QWidget other;
        other.show();
        // No offer of a desktop shortcut stands in the way of the close.
        narvbox::NarvBoxHelper::markExitLnkRecmDlgShown();
        window->close();
        QVERIFY(test::waitFor([&] { return home->isReleased(); }));
        // Four seconds go well past the release of the page. More than half of the code must still
        // be resident, because the other window is visible.
        QTest::qWait(4000);
        QVERIFY(residentEngineCodeKiB() > shown / 2);

        window->showWindow(false);
        QVERIFY(test::waitFor([&] { return home->state() == PageHost::State::Shown; }));
        // Hidden before the close, the other window no longer holds the code back.
        other.hide();
        window->close();
        QVERIFY(test::waitFor([&] { return home->isReleased(); }));
        // The code leaves some time after the page does, hence the longer limit of 6000 ms. If
        // 100000 kB were resident at first, over 50000 had to stay above, and here less than 25000
        // may remain.
        QVERIFY(test::waitFor([&] { return residentEngineCodeKiB() < shown / 4; }, 6000));

        // It comes back as the window does.
        window->showWindow(false);
        QVERIFY(test::waitFor([&] { return !home->isReleased() && !home->needsLoad(); }));
        QTRY_COMPARE(window->findChild<KNewMineWidget*>()->findChildren<QWebEngineView*>().size(), 1);
        narvbox::settings::pagesKeptHiddenSeconds.remove();
    }

    void theTrayAsksTheCoreForItsCommands()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        auto* tray = window->findChild<KTrayIcon*>();
        QVERIFY(tray);
        m_fixture.core.commandLines.clear();
        // Each entry is triggered in the menu's order, so the comparison covers the order of the
        // commands as well as their text. The fixture's core records the command lines.
        for (QAction* action : tray->menu()->actions())
            action->trigger();
        QCOMPARE(m_fixture.core.commandLines,
                 QStringList({"/from=tray", "/tab=FileTransfer /from=tray", "/action=exitdlg /from=traymenu"}));

        // A click on the icon opens the window; the menu's button only opens the menu.
        m_fixture.core.commandLines.clear();
        auto* icon = tray->findChild<QSystemTrayIcon*>();
        // The signal is sent by hand, as a test can't click the desktop's tray. Of the two
        // reasons, Trigger gives a command and Context gives none.
        emit icon->activated(QSystemTrayIcon::Trigger);
        emit icon->activated(QSystemTrayIcon::Context);
        QCOMPARE(m_fixture.core.commandLines, QStringList({"/from=tray"}));
    }

    void theTrayBlinksForNewsUntilTheWindowComesToTheFront()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        auto* tray = window->findChild<KTrayIcon*>();
        // An icon's cache key changes with its picture, so it tells the normal picture from the
        // one shown in between.
        const qint64 picture = tray->shownIcon().cacheKey();
        window->hide();
        emit window->trayAttentionRequested();
        QVERIFY(tray->isFlashing());
        // One full blink is seen: the picture goes and then returns while the tray is still
        // flashing.
        QVERIFY(test::waitFor([&] { return tray->shownIcon().cacheKey() != picture; }, 2000));
        QVERIFY(test::waitFor([&] { return tray->shownIcon().cacheKey() == picture; }, 2000));
        QEvent activated(QEvent::WindowActivate);
        // The event is handled before sendEvent returns, so the flashing has to be over at once,
        // and the normal picture back whichever half of the blink was showing.
        QCoreApplication::sendEvent(window, &activated);
        QVERIFY(!tray->isFlashing());
        QCOMPARE(tray->shownIcon().cacheKey(), picture);
    }

    void theTraysExitAsksNoMoreWhenThePersonSaidSo()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        // Exit is the last entry of the menu.
        QAction* exit = window->findChild<KTrayIcon*>()->menu()->actions().last();
        // With the question switched off, the exit goes to the service directly, and no command
        // line for the dialog reaches the core.
        narvbox::settings::showExitDialog.set(false);
        // Answered, the request would end the test's own application.
        m_fixture.service.hold("exitTrayByNarvbox");
        m_fixture.core.commandLines.clear();
        exit->trigger();
        std::ignore = m_fixture.service.next("exitTrayByNarvbox");
        QCOMPARE(m_fixture.core.commandLines, QStringList());
        narvbox::settings::showExitDialog.remove();
    }

    void theTitleButtonsAreReportedAndThenDoTheirWork()
    {
        NarvBoxMainWindow* window = openShown();
        QVERIFY(window);
        // Finds a button by its "qtspyName" property, or gives null. The null is cast because a
        // lambda's returns must agree on one type.
        const auto button = [&](const char* spyName) {
            for (auto* candidate : window->findChildren<QAbstractButton*>()) {
                if (candidate->property("qtspyName").toString() == spyName)
                    return candidate;
            }
            return static_cast<QAbstractButton*>(nullptr);
        };
        auto* restoreMax = qobject_cast<KWindowRestoreMaxButton*>(button("narvbox_restoreBtn"));
        QVERIFY(restoreMax && restoreMax->isHidden());
        QVERIFY(!restoreMax->showsRestore());

        // Reports made before this point are skipped by mid(clicks) below, which leaves those of
        // the two clicks made here.
        const qsizetype clicks = m_fixture.usage.events("narvbox_mainbox_click").size();
        QTest::mouseClick(button("narvbox_minBtn"), Qt::LeftButton);
        QVERIFY(test::waitFor([&] { return window->isMinimized(); }));
        window->showWindow(false);
        QVERIFY(test::waitFor([&] { return !window->isMinimized(); }));

        // The close button's name is the maximise button's.
        QSignalSpy closed(window, &NarvBoxMainWindowBase::windowClose);
        QTest::mouseClick(button("narvbox_maxBtn"), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QVERIFY(window->isHidden());
        const QList<QVariantMap> reported = m_fixture.usage.events("narvbox_mainbox_click").mid(clicks);
        // Bringing the window back with showWindow adds no click: the two reports are the minimise
        // and the close button.
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.at(0).value("target"), "minbtn");
        QCOMPARE(reported.at(1).value("target"), "closebtn");

        // The hidden button follows the window's state all the same.
        window->setWindowState(Qt::WindowMaximized);
        QVERIFY(restoreMax->showsRestore());
        window->setWindowState(Qt::WindowNoState);
        QVERIFY(!restoreMax->showsRestore());
    }

    void theAssistantsSizeFallsBackForWhatIsNoPositiveNumber()
    {
        const narvbox::Setting<QString> width(narvbox::Store::Plugins, "narvbox/mainWinWidth");
        const narvbox::Setting<QString> height(narvbox::Store::Plugins, "narvbox/mainWinHeigth");
        // Two strings and the size that they must give. Both "500" and "700" are positive numbers
        // and are taken. "wide" and "12x" are not numbers, while "0" and "-20" are numbers but not
        // positive, so those rows give 420 by 650.
        const std::tuple<QString, QString, QSize> cases[] = {
            {"", "", QSize(420, 650)},
            {"500", "700", QSize(500, 700)},
            {"wide", "0", QSize(420, 650)},
            {"-20", "12x", QSize(420, 650)},
        };
        for (const auto& [w, h, size] : cases) {
            width.set(w);
            height.set(h);
            QCOMPARE(NarvBoxMainWindow::syncAssistantSize(), size);
        }
        width.remove();
        height.remove();
        // Keys that are not there at all give the same fallback.
        QCOMPARE(NarvBoxMainWindow::syncAssistantSize(), QSize(420, 650));
    }
};

NARVBOX_X11_TEST(MainWindowTest)
#include "main_window_test.moc"
