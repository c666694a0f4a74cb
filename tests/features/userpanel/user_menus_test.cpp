/*
 * Checks the rows of the header and assistant menus against a scripted cloud client: which rows an
 * account gets, what triggering them does, and how storage, package and id follow the account.
 * Before each test, init() restores a personal sign-in, an empty usage log and a desktop without
 * the shortcut. A test then builds a menu unshown, so that it can script replies first and decide
 * when show() refreshes the rows. Answers arrive through the event loop, hence the settling and
 * waiting before the comparisons.
 */
#include "core/cloud_svr.h"
#include "core/helpers/shortcuts.h"
#include "features/userpanel/ent_user_info_menu.h"
#include "features/userpanel/narvbox_toast.h"
#include "features/userpanel/privilege_icon_action_widget.h"
#include "features/userpanel/space_info_action_widget.h"
#include "features/userpanel/user_info_action_widget.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/ui/widgets/clickable_label.h"
#include "support/client/client.h"
#include "uikit/menus/narvbox_menu.h"
#include "uikit/skin/narvbox_skin.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QWidgetAction>

namespace {

// Turns the default signed-in user into a member of company 77. The administrator test expects
// that same id in the permission request.
KDrelIpcLoginCache companyUser()
{
    KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
    login.companyId = "77";
    login.companyName = "Acme";
    login.companyAccount = login.companyCloudDrive = true;
    return login;
}

QStringList captions(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        // Separators and other actions without a text are left out. QAction::isVisible() is the
        // action's own flag, not that of the window, so the list is also right for a menu that has
        // not been shown.
        if (!action->text().isEmpty() && action->isVisible())
            texts << action->text();
    }
    return texts;
}

// Leaves the menu unshown: init() is enough for its rows to be read, and the tests use show() as
// the step under test.
template <typename Menu>
std::unique_ptr<Menu> builtMenu()
{
    auto menu = std::make_unique<Menu>();
    menu->setShadowWidth(0);
    menu->init();
    return menu;
}

} // namespace

/// The user menus of the header and of the sync assistant: their rows for each kind of account, and what the rows do.
class UserMenusTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;

private slots:
    void initTestCase() { NarvBoxSkin::instance()->initSkin(); }

    // Runs before each test and before each data row. The log is emptied after the sign-in, so
    // events from signing in are not counted. The shortcut is removed because its row is offered
    // only while there is none on the desktop.
    void init()
    {
        m_cloud.signIn();
        m_cloud.usage.clear();
        QFile::remove(narvbox::NarvBoxHelper::desktopShortcutPath());
    }

    void aPersonalAccountIsOfferedItsActions()
    {
        const auto menu = builtMenu<NarvBoxEntUserInfoMenu>();
        const QStringList rows = captions(*menu);
        // The captions stay const char* because QVERIFY2 takes the same pointer as its message, so
        // a failure names the row that is absent.
        for (const char* row : {"Add desktop shortcuts", "Subscribe Narv public account", "Cloud services",
                                "Login device management", "Settings", "Switch account", "Logout"})
            QVERIFY2(rows.contains(row), row);
        // No feedback site is configured.
        QVERIFY(!rows.contains("Feedback"));

        menu->show();
        QVERIFY(menu->switchAccountAction()->isVisible());
        menu->hide();
        // The account changes while the menu is hidden; the next show() has to bring the row up to
        // date.
        m_cloud.signOut();
        menu->show();
        QVERIFY(!menu->switchAccountAction()->isVisible());
    }

    void aCompanyAccountManagesItsSpaceOnlyAsAdministrator()
    {
        m_cloud.signIn(companyUser());
        const auto menu = builtMenu<NarvBoxEntUserInfoMenu>();
        const QStringList rows = captions(*menu);
        QVERIFY(!rows.contains("Subscribe Narv public account"));
        QVERIFY(!rows.contains("Cloud services"));

        NarvBoxSpaceInfoActionWidget* storage = menu->storageRow();
        // The order matters: the same menu is shown for both replies, so the second case also
        // proves that a permission granted before is withdrawn.
        const std::pair<const char*, const char*> replies[] = {
            {"true", "Manage the enterprise cloud space"},
            // Only the text in lower case grants it.
            {"TRUE", "Enterprise Cloud Space"},
        };
        for (const auto& [permission, text] : replies) {
            // Scripted before show(), which is what sends the request; settle() then lets the
            // answer reach the row.
            m_cloud.service.replyTo("checkIsCompanyAdministrator", {{"has_permission", permission}});
            menu->show();
            m_cloud.settle();
            QCOMPARE(storage->manageLabel()->text(), text);
            // Wrapped in QByteArray to compare the characters; two const char* would compare
            // addresses.
            QCOMPARE(storage->property("noClickable").toBool(), QByteArray(permission) != "true");
            QCOMPARE(m_cloud.service.calls("checkIsCompanyAdministrator").last().entries().value("companyId"), "77");
            menu->hide();
        }
        // The company's package came with the show, on the upgrade page.
        QCOMPARE(m_cloud.sent("getCompanyVipInfo"), 2);
    }

    void loggingOutSignsOutAndReportsIt()
    {
        const auto menu = builtMenu<NarvBoxEntUserInfoMenu>();
        menu->setSource("header");
        menu->show();
        // QAction::trigger() does not close a QMenu by itself, as a click would, so the check
        // below proves that the row's own handler hides the menu.
        menu->rowAction("Logout")->trigger();
        QVERIFY(!menu->isVisible());
        QCOMPARE(m_cloud.service.next("logout").texts().value(0),
                 "appLogout-detailLoginSrc=;loginPage=;bizSrc=|||vip|dl_narvbox");
        const QVariantMap event = m_cloud.usage.last("narvbox_mainbox_selfpanel_logoutclick");
        QCOMPARE(event.value("source"), "header");
        QCOMPARE(event.value("usertype"), NarvBoxCloudSvr::userType());
    }

    void aDesktopShortcutIsConfirmedAndItsRowGoes()
    {
        const auto menu = builtMenu<NarvBoxEntUserInfoMenu>();
        menu->show();
        QVERIFY(menu->shortcutAction());
        menu->shortcutAction()->trigger();
        QVERIFY(narvbox::NarvBoxHelper::desktopShortcutExists());
        NarvBoxToast* toast = nullptr;
        // The menu gives no access to the toast it opens, so it is looked for among the
        // application's visible top-level windows.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<NarvBoxToast*>(window); found && found->isVisible())
                toast = found;
        }
        QVERIFY(toast);
        QCOMPARE(toast->text(), "The desktop shortcut is ready");
        QVERIFY(m_cloud.usage.events("narvbox_mainbox_selfpanel_shortcut_click").size() == 1);

        // Measured after the trigger but before the next show(), while the shortcut row still
        // counts. The row goes only with that show, and the menu has to become lower by it.
        const int before = menu->sizeHint().height();
        menu->show();
        QVERIFY(!menu->shortcutAction());
        QVERIFY(menu->height() < before);
    }

    void aToastClosesItselfAlsoWithoutAMainWindow()
    {
        // QPointer turns null when the toast is deleted, which is how the test sees that the toast
        // disposes of itself.
        QPointer<NarvBoxToast> toast = new NarvBoxToast;
        // A duration of 0 is not taken as it is but gives the default of 2000 ms. The 50 ms set
        // afterwards only keeps the test short.
        toast->setDuration(0);
        QCOMPARE(toast->duration(), 2000);
        toast->setDuration(50);
        QSignalSpy timedOut(toast.data(), &NarvBoxToast::toastTimeout);
        toast->show();
        QVERIFY(timedOut.wait());
        // Deletion may follow the timeout signal by some turns of the event loop, so it is waited
        // for separately.
        QVERIFY(test::waitFor([&] { return !toast; }));
    }

    void theCardShowsTheAccountSignedInNow()
    {
        const auto menu = builtMenu<NarvBoxEntUserInfoMenu>();
        // The card shows the id in one of two labels. The pointer is kept across both shows, so
        // the text has to change in the same label.
        KLiteClickableLabel* id =
            menu->userCard()->idTextLabel() ? menu->userCard()->idTextLabel() : menu->userCard()->idLabel();
        menu->show();
        QCOMPARE(id->text(), "ID : " + test::ScriptedService::signedInUser().userId);
        menu->hide();
        // After a switch of accounts the previous id does not stay.
        m_cloud.signIn("2002");
        menu->show();
        QCOMPARE(id->text(), "ID : 2002");
    }

    void theSpaceColourFollowsTheFreeSpace_data()
    {
        QTest::addColumn<QStringList>("thresholds");
        // Signed, so that a row can have more used than there is. The values streamed below must
        // have exactly the column's type, hence the qint64 casts.
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("colour");
        const qint64 mb = 1024 * 1024;
        // An empty list stands for the built-in limits.
        const QStringList builtIn;
        const QStringList assistant{"300MB", "50MB", "1024KB"};
        QTest::newRow("built-in, above the first") << builtIn << qint64(2072577) << "#5087E5";
        // 2072576 bytes are 2024 KB. The limit itself already counts as short; one byte more, in
        // the row above, does not.
        QTest::newRow("built-in, at the first") << builtIn << qint64(2072576) << "#ee544b";
        QTest::newRow("more used than there is") << builtIn << qint64(-5) << "#ee544b";
        QTest::newRow("assistant, plenty") << assistant << 400 * mb << "#5087E5";
        // 2 MB lies under the second limit of 50MB but over the third of 1024KB, which gives the
        // middle colour. The next row is exactly 1024KB and falls to the last one.
        QTest::newRow("assistant, short") << assistant << 2 * mb << "#e59800";
        QTest::newRow("assistant, at the third") << assistant << mb << "#ee544b";
    }

    void theSpaceColourFollowsTheFreeSpace()
    {
        QFETCH(QStringList, thresholds);
        QFETCH(qint64, free);
        QFETCH(QString, colour);
        const auto menu = builtMenu<NarvBoxUserInfoMenu>();
        menu->setSpaceThresholds(thresholds);
        const quint64 total = 1024ull * 1024 * 1024;
        // The subtraction is unsigned. For a free space of -5 it wraps round to 1073741829 used of
        // 1073741824, so the menu receives more used than there is.
        QCOMPARE(menu->spaceInfoColor(total - free, total), colour);
    }

    void theStorageRowShowsOnlyAnswers()
    {
        const auto menu = builtMenu<NarvBoxUserInfoMenu>();
        NarvBoxSpaceInfoActionWidget* storage = menu->storageRow();
        QCOMPARE(storage->storageLabel()->text(), "Space unknown");
        menu->show();
        // Figures given straight to the row are not shown; those passed through the menu below
        // are.
        storage->onCloudStorageUpdate(5, 1000);
        QCOMPARE(storage->storageLabel()->text(), "Space unknown");

        // 102400 bytes, of which 95% is exactly 97280. One byte less is not yet almost full, and
        // 97280 / 1024 gives the 95KB of the label.
        const quint64 total = 100 * 1024;
        menu->onCloudStorageUpdate(total * 95 / 100 - 1, total);
        QVERIFY(!storage->isAlmostFull());
        menu->onCloudStorageUpdate(total * 95 / 100, total);
        QVERIFY(storage->isAlmostFull());
        QCOMPARE(storage->storageLabel()->palette().color(QPalette::WindowText), QColor("#ee544b"));
        QCOMPARE(storage->storageLabel()->text(), "95KB/100KB");
        // The link takes the room beside the figures, where it is whole.
        QTRY_VERIFY(!storage->manageLabel()->isTextElided());
    }

    void theCompanyPackageStandsOnTheUpgradePage()
    {
        m_cloud.signIn(companyUser());
        NarvPrivilegeIconActionWidget row;
        // Noon is far from either end of the day, so the formatted date does not depend on a few
        // hours' shift.
        const QDateTime expiry(QDate(2030, 5, 6), QTime(12, 0));
        // Level 1 adds the end date and level 1000 leaves it out. An expiry of 0 or an empty name
        // counts as a failed request, whatever the level.
        const std::tuple<QString, qulonglong, int, QString> cases[] = {
            {"Team", expiry.toSecsSinceEpoch(), 1, "Team(2030-05-06 ends)"},
            {"Team", expiry.toSecsSinceEpoch(), 1000, "Team"},
            {"Team", 0, 1000, "Failed to obtain enterprise package information"},
            {"", expiry.toSecsSinceEpoch(), 1, "Failed to obtain enterprise package information"},
        };
        for (const auto& [name, expireTime, level, text] : cases) {
            row.onGetCompanyVipInfoFinished(name, expireTime, level);
            QCOMPARE(row.hintLabel()->text(), text);
            QCOMPARE(row.currentPage(), int(NarvPrivilegeIconActionWidget::UpgradePage));
        }
        // A personal account keeps the page of the super membership.
        m_cloud.signIn();
        // The row was made under the company account, so it has to look at the account on each
        // call and not only when it is built.
        row.onGetCompanyVipInfoFinished("Team", 0, 1);
        QCOMPARE(row.currentPage(), int(NarvPrivilegeIconActionWidget::SuperMemberPage));
    }

    void aMenuTallerThanTheScreenKeepsItsRowsInOneColumn()
    {
        // Scaled by 2, the panels are taller than a small screen: their bodies have a fixed width, so that a second
        // column of rows would be cut off.
        NarvBoxMenu menu;
        // Three rows of half a screen make one and a half: at 720 pixels, three times 360 is 1080.
        // The checks halve before multiplying, as the rows do, so an odd height rounds alike.
        const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
        QList<QWidget*> rows;
        for (int i = 0; i < 3; ++i) {
            rows << new QWidget;
            rows.last()->setFixedSize(200, screenHeight / 2);
            auto* action = new QWidgetAction(&menu);
            // The action takes ownership of the widget and the menu owns the action, so the
            // pointers in rows are valid as long as the menu is.
            action->setDefaultWidget(rows.last());
            menu.addAction(action);
        }
        menu.setFixedSize(menu.sizeHint());
        menu.show();
        QVERIFY(menu.height() >= 3 * (screenHeight / 2));
        QVERIFY(menu.width() < 2 * 200);
        for (const QWidget* row : rows) {
            QCOMPARE(row->x(), rows.first()->x());
            QVERIFY(menu.rect().contains(row->geometry()));
        }
    }
};

NARVBOX_TEST(UserMenusTest)
#include "user_menus_test.moc"
