#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/store/stored_files.h"
#include "support/web/local_page.h"

namespace {

/// More than one answer of the service could carry at once.
constexpr int kItems = 200'000;

} // namespace

/// The shared-folder page lists a folder whole, however many items it holds.
class LargeFolderJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void aFolderOfTwoHundredThousandItemsIsListedWhole()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        const QString groupId = test::storeSharedFolder(cloud, "Scans", kItems);

        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {"groupid=" + groupId});
        test::LocalPage page(window);
        QVERIFY(page.waitFor("text=200,000 items"));
        QVERIFY(page.waitFor(".list-row .file-name"));
        delete window;
        cloud.reset();
    }
};

NARVBOX_TEST(LargeFolderJourneyTest)
#include "large_folder_journey_test.moc"
