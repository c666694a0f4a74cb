/*
 * Runs searches end to end: a started core and a signed-in cloud answer the search controller,
 * beside a local engine rooted in a folder of the test's home. A journey puts documents in place,
 * starts a search through searchedFor, and reads the controller's counts and models once the
 * shared search state has settled. The journeys share the core, the uploads and the content search
 * setting, so the second builds on what the first left behind.
 */
#include "cloudclient/drel_util.h"
#include "core/settings/search_settings.h"
#include "features/search/search_ctrl.h"
#include "features/search/search_list_model.h"
#include "features/search/search_state.h"
#include "support/base/documents.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"

#include <QDir>
#include <QSignalSpy>

using namespace SearchRole;

namespace {

QStringList names(const QStandardItemModel* model)
{
    QStringList found;
    for (int row = 0; row < model->rowCount(); ++row)
        found << model->index(row, 0).data(NameRole).toString();
    // Sorted, so that a comparison does not depend on the order in which the results came.
    found.sort();
    return found;
}

} // namespace

/// A person searches with the mini search controller against the real service and the local engine add-on.
class SearchJourneysTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    // Built from the core's cloud server, so it has to be declared after m_core: members are made
    // in the order of declaration.
    test::Cloud m_cloud{m_core.cloudSvr()};
    NarvBoxMiniSearchCtrl* m_controller = nullptr;

    // False when the state does not settle in time. The state is a set of flags, and comparing it
    // whole means that no part is still searching.
    bool searchedFor(const QString& text)
    {
        m_controller->onStartSearch(text);
        return test::waitFor([] { return KSearchStateManager::instance()->state() == SearchState::SearchActive; });
    }

private slots:
    void initTestCase()
    {
        QDir().mkpath(test::homePath("Documents"));
        narvbox::localSearchRoots.set({test::homePath("Documents")});
        m_cloud.signIn();
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(m_core.waitUntilConnected());
        QVERIFY(test::waitFor([] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        m_controller = NarvBoxMiniSearchCtrl::instance();
    }

    void oneTextFindsCloudNamesLocalNamesAndTheTextInsideDocuments()
    {
        m_cloud.upload("minutes.docx", test::docx("The lighthouse budget was approved"));
        m_cloud.upload("keeper.txt", "Notes of the lighthouse keeper");
        m_cloud.upload("Lighthouse plan.xlsx", "not a real sheet");
        test::writeFile(test::homePath("Documents/trip/lighthouse photo.jpg"), "jpeg");

        // The search is repeated inside the wait, since one search may run before the new
        // documents can be found.
        QVERIFY(test::waitFor([&] {
            return searchedFor("lighthouse") && m_controller->localResultCount() == 1
                   && m_controller->cloudResultCount() == 1;
        }));
        // The other two uploads hold the word in their text alone, so the name search leaves them
        // out. The capital L shows that case does not matter.
        QCOMPARE(names(m_controller->cloudModel()), QStringList{"Lighthouse plan.xlsx"});
        QCOMPARE(names(m_controller->localModel()), QStringList{"lighthouse photo.jpg"});
        // The local account holds content search but has not switched it on.
        QCOMPARE(m_controller->contentSearchStatus(), int(NarvBoxMiniSearchCtrl::ContentOff));

        // "Open" offers to switch it on; accepting builds the index, and the status is asked until it is on.
        QSignalSpy offered(m_controller, &NarvBoxMiniSearchCtrl::showEnableContentSearchMsgBox);
        m_controller->onContentSearchOpenBtnClicked("narvbox_mini");
        QCOMPARE(offered.count(), 1);
        QSignalSpy status(m_controller, &NarvBoxMiniSearchCtrl::contentSearchStatusChange);
        m_controller->onShowEnableContentSearchMsgBoxReturn(QDialog::Accepted);
        // The test starts no new search here: accepting the offer is enough to bring in the
        // content hits for the text searched before.
        QVERIFY(test::waitFor([&] { return m_controller->contentResultCount() == 2; }));
        QCOMPARE(status.last().at(0).toInt(), int(NarvBoxMiniSearchCtrl::ContentOn));
        QCOMPARE(names(m_controller->contentModel()), QStringList({"keeper.txt", "minutes.docx"}));
        for (int row = 0; row < 2; ++row) {
            const QStringList snippets =
                m_controller->contentModel()->index(row, 0).data(HighlightsRole).toStringList();
            // value(0) yields an empty string for a row without snippets, so such a row fails here
            // instead of being read out of range.
            QVERIFY2(snippets.value(0).contains("<em>lighthouse</em>"), qPrintable(snippets.value(0)));
        }
    }

    void aContentSearchThatTheServiceRefusesSaysWhy()
    {
        // Content search is on since the first journey. Forty words are more than the service takes.
        QStringList words;
        for (int word = 0; word < 40; ++word)
            words << QString("w%1").arg(word);
        QVERIFY(searchedFor(words.join(' ')));
        QVERIFY(test::waitFor([&] { return !m_controller->contentRefusal().isEmpty(); }));
        // A refusal is an answer, so it must not pass for a network error.
        QVERIFY(!m_controller->isContentResultNetworkError());
        QVERIFY2(m_controller->contentRefusal().contains("32 words"), qPrintable(m_controller->contentRefusal()));

        // A search that goes through has nothing to refuse.
        QVERIFY(searchedFor("lighthouse"));
        QVERIFY(test::waitFor([&] { return m_controller->contentResultCount() == 2; }));
        QVERIFY(m_controller->contentRefusal().isEmpty());
    }

    void aFileSavedInTheHomeFolderIsFoundAtOnce()
    {
        QVERIFY(searchedFor("harbour"));
        // Nothing is found at first, so the later hit can come only from the file written next.
        QCOMPARE(m_controller->localResultCount(), 0);
        test::writeFile(test::homePath("Documents/harbour map.pdf"), "pdf");
        QElapsedTimer saved;
        saved.start();
        QVERIFY(test::waitFor([&] { return searchedFor("harbour") && m_controller->localResultCount() == 1; }, 2000));
        // searchedFor waits with a limit of its own inside the loop, so the clock holds the whole
        // loop to two seconds.
        QVERIFY(saved.elapsed() < 2000);
    }
};

NARVBOX_TEST(SearchJourneysTest)
#include "search_journeys_test.moc"
