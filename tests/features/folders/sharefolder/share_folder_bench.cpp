/*
 * Measures how long a listing of a large shared folder takes, once as the bare service call and
 * once as the page's call through its script object. The files are written and uploaded first,
 * then both ways are timed in alternating rounds on the same folder. Afterwards one captured
 * listing is used to time decoding, writing and reading back by themselves. The medians are
 * reported as figures; the test itself checks the item counts, not the speed.
 */
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/cloud/codec.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/direct_page.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kItems = 20'000;

// The clock is read in nanoseconds and divided by 1e6, so that parts of a millisecond survive:
// 2'500'000 ns gives 2.5.
double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// Takes its values by copy, since it sorts them and the caller uses the same series again for the
// ratio. There must be at least one value. Of five rounds it returns index 2, the third smallest,
// so a single slow round does not shift the figure.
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
        // The upload has to end before the folder is listed. The share is new, so the uploaded
        // folder is its only entry and stands at index 0.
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
        // Both ways are timed within each round, so that a passing slowdown of the machine touches
        // both series. A failed QCOMPARE returns from its lambda only; the rounds go on and the
        // test is still marked as failed.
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

        // Where the time goes on this side of the socket: reading the reply, writing the answer, and reading that
        // again, as the page does.
        const GetInfoListResult listed = cloud.call<GetInfoListResult>("getInfoList", listing);
        // Encoding the result again gives a reply that can be decoded without the service or the
        // socket taking part.
        const std::string reply = cloud::encode(listed);
        QVector<double> decoding;
        QVector<double> writing;
        QVector<double> reading;
        for (int round = 0; round < 5; ++round) {
            decoding << millisecondsOf([&] {
                GetInfoListResult decoded;
                QVERIFY(cloud::decode(reply, decoded));
            });
            // Declared outside the lambdas because one timing writes it and the next reads it. The
            // reading time includes the conversion to UTF-8.
            QString answer;
            writing << millisecondsOf([&] {
                JsonTextWriter records;
                records.beginArray();
                ShareFolderJsApi::appendSortedItems(listed, records);
                answer = records.endArray().take();
            });
            reading << millisecondsOf(
                [&] { QCOMPARE(QJsonDocument::fromJson(answer.toUtf8()).array().size(), kItems); });
        }
        test::reportFigure("of both, the reply's decoding into items", median(decoding), "ms");
        test::reportFigure("of the page's, its answer written from the items", median(writing), "ms");
        test::reportFigure("of the page's, reading that answer back", median(reading), "ms");
    }
};

NARVBOX_TEST(ShareFolderBench)
#include "share_folder_bench.moc"
