/*
 * Asks the real service to begin and end a batch copy at several paths and checks that both calls
 * judge each path alike.
 */
#include "support/cloud/cloud.h"

/// The real service takes a folder that is copied into a cloud folder's place only there.
class ShareFolderServiceTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

private slots:
    void cleanup() { m_cloud.reset(); }

    void aBatchNamesThePlaceOfACloudFolder()
    {
        const QString place = QString::fromStdString(m_cloud.createFolder("Work").cache);
        QVERIFY(!place.isEmpty());
        // The place exists, so a new name directly in it is accepted. Its subfolder missing was
        // not created, and the other refused paths lead out of the place or are relative.
        const struct
        {
            QString cachePath;
            bool accepted;
        } cases[] = {
            {place + "/Tree", true},
            {place + "/季度 \"报告\" %1 & <b>", true},
            {place + "/missing/Tree", false},
            {place + "/../..", false},
            {"/tmp/Tree", false},
            {"Tree", false},
        };
        for (const auto& each : cases) {
            for (const QString method : {"beginBatchCopy", "endBatchCopy"}) {
                const auto answer = m_cloud.ask(method, {{"cachePath", each.cachePath}});
                QVERIFY2(answer.ok == each.accepted, qPrintable(method + ' ' + each.cachePath));
                // A refusal also carries a non-zero state.
                QCOMPARE(answer.state != 0, !each.accepted);
            }
        }
    }
};

NARVBOX_TEST(ShareFolderServiceTest)
#include "share_folder_service_test.moc"
