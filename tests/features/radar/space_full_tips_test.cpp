#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/settings/desktop_sync.h"
#include "features/radar/space_full_tips.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDateTime>
#include <QTest>

namespace {

constexpr qulonglong kGiB = 1024ull * 1024 * 1024;

} // namespace

/// When the desktop-sync window warns of a full cloud space, what it says, and for how long a close keeps it away.
class SpaceFullTipsTest : public QObject
{
    Q_OBJECT

private slots:
    void theThresholdsDependOnTheQuota()
    {
        test::Client client;
        const struct
        {
            qulonglong used;
            qulonglong total;
            bool shown;
            int type;
        } cases[] = {
            {80 * kGiB, 100 * kGiB, true, SpaceFullTipsWidget::AlmostFull}, // 100 GiB is a small quota
            {79 * kGiB, 100 * kGiB, false, SpaceFullTipsWidget::None},
            {qulonglong(189.8 * kGiB), 200 * kGiB, false, SpaceFullTipsWidget::None},
            {190 * kGiB, 200 * kGiB, true, SpaceFullTipsWidget::AlmostFull},
            {300, 200, true, SpaceFullTipsWidget::Full},
            {999'999'999'995ull, 1'000'000'000'000ull, true, SpaceFullTipsWidget::Full},
            {5, 0, false, SpaceFullTipsWidget::None},
        };
        for (const auto& c : cases) {
            SpaceFullTipsWidget tips;
            QCOMPARE(tips.setSpaceInfo(c.used, c.total), c.shown);
            QCOMPARE(tips.tipsType(), c.type);
        }
    }

    void theLineTellsHowFullAndTheButtonAsksForMore()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        SpaceFullTipsWidget tips;
        QVERIFY(tips.setSpaceInfo(85, 100));
        QVERIFY(tips.findChild<SpaceFullTipsContentWidget*>()->text().contains("85%"));
        QStringList asked;
        narvbox::cloudSvr()->serveLocally("showUpgradeVip", [&](const cloud::Call& call) { asked = call.texts(); });
        tips.onUpgradeCloudSpace();
        QTRY_COMPARE(asked, QStringList({"pc_cloud_space&position=desksync_titlebar_spacenotenough&payconfig=pc_svip"
                                         "&component=daziva_vevereze",
                                         ""}));
        QCOMPARE(client.usage.last("cloud_officeassistant_desksync_spaceguideclick").value("type").toString(),
                 "almostfull");
        QVERIFY(tips.setSpaceInfo(100, 100));
        QVERIFY(!tips.findChild<SpaceFullTipsContentWidget*>()->text().contains("%"));
    }

    void aCloseKeepsTheTipsAwayForTheInterval()
    {
        using namespace narvbox::settings;
        test::Client client;
        QVERIFY(SpaceFullTipsWidget::isTipsIntervalPassed());
        SpaceFullTipsWidget tips;
        tips.show();
        tips.onClose();
        QVERIFY(!tips.isVisible());
        QVERIFY(!SpaceFullTipsWidget::isTipsIntervalPassed());

        const QString format = "yyyy-MM-dd hh:mm:ss";
        spaceFullTipsLastCloseTime.set(QDateTime::currentDateTime().addSecs(-25 * 3600).toString(format));
        QVERIFY(SpaceFullTipsWidget::isTipsIntervalPassed());
        spaceFullTipsIntervalDays.set(3);
        QVERIFY(!SpaceFullTipsWidget::isTipsIntervalPassed());
        spaceFullTipsIntervalDays.set(0);
        QVERIFY(SpaceFullTipsWidget::isTipsIntervalPassed());
        // A time that is none of ours holds nothing back.
        spaceFullTipsIntervalDays.remove();
        spaceFullTipsLastCloseTime.set("yesterday");
        QVERIFY(SpaceFullTipsWidget::isTipsIntervalPassed());
        spaceFullTipsLastCloseTime.remove();
    }
};

NARVBOX_TEST(SpaceFullTipsTest)
#include "space_full_tips_test.moc"
