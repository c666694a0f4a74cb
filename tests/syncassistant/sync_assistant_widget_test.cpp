#include "assistant_fixture.h"
#include "features/userpanel/enterprise_user_tray_menu.h"
#include "features/userpanel/personal_tray_menu.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/product.h"
#include "platform/ui/core_application.h"
#include "routers/file_transfer_router.h"
#include "support/census/census.h"
#include "support/desktop/fake_desktop.h"
#include "syncassistant/load_pages.h"
#include "syncassistant/sync_assistant_js_api.h"

#include <QCursor>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

void pushRefresh(AssistantFixture& f, const QString& id)
{
    const QByteArray data = QJsonDocument(QJsonObject{{"syncTaskId", id}}).toJson(QJsonDocument::Compact).toBase64();
    f.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
           QMap<QString, QString>{{"type", "syncAssistantNotifyRefresh"}, {"data", data}});
}

/// Stays visible for a while, as the hide check would have hidden it by then.
bool staysVisible(const QWidget* panel)
{
    QTest::qWait(300);
    return panel->isVisible();
}

} // namespace

class SyncAssistantWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void thePageListsTheTasksAndActsOnThem()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.waitFor("text=1 task syncing"));
        QVERIFY(f.page.waitFor("text=No room left"));
        QCOMPARE(f.assistant->pageHost()->state(), PageHost::State::Shown);
        // Being shown tells the service that somebody looks, and the page loaded once.
        QVERIFY(f.sent("syncAssistantSubscribeNotify") >= 1);
        QCOMPARE(f.usage.events("narvbox_syncassist_loadresult").size(), 1);
        QCOMPARE(f.usage.last("narvbox_syncassist_loadresult").value("load_status"), "Load_Finished");

        QVERIFY(f.page.click(".list-row text=Budget.xlsx >> [aria-label=Pause]"));
        QTRY_COMPARE(f.service.calls("syncAssistantDoAction").size(), 1);
        QCOMPARE(f.service.calls("syncAssistantDoAction").first().entries().value("taskIdList"), "1");
        pushRefresh(f, "1");
        QVERIFY(f.page.waitFor(".list-row text=Paused"));
        QVERIFY(f.page.click(".list-row text=Budget.xlsx >> [aria-label=Resume]"));
        QTRY_COMPARE(f.service.calls("syncAssistantDoAction").last().entries().value("action"), "2");

        // The search asks the service, which knows all the tasks, not only the fetched ones.
        QVERIFY(f.page.type(".search", "minutes"));
        QVERIFY(f.page.waitForGone(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.waitFor(".list-row text=Minutes.docx"));
        QCOMPARE(f.service.calls("syncAssistantGetTaskIdList").last().entries().value("searchKey"), "minutes");
    }

    void aCompanyAccountsPageNamesItsCompany()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".title-bar text=Sync assistant"));
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.companyAccount = true;
        login.companyId = "77";
        login.companyName = "Acme <Lyon>";
        f.signOut();
        f.signIn(login);
        QVERIFY(f.page.waitFor(".title-bar text=Sync assistant · Acme <Lyon>"));
        f.signOut();
        f.signIn();
        QVERIFY(f.page.waitFor(".title-bar h1 text=Sync assistant"));
        QVERIFY(f.page.waitForGone(".title-bar text=Sync assistant · Acme <Lyon>"));
    }

    void theCommandLineCanAskForTheFailedTasks()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        NarvBoxFileTransferRouter::instance()->setTransferStatus(4);
        QVERIFY(f.page.waitForGone(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.waitFor("[aria-selected=true] text=Failed"));
        QCOMPARE(f.service.calls("syncAssistantGetTaskIdList").last().entries().value("filter"), "3");
    }

    void aPageThatCannotLoadIsTriedAgainThenOffersFeedback()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        // Each crash of the page's process loads it again, alternating its two addresses.
        for (int crash = 0; crash < 4; ++crash) {
            QVERIFY(f.page.crash());
            QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        }
        QVERIFY(f.page.crash());
        // Once the allowance is spent, the one automatic retry follows, and then the error page.
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QTRY_COMPARE(f.assistant->pageHost()->state(), PageHost::State::Shown);
        QVERIFY(f.page.crash());
        QTRY_VERIFY(f.assistant->errorPage() && f.assistant->errorPage()->isVisible());
        // The error view shows at once; the widget tells the failure once the load has told it all.
        QTRY_COMPARE(f.usage.last("narvbox_syncassist_loadresult").value("load_status"), "Load_Failed");
        const QList<QVariantMap> loads = f.usage.events("narvbox_syncassist_loadresult");
        QCOMPARE(loads.at(loads.size() - 2).value("load_scene"), "Load_AutoRetry");

        narvbox::KSyncAssistantErrorWidget* error = f.assistant->errorPage();
        const auto button = [&](const QString& name) {
            auto* found = error->findChild<QAbstractButton*>(name);
            return found && found->isVisible() ? found : nullptr;
        };
        QVERIFY(button("retryButton"));
        QVERIFY(!button("feedbackButton"));
        // Trying again loads the page anew.
        button("retryButton")->click();
        QTRY_COMPARE(f.assistant->pageHost()->state(), PageHost::State::Shown);
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QCOMPARE(f.usage.last("narvbox_syncassist_loadresult").value("load_scene"), "Load_RetryButtonClick");
    }

    void aTaskThatFailedOnTheNetworkOffersToLookForTheCause()
    {
        AssistantFixture f;
        f.tasks = {{"4", "Report.odt", 5, "The transfer was stopped.", 16},
                   {"3", "Slides.pptx", 5, "No room left", 11}};
        test::FakeLauncher launcher;
        f.open();
        QVERIFY(f.page.rightClick(".list-row text=Report.odt"));
        QVERIFY(f.page.click("[role=menuitem] text=Look for the cause"));
        // The silent repair that failed tasks start runs the tool too, for a source of its own.
        QTRY_VERIFY(std::ranges::any_of(launcher.starts(), [](const QStringList& run) {
            return run.value(0) == "Run" && run.contains("/source=syncassistant_syncerror");
        }));
        // A failure that needs the person, such as a full disk, has no cause for the tool to find.
        QVERIFY(f.page.rightClick(".list-row text=Slides.pptx"));
        QVERIFY(f.page.waitFor("[role=menuitem] text=Retry"));
        QCOMPARE(f.page.count("[role=menuitem] text=Look for the cause"), 0);
    }

    void theRemoteConfigurationTurnsTheLookForTheCauseOff()
    {
        const QString configuration = os::paths::configDir() + "/remote-config.json";
        QVERIFY(os::saveFile(configuration, R"({"60": {"58512": {"cloud_diagnostic_tool_enable": false}}})"));
        const auto removed = qScopeGuard([&] { QFile::remove(configuration); });
        AssistantFixture f;
        f.tasks = {{"4", "Report.odt", 5, "The transfer was stopped.", 16}};
        // The failed task starts the silent repair: the real tool would outlive the test and start the real service.
        test::FakeLauncher launcher;
        f.open();
        QVERIFY(f.page.rightClick(".list-row text=Report.odt"));
        QVERIFY(f.page.waitFor("[role=menuitem] text=Retry"));
        QCOMPARE(f.page.count("[role=menuitem] text=Look for the cause"), 0);
    }

    void anEditionWithoutTheDiagnosticToolOffersNoLookForTheCause()
    {
        // The remote configuration says nothing of the switch, which the company edition does not have.
        const auto edition = [](bool personal) {
            qzr::configs::overrideValue("CloudSwitch/win32", personal);
            qzr::configs::overrideValue("CloudSwitch/winEnterprise", !personal);
        };
        edition(false);
        const auto restored = qScopeGuard([&] { edition(true); });
        AssistantFixture f;
        f.tasks = {{"4", "Report.odt", 5, "The transfer was stopped.", 16}};
        test::FakeLauncher launcher;
        f.open();
        // Asked again until the program's word has come, as the page's own reading comes first.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (f.page.count("[role=menu]") > 0)
                    f.page.press(Qt::Key_Escape);
                return f.page.rightClick(".list-row text=Report.odt") && f.page.waitFor("[role=menuitem] text=Retry")
                       && f.page.count("[role=menuitem] text=Look for the cause") == 0;
            }(),
            10000);
    }

    void afterTwoRetriesOnlyFeedbackIsLeft()
    {
        // In the words that a person reads, whose lengths the buttons must make room for.
        QVERIFY(KCoreApplication::setupTranslators({"narvbox"}));
        narvbox::KSyncAssistantErrorWidget early;
        early.showRetryFailed();
        QVERIFY(!early.findChild<QAbstractButton*>("feedbackButton"));

        QWidget window;
        auto* error = new narvbox::KSyncAssistantErrorWidget(&window);
        QSignalSpy reloads(error, &narvbox::KSyncAssistantErrorWidget::sigReload);
        // As large as the compact window that it fills.
        window.resize(KLiteStyle::dpiScaledSize(420, 650));
        error->resize(window.size());
        window.show();
        auto* retry = error->findChild<QAbstractButton*>("retryButton");
        QVERIFY(retry && retry->isVisible());
        retry->click();
        QCOMPARE(reloads.size(), 1);
        error->showRetryFailed();
        QVERIFY(!retry->isVisible());
        QVERIFY(error->findChild<QAbstractButton*>("feedbackButton")->isVisible());
        // The button keeps its size, and its words are whole or at hand.
        const QStringList cut = test::census::cutTexts(&window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void theErrorPagesCloseButtonClosesTheWindow()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        f.assistant->pageHost()->showError();
        QTRY_COMPARE(f.assistant->pageHost()->state(), PageHost::State::Shown);
        f.assistant->pageHost()->showError();
        QTRY_VERIFY(f.assistant->errorPage() && f.assistant->errorPage()->isVisible());
        auto* close = f.assistant->errorPage()->findChild<QAbstractButton*>("syncAssistantErrorClose");
        QVERIFY(close);
        close->click();
        QTRY_VERIFY(!f.window.isVisible());
    }

    void theAccountButtonShowsThePanelOfTheAccountUntilThePointerLeavesIt()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        narvbox::KSyncAssistantWidget* assistant = f.assistant;
        const QPoint far = f.window.mapToGlobal(QPoint(f.window.width() + 300, f.window.height() + 300));
        QCursor::setPos(far);

        // A personal account has the user menu until the product offers the newer panel.
        QVERIFY(f.page.click("[aria-label=Account]"));
        QTRY_VERIFY(assistant->userInfoMenu() && assistant->userInfoMenu()->isVisible());
        NarvBoxUserInfoMenu* menu = assistant->userInfoMenu();
        QCOMPARE(menu->pos(), assistant->mapToGlobal(KLiteStyle::dpiScaledPoint(25, 90)));
        QVERIFY(!assistant->personalPanel() && !assistant->enterprisePanel());
        // The page's button lets it go once the pointer has left, and it does go.
        QVERIFY(f.page
                    .evaluate("document.querySelector('[aria-label=Account]')"
                              ".dispatchEvent(new MouseEvent('mouseleave')), true")
                    .toBool());
        QTRY_VERIFY(!menu->isVisible());

        // The pointer on the panel, or on its way there from the button above it, keeps it.
        struct Case
        {
            const char* where;
            QPoint offset; // from the panel's top-left corner
            bool stays;
        };
        const QList<Case> cases{{"on the panel", {20, 20}, true},
                                {"above it, coming from the button", {50, -20}, true},
                                {"beside the strip above it", {200, -20}, false},
                                {"away", {-1000, -1000}, false}};
        for (const Case& c : cases) {
            QCursor::setPos(far);
            assistant->showUserPanel(true);
            QVERIFY(menu->isVisible());
            QCursor::setPos(menu->pos() + KLiteStyle::dpiScaledPoint(c.offset.x(), c.offset.y()));
            assistant->showUserPanel(false);
            QVERIFY2(staysVisible(menu) == c.stays, c.where);
            // Once the pointer goes on and leaves the panel, the panel goes as well.
            QCursor::setPos(far);
            QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(20, 20));
            QApplication::sendEvent(menu, &leave);
            QTRY_VERIFY2(!menu->isVisible(), c.where);
        }

        // With the newer panel offered, a personal account has it.
        qzr::configs::overrideValue("FunctionSwitches/isSupportNewTrayPanel", true);
        assistant->showUserPanel(true);
        QVERIFY(assistant->personalPanel() && assistant->personalPanel()->isVisible());
        QCOMPARE(assistant->personalPanel()->pos(), menu->pos());
        assistant->showUserPanel(false);
        QTRY_VERIFY(!assistant->personalPanel()->isVisible());
        qzr::configs::overrideValue("FunctionSwitches/isSupportNewTrayPanel", {});

        // A company account has the enterprise panel, whichever the product offers.
        KDrelIpcLoginCache company = test::ScriptedService::signedInUser();
        company.companyAccount = true;
        company.companyId = "77";
        company.companyName = "Acme";
        f.signOut();
        f.signIn(company);
        assistant->showUserPanel(true);
        QVERIFY(assistant->enterprisePanel() && assistant->enterprisePanel()->isVisible());
        QVERIFY(!menu->isVisible() && !assistant->personalPanel()->isVisible());
        assistant->showUserPanel(false);
        QTRY_VERIFY(!assistant->enterprisePanel()->isVisible());

        // Signed out, the page offers no account button.
        f.signOut();
        QVERIFY(f.page.waitForGone("[aria-label=Account]"));
    }
};

NARVBOX_TEST(SyncAssistantWidgetTest)
#include "sync_assistant_widget_test.moc"
