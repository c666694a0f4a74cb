#include "core/helpers/display_text.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "platform/web/page_channel.h"
#include "platform/web/page_host.h"
#include "share_folder_fixture.h"

#include <QAbstractButton>
#include <QJsonArray>

namespace {

/// The window, and the test on the page's end of its bridge.
struct ShareWindow : SharePage
{
    ~ShareWindow() { delete window; }

    static QPointer<ShareFolderWidget> opened()
    {
        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {});
        return window;
    }

    /// Waits for the page to load or fail, then has it report itself ready, if it has not, and takes what the
    /// window's object held for it while no page listened.
    void makeReady()
    {
        QVERIFY(test::waitFor([&] { return window->pageHost()->state() != PageHost::State::Loading; }));
        if (!window->isPageInitialized())
            emit window->shareFolderJsApi()->webPageInitialed();
        window->container()->channel()->connectPage();
    }

    QPointer<ShareFolderWidget> window = opened();
    test::DirectPage windowPage{window->container()};
};

} // namespace

class ShareFolderWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void optionsWaitForThePageAndOnlyTheLastCounts()
    {
        ShareWindow w;
        w.window->setDeepLinkOptionList({"groupid=1"});
        w.window->setDeepLinkOptionList({"groupid=7", "from=desktop"});
        w.window->setDeepLinkOptionList({});
        w.makeReady();
        QVERIFY(w.window->isPageInitialized());
        QCOMPARE(w.windowPage.takeEvent("onNotifyDeepLinkOptionList"),
                 QJsonObject({{"deepLinkOptionList", QJsonArray{"groupid=7", "from=desktop"}}}));

        // Once the page is ready, a request that finds the window open goes straight to it; an empty one does not.
        QPointer<ShareFolderWidget> same = w.window;
        ShareFolderWidget::open(same, true, {});
        ShareFolderWidget::open(same, true, {"groupid=9"});
        QCOMPARE(same.data(), w.window.data());
        QCOMPARE(w.windowPage.takeEvent("onNotifyDeepLinkOptionList")["deepLinkOptionList"], QJsonArray{"groupid=9"});
        QTest::qWait(50);
        QCOMPARE(w.windowPage.eventTexts("onNotifyDeepLinkOptionList").size(), 0);
    }

    void theWindowTakesInputOnlyOnceItsPageIsThereOrLate()
    {
        ShareWindow w;
        QVERIFY(!w.window->isEnabled());
        // Ready, failed or too slow: within the delay the person can use the window, or close its error view.
        QTRY_VERIFY_WITH_TIMEOUT(w.window->isEnabled(), ShareFolderWidget::kDelayEnableMs + 1000);
    }

    void theWindowGoesWhenItsOpenerOrThePageGivesUp()
    {
        {
            ShareWindow w;
            QCOMPARE(w.window->windowTitle(), narvbox::NarvBoxHelper::shareFolderTitle());
            QVERIFY(!w.window->windowIcon().isNull());
            QVERIFY(w.window->testAttribute(Qt::WA_DeleteOnClose));
            // Asked for again as it goes, it comes back as a new window.
            QPointer<ShareFolderWidget> closing = w.window;
            ShareFolderWidget::open(w.window, false, {"ignored"});
            ShareFolderWidget::open(w.window, true, {});
            QVERIFY(w.window && w.window != closing && w.window->isVisible());
            QTRY_VERIFY(!closing);
            ShareFolderWidget::open(w.window, false, {});
            QTRY_VERIFY(!w.window);
        }
        {
            ShareWindow w;
            emit w.window->pageHost()->gaveUp();
            QTRY_VERIFY(!w.window);
        }
        {
            ShareWindow w;
            NarvBoxMainWindowBase* mainWindow = w.core.makeMainWindow();
            QPointer<ShareFolderWidget> fresh;
            ShareFolderWidget::open(fresh, true, {});
            emit mainWindow->sigSwitchSceneModel();
            QTRY_VERIFY(!fresh);
            QVERIFY(w.window);
        }
    }

    void theErrorViewClosesTheWindow()
    {
        ShareWindow w;
        w.window->pageHost()->showError();
        QAbstractButton* close = nullptr;
        for (auto* button : w.window->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(w.window) && button->text() == QObject::tr("Close"))
                close = button;
        }
        QVERIFY(close);
        QTRY_VERIFY(close->isEnabled() && w.window->isEnabled());
        close->click();
        QTRY_VERIFY(!w.window);
    }

    void aMinimisedWindowComesBack()
    {
        ShareWindow w;
        w.window->showMinimized();
        QTRY_VERIFY(w.window->isMinimized());
        QPointer<ShareFolderWidget> same = w.window;
        ShareFolderWidget::open(same, true, {});
        QTRY_VERIFY(!w.window->isMinimized());
        QVERIFY(w.window->isVisible());
    }
};

NARVBOX_TEST(ShareFolderWidgetTest)
#include "share_folder_widget_test.moc"
