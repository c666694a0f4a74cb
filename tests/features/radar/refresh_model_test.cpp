#include "features/radar/file_detection.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/refresh_model.h"
#include "routers/radar_router.h"
#include "support/client/client.h"

#include <QSignalSpy>
#include <QTest>

using namespace RadarFileRole;

/// A radar list rebuilt from the radar's known files, and the page that it asks for.
class RefreshModelTest : public QObject
{
    Q_OBJECT

    static DetectionFileInfo known(const QString& name)
    {
        return {name, name.section('.', -1).toLower(), 2048, "/dl/" + name, "extra", QDateTime::currentDateTime()};
    }

private slots:
    void aRefreshListsTheKnownFilesWithFinalIcons()
    {
        test::Client client;
        RadarFileListViewModel model;
        RefreshModel::setFileModel(3, &model);
        model.prependFile({}); // replaced
        NarvBoxFileDetection::instance()->clearNode(3);
        NarvBoxFileDetection::instance()->addNodes(
            3, {known("report.final.pdf"), known("README"), known(".profile"), known("setup.exe")});
        NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
        QSignalSpy sorted(router, &NarvBoxRadarRouter::sigSortRadarFileListView);
        QSignalSpy listed(router, &NarvBoxRadarRouter::sigShowRadarGenerFiles);

        QVERIFY(RefreshModel::refreshRadarFileList(3, true));
        QCOMPARE(model.rowCount(), 4);
        // Whole, as the files are named.
        const QStringList displayNames{"report.final.pdf", "README", ".profile", "setup.exe"};
        for (int row = 0; row < 4; ++row) {
            const QModelIndex index = model.index(row);
            QCOMPARE(index.data(DisplayName).toString(), displayNames.at(row));
            QVERIFY(index.data(IconReady).toBool());
            QCOMPARE(index.data(ExtraText).toString(), "extra");
            QCOMPARE(index.data(SourceType).toInt(), 3);
        }
        QVERIFY(!model.index(3).data(Icon).value<QPixmap>().isNull());
        QCOMPARE(sorted.count(), 1);
        QCOMPARE(listed.count(), 1);
        const QVariantMap event = client.usage.last("narvbox_mainbox_radar_download_show");
        QCOMPARE(event.value("badgenumber").toString(), "");
        QCOMPARE(event.value("status").toString(), "filelist");
        QCOMPARE(event.value("resultcount").toString(), "4");
        RefreshModel::setFileModel(3, nullptr);
    }

    void anEmptySourceEmptiesItsListAndAsksForTheGuide()
    {
        test::Client client;
        RadarFileListViewModel model;
        RefreshModel::setFileModel(3, &model);
        model.prependFile({});
        NarvBoxFileDetection::instance()->clearNode(3);
        QSignalSpy empty(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigShowRadarFileEmptyGuide);

        QVERIFY(RefreshModel::refreshRadarFileList(3, true));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(empty.count(), 1);
        const QVariantMap event = client.usage.last("narvbox_mainbox_radar_download_show");
        QCOMPARE(event.value("badgenumber").toString(), "0");
        QCOMPARE(event.value("status").toString(), "emptyguide");

        // A source that the radar does not know passes, finds nothing and names no event.
        client.usage.clear();
        QVERIFY(RefreshModel::refreshRadarFileList(9, true));
        QCOMPARE(empty.count(), 2);
        QCOMPARE(client.usage.names(), QStringList());
        RefreshModel::setFileModel(3, nullptr);
    }

    void aRadarSwitchedOffShowsItsSwitchGuide()
    {
        test::Client client;
        NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
        router->setRadarSwitch(3, false);
        QSignalSpy guide(router, &NarvBoxRadarRouter::sigShowRadarFileSwitchGuide);
        QSignalSpy sorted(router, &NarvBoxRadarRouter::sigSortRadarFileListView);
        QVERIFY(!RefreshModel::refreshRadarFileList(3, true));
        RefreshModel::showRadarFileList(3, true);
        QCOMPARE(guide.count(), 2);
        QCOMPARE(sorted.count(), 0);
        QCOMPARE(client.usage.names(), QStringList());
        router->setRadarSwitch(3, true);
    }
};

NARVBOX_TEST(RefreshModelTest)
#include "refresh_model_test.moc"
