#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"
#include "routers/file_transfer_router.h"
#include "routers/message_router.h"
#include "routers/radar_router.h"
#include "support/client/client.h"

#include <QSignalSpy>

using Emitted = QList<QVariantList>;
using qzr::RegistryKey;

class RoutersTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    // Declared after m_cloud, so the client is set up before the router is asked for here.
    NarvBoxRadarRouter* const m_radar = NarvBoxRadarRouter::instance();

    // Delivers a message the way the service pushes one; its "commandline" entry tells the routers
    // what it is about.
    void pushMessage(const cloud::TextMap& message)
    {
        m_cloud.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, message);
    }

    // Takes the command lines in the order they were sent, one for each call, so a line that was
    // sent unexpectedly shows up in place of the one a test awaits.
    QString nextCommandLine()
    {
        const cloud::Call call = m_cloud.service.next("narvBoxAsynCommandLine");
        return QString::fromStdString(call.argument<narv::drel::NarvBoxAsynCommandLineArg>().value().commandline);
    }

private slots:
    /// Comes first, since it sets what the message router reads when it is made.
    void categorySwitchesBelongToTheUserAndFallBackOnTheCommonOnes()
    {
        const RegistryKey settings = RegistryKey::cloud();
        settings.setValue("usercenter/all/narvbox/Other_Msg_Ignore/MemberMsg_Ignore", "1");
        settings.setValue("msgcenter/msgConfigs/notify/news/remind", true);
        NarvBoxMessageRouter* router = NarvBoxMessageRouter::instance();
        // Nobody is signed in yet, so there is no user to keep the switch for and it has no
        // effect.
        router->setMsgCategoryIgnored("20", true);
        QVERIFY(!router->isMsgCategoryIgnored("20"));

        m_cloud.signIn("42");
        // Only "20" among these is stored, under PlinthMsg_Ignore; "40" and the empty category
        // leave no value behind. Any other name, such as "wanted" below, gets a key built from it.
        for (const char* category : {"20", "40", ""})
            router->setMsgCategoryIgnored(category, true);
        router->setMsgCategoryIgnored("wanted", false);
        QCOMPARE(settings.child("usercenter/42/narvbox/Other_Msg_Ignore").values(),
                 QVariantMap({{"NewMsg_wanted_Ignore", "0"}, {"PlinthMsg_Ignore", "1"}}));
        // Only "20" was switched off by this user. The values of user 42 compared above hold
        // nothing for "10" or "notice", so their answers come from elsewhere.
        for (const char* category : {"10", "20", "notice"})
            QVERIFY2(router->isMsgCategoryIgnored(category), category);
        for (const char* category : {"", "0", "40", "news", "wanted"})
            QVERIFY2(!router->isMsgCategoryIgnored(category), category);

        router->setRecentMsgIgnored(true);
        QVERIFY(router->isRecentMsgIgnored());
        // Another user starts without the switches of the first: neither "20" nor the recent
        // messages carry over.
        m_cloud.signIn("43");
        QVERIFY(!router->isMsgCategoryIgnored("20") && !router->isRecentMsgIgnored());
    }

    void storageFiguresComeFromWhereTheAccountHasThem()
    {
        NarvBoxMessageRouter* router = NarvBoxMessageRouter::instance();
        QSignalSpy figures(router, &NarvBoxMessageRouter::sigGetStorageInfoFinished);
        // The reply is set before the request goes out, and settle() lets it arrive before the
        // next one replaces it.
        const auto ask = [&](const char* method, const cloud::TextMap& answer) {
            m_cloud.service.replyTo(method, answer);
            router->requestStorageInfo();
            m_cloud.settle();
        };
        // A result code other than "0" reports nothing, even with a size in the answer. The second
        // answer has a total that does not fit into 32 bits.
        ask("getStorageInfo", {{"ResultCode", "1"}, {"usedSize", "9"}});
        ask("getStorageInfo", {{"ResultCode", "0"}, {"usedSize", "1"}, {"totalSize", "5000000000"}});

        // The company's id is 2^53 + 1, which a double cannot hold: it would round to
        // 9007199254740992, the id in the first response. That response belongs to another company
        // and must be passed over, so ids have to be compared exactly. The second response lacks
        // its usage and is passed over too; the third writes its total as 3e2, which must be read
        // as 300.
        m_cloud.signIn("42", "9007199254740993");
        for (const char* response : {"{\"comp_id\": 9007199254740992, \"usage\": 9, \"total\": 9}",
                                     "{\"comp_id\": 9007199254740993, \"total\": 9}",
                                     "{\"comp_id\": 9007199254740993, \"usage\": 2, \"total\": 3e2}"})
            ask("getCompanySpaceWithApp", {{"response", response}});

        // With this setting the figures come from another request, getCompanySpaceList. It is
        // held, so that the test can answer it with a typed result.
        qzr::configs::overrideValue("Product/IntranetSites", true);
        m_cloud.service.hold("getCompanySpaceList");
        router->requestStorageInfo();
        GetCompanySpaceListResult list;
        list.spaces.resize(2);
        list.spaces[0].used = "3";
        list.spaces[0].total = "4";
        m_cloud.service.next("getCompanySpaceList").reply(list);
        m_cloud.settle();
        // Six requests give three signals, one from each source; the three unusable answers stay
        // silent.
        QCOMPARE(figures, Emitted({{1, 5'000'000'000ULL}, {2, 300}, {3, 4}}));
    }

    void theMembershipsExpiryIsReportedEvenWhenUnknown()
    {
        NarvBoxMessageRouter* router = NarvBoxMessageRouter::instance();
        QSignalSpy expiry(router, &NarvBoxMessageRouter::sigGetVipExpireInfoFinished);
        // Both answers carry the same member and time. With "error" they must not be used: the
        // signal still comes, but with false and zeros.
        for (const char* result : {"ok", "error"}) {
            m_cloud.service.replyTo(
                "getVipExpireInfo",
                {{"ResultCode", "0"}, {"result", result}, {"member_id", "20"}, {"remain_time", "7"}});
            router->requestVipExpireInfo();
            m_cloud.settle();
        }
        QCOMPARE(expiry, Emitted({{true, 20, 7}, {false, 0, 0}}));
    }

    void theTransferRouterStoresEmptyValuesSilently()
    {
        NarvBoxFileTransferRouter* router = NarvBoxFileTransferRouter::instance();
        QSignalSpy statuses(router, &NarvBoxFileTransferRouter::sigChangeTransferStatus);
        QSignalSpy sources(router, &NarvBoxFileTransferRouter::sigSourceFrom);
        // The value 0 is a real status and is announced. The status -1 and the empty source
        // replace what was stored, yet send no signal, which is why the getters are checked at the
        // end.
        router->setTransferStatus(0);
        router->setTransferStatus(-1);
        router->setSourceFrom("tray");
        router->setSourceFrom({});
        QCOMPARE(statuses, Emitted{{0}});
        QCOMPARE(sources, Emitted{{"tray"}});
        QVERIFY(router->transferStatus() == -1 && router->sourceFrom().isEmpty());
    }

    void radarMessagesCarryPaths()
    {
        using Types = QMap<QString, int>;
        // The spies can record a map only if its type is known to Qt's meta-type system.
        qRegisterMetaType<Types>();
        QSignalSpy added(m_radar, &NarvBoxRadarRouter::sigRadarFileAdd);
        QSignalSpy deleted(m_radar, &NarvBoxRadarRouter::sigRadarFileDelete);
        QSignalSpy modified(m_radar, &NarvBoxRadarRouter::sigRadarFileModify);
        const QString path = "/文档/a b.txt";
        // The messages carry a path as the Base64 of its UTF-8 bytes, used as the key of an entry.
        // This path has letters outside ASCII and a space, to show that both survive.
        const QString encoded = path.toUtf8().toBase64();
        // Each command is pushed first without a path, then with one.
        for (const char* command : {"RadarFileAdd", "radarfileadd", "RadarFileDelete", "RadarFileModify"}) {
            pushMessage({{"commandline", command}});
            pushMessage({{"commandline", command}, {encoded, "2"}});
        }
        // The two signals are those of "RadarFileAdd", without and with a path; the name in lower
        // case is not recognised. Additions are announced even when empty, deletions and
        // modifications only with a path. A modification hands on the key as it came, still
        // encoded.
        QCOMPARE(added.size(), 2);
        QCOMPARE(added[0][0].value<Types>(), Types());
        QCOMPARE(added[1][0].value<Types>(), Types({{path, 2}}));
        QCOMPARE(deleted, Emitted{{QStringList(path)}});
        QCOMPARE(modified, Emitted{{QStringList(encoded)}});

        pushMessage({{"commandline", "GetRadarBlackListMsg"}, {"/a", "4"}});
        pushMessage({{"commandline", "GetRadarBlackListMsg"}, {"/b", "4"}});
        // The second message adds to the paths already listed under 4 and does not replace them.
        QCOMPARE(m_radar->radarBlackList(), (QMap<int, QStringList>{{4, {"/a", "/b"}}}));
    }

    void aBackupResultComesLaterAndKeepsLargeSizes()
    {
        // The "%2" is part of the folder's name. Filling in the command line with one arg() after
        // another would take it for a placeholder and put the backup type there.
        m_radar->getBackupResult("my %2 folder", "desktopRadar");
        QCOMPARE(nextCommandLine(), "/GetBackupResult -RelativePath=my %2 folder -BackupType=desktopRadar");

        QSignalSpy results(m_radar, &NarvBoxRadarRouter::sigGetBackupResultFinished);
        emit m_cloud.util->readMsgListArrived(
            {{"commandline", "GetBackupResult"}, {"succeed", "3"}, {"failed", "x"}, {"succeedFileSize", "5000000000"}});
        // The signal must not come from within the push but only once the event loop runs. Text
        // that is no number and a missing entry both count as 0, and the size needs 64 bits.
        QVERIFY(results.isEmpty());
        QVERIFY(results.wait());
        QCOMPARE(results, Emitted({{"", 3, 0, 5'000'000'000LL, 0}}));
    }

    void aRadarsBackupFollowsItsSwitch()
    {
        QSignalSpy changes(m_radar, &NarvBoxRadarRouter::sigRadarSettingChange);
        QVERIFY(m_radar->isQQRadarSwitchOn() && !m_radar->isNewDesktopRadarSwitchOn());
        // Written for user 42, whom the test of the storage figures signed in last. It marks the
        // backup of radar 4 as on.
        RegistryKey::cloud().setValue(
            "usercenter/42/narvbox/backup/" + narvbox::NarvBoxHelper::radarBackupSettingName(4), true);
        // Switching radar 5 on leaves no trace, neither a signal nor a command line. Radar 1 sends
        // only its closing, while opening radar 4 sends a second line for its backup.
        m_radar->setRadarSwitch(5, true);
        m_radar->setRadarSwitch(1, false);
        m_radar->onOpenRadarSwitch(4);
        QCOMPARE(changes, Emitted({{1, false}, {4, true}}));
        QVERIFY(!m_radar->isQQRadarSwitchOn() && m_radar->isNewDesktopRadarSwitchOn());
        QCOMPARE(nextCommandLine(), "/closeRadarSwitch /type=1");
        QCOMPARE(nextCommandLine(), "/openRadarSwitch /type=4");
        QCOMPARE(nextCommandLine(), "/SwitchBackupStatus=true /BackupType=desktopRadar");
    }

    void aSourceIsLeftOutOnlyByItsOwnWord()
    {
        const RegistryKey settings = RegistryKey::plugins();
        // The value "1" leaves a source out; "true" does not, nor does having no value.
        settings.setValue("usercenter/all/narvbox/Radar_Ignore/wechat", "1");
        settings.setValue("usercenter/all/narvbox/Radar_Ignore/qqtim", "true");
        QVERIFY(m_radar->isRadarIgnored("wechat"));
        for (const char* source : {"qqtim", "webdownload"})
            QVERIFY2(!m_radar->isRadarIgnored(source), source);
        // New files on the desktop are ignored while nothing is stored here; "0" ends that.
        QVERIFY(m_radar->isIgnoreNewDesktopFile());
        settings.setValue("usercenter/all/narvbox/Radar_Ignore_New_File/desktop", "0");
        QVERIFY(!m_radar->isIgnoreNewDesktopFile());
    }

    void selectingThePresentGenreIsNoNewVisitUnlessForced()
    {
        QSignalSpy selections(m_radar, &NarvBoxRadarRouter::sigGenreItemSelected);
        QSignalSpy visits(m_radar, &NarvBoxRadarRouter::sigUpdateRadarTabUnreadPoint);
        // Every call announces the selection, but only the first, which changes the genre, and the
        // last, which is forced, count as visits: three selections, two visits.
        for (const bool force : {false, false, true})
            m_radar->setSelectedGenre(2, force);
        QCOMPARE(selections.size(), 3);
        QCOMPARE(visits.size(), 2);
    }
};

NARVBOX_TEST(RoutersTest)
#include "routers_test.moc"
