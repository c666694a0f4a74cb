/*
 * Times the listing of a shared folder of 20,000 items along two paths, the cloud service asked
 * directly and the page's object asked as the page would, then reports both medians and their
 * ratio. The items are written as local files and uploaded into a new shared folder first, so both
 * paths list the same content. Each round also checks the number of items, so that a short answer
 * can't pass for a fast one.
 */
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/direct_page.h"

#include <QJsonArray>

namespace {

constexpr int kItems = 20'000;

// Nanoseconds are divided by 1e6 to keep the fraction: 2,500,000 ns gives 2.5.
double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. It needs at least one value; the five
// rounds give index 5 / 2 = 2, the middle one.
double median(QVector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

class ShareFolderBench : public QObject
{
    Q_OBJECT

private slots:
    void aLargeSharedFolderIsListedForThePage()
    {
        for (int i = 0; i < kItems; ++i)
            test::writeFile(QStringLiteral("large/%1.txt").arg(i), QByteArray::number(i));
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        PyraLiteUi::KDrelUtil::instance()->init();

        const auto created = cloud.ask("createLinkFolder", {{"name", "Large"}});
        QVERIFY(created.ok && created.resultMap.count("groupid"));
        test::Cloud::Item root;
        root.groupId = created.resultMap.at("groupid");
        root.id.assign(1, '0');
        // The upload has to end before anything is listed. The new share then holds just the
        // uploaded folder, which is why the first entry is the one to measure.
        cloud.waitForEnd(cloud.startUpload(test::homePath("large"), root).taskId);
        const test::Cloud::Item folder = cloud.list(root).at(0);

        narv::drel::GetInfoListArg listing;
        listing.groupId = folder.groupId;
        listing.parentId = folder.id;
        QWidget window;
        KxWebViewContainer container{&window, 0, "drelsharefolder"};
        auto* api = new ShareFolderJsApi(&container, nullptr);
        container.setJavaScriptObject("clientAPI", api);
        test::DirectPage page(&container);
        const QJsonObject arguments{{"groupId", QString::fromStdString(folder.groupId)},
                                    {"metaId", QString::fromStdString(folder.id)}};

        QVector<double> service;
        QVector<double> forThePage;
        for (int round = 0; round < 5; ++round) {
            service << millisecondsOf(
                [&] { QCOMPARE(cloud.call<GetInfoListResult>("getInfoList", listing).items.size(), size_t(kItems)); });
            forThePage << millisecondsOf(
                [&] { QCOMPARE(page.call("getInfoList", arguments)["files"].toArray().size(), kItems); });
        }
        test::reportFigure("listing of 20,000 items by the service", median(service), "ms");
        test::reportFigure("the same, answered to the page", median(forThePage), "ms");
        test::reportFigure("the page's answer, against the service alone", median(forThePage) / median(service), "x",
                           3);
    }
};

NARVBOX_TEST(ShareFolderBench)
#include "share_folder_bench.moc"
