/*
 * Puts the messages tab into four states and saves a picture of its window in each. Loading and
 * network error are forced through the page host over a scripted service, so they need no loaded
 * page. The list and the empty category come from a signed-in cloud, where creating folders yields
 * the messages that the page then shows. In both tests the service and core exist before the tab
 * is built.
 */
#include "cloudclient/drel_util.h"
#include "features/messages/message_channel_widget.h"
#include "platform/ui/lite_style.h"
#include "platform/web/page_host.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QStackedLayout>

namespace {

/// The messages tab in a window of its size in the main window.
struct MessagesTab
{
    MessagesTab()
    {
        NarvBoxSkin::instance()->initSkin();
        PyraLiteUi::KDrelUtil::instance()->init();
        window.resize(KLiteStyle::dpiScaledSize(760, 520));
        widget->resize(window.size());
        window.show();
    }

    // A failed QVERIFY leaves only this helper, so the picture is skipped and the calling test
    // goes on, already marked as failed.
    void shoot(const QString& name)
    {
        QVERIFY(page.waitForPaint());
        test::scaledShot(window.grab(), "messages-" + name);
    }

    QWidget window;
    // The window is the parent and deletes the widget, so it has to be declared first.
    KMessageChannelWidget* widget = new KMessageChannelWidget(&window);
    test::LocalPage page{&window};
};

} // namespace

class MessageChannelShots : public QObject
{
    Q_OBJECT

    test::FakeDesktop m_desktop;

private slots:
    // The faces of the widget while the page is not there.
    void loadingAndNetworkError()
    {
        test::ScriptedService service;
        test::TestCore core;
        MessagesTab tab;
        tab.widget->pageHost()->showLoading();
        QTest::qWait(300);
        test::scaledShot(tab.window.grab(), "messages-loading");
        tab.widget->pageHost()->showError();
        QTest::qWait(100);
        test::scaledShot(tab.window.grab(), "messages-network-error");
    }

    void listAndEmpty()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        cloud.ask("createLinkFolder", {{"name", "Team"}});
        cloud.ask("createLinkFolder", {{"name", "Reports 2026"}});
        MessagesTab tab;
        tab.widget->ensureLoaded();
        QVERIFY(tab.page.waitFor("text=You shared the folder “Team”."));
        tab.shoot("list");
        // The two folders give no message in this category, so its empty text appears while the
        // other list stays filled.
        QVERIFY(tab.page.click(".category[data-category=filetransfer]"));
        QVERIFY(tab.page.waitFor("text=No messages yet"));
        tab.shoot("empty");
    }
};

NARVBOX_TEST(MessageChannelShots)
#include "message_channel_shots.moc"
