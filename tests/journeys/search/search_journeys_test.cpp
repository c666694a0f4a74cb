#include "core/settings/search_settings.h"
#include "platform/ui/lite_style.h"
#include "support/base/display.h"
#include "support/base/documents.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"
#include "support/program/search_window.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

using test::clickAt;
using test::clickNextTab;
using test::headBottom;
using test::lowestHit;
using test::painted;
using test::paintedBelowTheHead;
using test::searchFromTheHeader;
using test::windowsBesides;

/// The colours that the program paints with, and that a person looks for.
const QColor kRecordColour(79, 93, 121);
const QColor kClearRecordsColour(68, 78, 99);
/// The button at the end of a row under the pointer that shows the hit's folder, while the pointer is not on it.
const QColor kFolderButtonColour(100, 109, 126);

/// Rests the pointer on the row of \a hit, and clicks the button at the end of that row that shows the hit's folder.
bool clickFolderButton(const QString& window, const QPoint& hit)
{
    test::xdotool({"mousemove", "--sync", QString::number(hit.x()), QString::number(hit.y())});
    const QRect area = test::windowGeometry(window);
    // The button lies on the line of the name, in the last quarter of the row.
    const QRect line(area.right() - area.width() / 4, hit.y() - px(16), area.width() / 4, px(24));
    QList<QPoint> button;
    if (!test::waitFor([&] { return !(button = painted(line, kFolderButtonColour)).isEmpty(); }))
        return false;
    clickAt(button.first());
    return true;
}

} // namespace

/// A person searches from the header of the real program, with the real service, launcher and local search engine.
class SearchJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    std::optional<test::FakeDesktop> m_desktop;

private slots:
    void initTestCase()
    {
        m_journey.emplace(test::Journey::Start::SignedOut);
        QDir().mkpath(test::homePath("Documents"));
        narvbox::localSearchRoots.set({test::homePath("Documents")});
    }

    void init()
    {
        m_desktop.emplace();
        // No pointer rests on a row, whose hover would change its colours.
        test::xdotool({"mousemove", "0", "0"});
    }

    void cleanup()
    {
        m_journey->endPrograms();
        m_desktop.reset();
        m_journey->cloud.reset();
    }

    void theHeaderBoxFindsACloudDocumentThatADoubleClickOpens()
    {
        m_journey->cloud.signIn();
        m_journey->cloud.upload("Lighthouse plan.xlsx", "not a real sheet");
        m_journey->cloud.upload("Harbour notes.txt", "not about it");
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));

        const QString search = searchFromTheHeader(narvbox, "lighthouse");
        QVERIFY(!search.isEmpty());
        // The one cloud document of that name, with the word marked.
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor([&] { return (hit = lowestHit(search)).has_value(); }));
        clickAt(*hit, 2);
        QVERIFY(m_desktop->next().endsWith("Lighthouse plan.xlsx"));
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void signedOutTheLocalTabFindsAFileSavedAMomentAgo()
    {
        m_journey->cloud.signOut();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#sign-in"));

        const QString map = test::writeFile(test::homePath("Documents/trip/Harbour map.pdf"), "pdf");
        QElapsedTimer saved;
        saved.start();
        const QString search = searchFromTheHeader(narvbox, "harbour");
        QVERIFY(!search.isEmpty());
        // The cloud tab offers to sign in, through a link in the middle of the tab.
        std::optional<QPoint> signIn;
        QVERIFY(test::waitFor([&] { return (signIn = lowestHit(search)).has_value(); }));
        QVERIFY(signIn->y() - test::windowGeometry(search).y() > test::windowGeometry(search).height() / 2);

        // The local tab's first row shows the file, high above that link.
        QVERIFY(clickNextTab(search));
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor([&] {
            hit = lowestHit(search);
            return hit && hit->y() < signIn->y() - 100;
        }));
        // A moment: the engine follows the folders' notices rather than a later scan. The time holds the program's own
        // steps from the box to the tab, which a slower build takes that much longer over.
        QVERIFY2(saved.elapsed() < 2000 * test::slowdown(), qPrintable(QString::number(saved.elapsed())));
        clickAt(*hit, 2);
        QCOMPARE(m_desktop->next(), map);
    }

    void aSearchOfAnEarlierStartComesBackAsARecordThatSearchesAgain()
    {
        m_journey->cloud.signIn();
        m_journey->cloud.upload("Lighthouse plan.xlsx", "not a real sheet");
        {
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            test::RemotePage home("mine/index.html");
            QVERIFY(home.waitFor("#devices text=This computer"));
            const QString search = searchFromTheHeader(narvbox, "lighthouse");
            QVERIFY(!search.isEmpty());
            QVERIFY(test::waitFor([&] { return lowestHit(search).has_value(); }));
            test::xdotool({"key", "Escape"});
            QVERIFY(test::waitFor([&] {
                const QString shown =
                    test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())});
                return !shown.split('\n').contains(search);
            }));
            QVERIFY(narvbox.exits());
        }

        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));
        const QString search = searchFromTheHeader(narvbox, {});
        QVERIFY(!search.isEmpty());
        // The record's words, below the window's head, where nothing else has their colour.
        QList<QPoint> record;
        QVERIFY(test::waitFor([&] { return !(record = paintedBelowTheHead(search, kRecordColour)).isEmpty(); }));
        clickAt(record.first());
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor([&] { return (hit = lowestHit(search)).has_value(); }));
        clickAt(*hit, 2);
        QVERIFY(m_desktop->next().endsWith("Lighthouse plan.xlsx"));
    }

    void turnedOnInTheWindowContentSearchFindsTheWordsInsideDocuments()
    {
        m_journey->cloud.signIn();
        m_journey->cloud.upload("minutes.docx", test::docx("The lighthouse budget was approved"));
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));
        const QString search = searchFromTheHeader(narvbox, "lighthouse");
        QVERIFY(!search.isEmpty());
        // No name holds the word, and the empty tab offers to look inside the documents, by a link below its words.
        std::optional<QPoint> tryContent;
        QVERIFY(test::waitFor([&] {
            tryContent = lowestHit(search);
            return tryContent
                   && tryContent->y() - test::windowGeometry(search).y() > test::windowGeometry(search).height() / 2;
        }));
        clickAt(*tryContent);
        QStringList offer;
        QVERIFY(test::waitFor([&] { return !(offer = windowsBesides(narvbox, {narvbox.id(), search})).isEmpty(); }));
        // Its button to turn the index on is the lowest thing in that colour.
        QList<QPoint> turnOn;
        QVERIFY(test::waitFor([&] {
            return !(turnOn = painted(test::windowGeometry(offer.first()), test::searchHitColour())).isEmpty();
        }));
        clickAt(turnOn.last());

        // The content tab comes before the others once the index is on, and its first row shows the marked words.
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor(
            [&] {
                if (!clickNextTab(search, true))
                    return false;
                hit = lowestHit(search);
                return hit && hit->y() < tryContent->y() - 100;
            },
            20000));
        clickAt(*hit, 2);
        QVERIFY(m_desktop->next().endsWith("minutes.docx"));
    }

    void contentSearchFindsAChineseWordInsideADocument()
    {
        m_journey->cloud.signIn();
        // The word stands inside a longer one of the dictionary's, and in neither name.
        m_journey->cloud.upload("年度报告.docx", test::docx("本年度财政预算已经批准，请各部门按时提交报告。"));
        m_journey->cloud.upload("会议纪要.txt", "会议纪要：下周讨论市场计划。");
        narv::drel::ChangeContentSearchStatusArg on;
        on.status = 1;
        QVERIFY(m_journey->cloud.call<ChangeContentSearchStatusResult>("changeContentSearchStatus", on).ok);
        QVERIFY(test::waitFor([&] {
            return m_journey->cloud
                       .call<GetContentSearchStatusResult>("getContentSearchStatus",
                                                           narv::drel::GetContentSearchStatusArg())
                       .status
                   == 2;
        }));
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));

        const QString search = searchFromTheHeader(narvbox, "预算");
        QVERIFY(!search.isEmpty());
        // A row with the word marked, on the content tab, which is the first of them while the index is on; it opens
        // the document that holds the word.
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor(
            [&] {
                // Low in an empty tab, a link offers to look inside the documents.
                const QRect window = test::windowGeometry(search);
                hit = lowestHit(search);
                if (hit && hit->y() - window.y() < window.height() / 2)
                    return true;
                clickNextTab(search, true);
                return false;
            },
            20000));
        clickAt(*hit, 2);
        QVERIFY(m_desktop->next().endsWith("年度报告.docx"));
    }

    void scrollingToTheEndOfTheLocalHitsLoadsTheNextPage()
    {
        m_journey->cloud.signOut();
        // The newest page of names has the word at their start, the page after it further along.
        constexpr int kPage = 50;
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < 2 * kPage; ++i) {
            const QString name = QString(i < kPage ? "Beacon %1.txt" : "Older copy of beacon %1.txt").arg(i);
            QFile file(test::writeFile(test::homePath("Documents/beacons/" + name), "lamp"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(-60 * i), QFileDevice::FileModificationTime));
        }
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#sign-in"));
        const QString search = searchFromTheHeader(narvbox, "beacon");
        QVERIFY(!search.isEmpty());
        // The cloud tab's link to sign in, then the local tab's rows, which show the word from top to bottom.
        QVERIFY(test::waitFor([&] { return lowestHit(search).has_value(); }));
        QVERIFY(clickNextTab(search));
        QList<QPoint> firstRows;
        QVERIFY(test::waitFor([&] {
            firstRows = paintedBelowTheHead(search, test::searchHitColour());
            return !firstRows.isEmpty() && firstRows.last().y() - firstRows.first().y() > px(150);
        }));
        const int wordEnd = std::max_element(firstRows.begin(), firstRows.end(), [](const QPoint& a, const QPoint& b) {
                                return a.x() < b.x();
                            })->x();

        test::xdotool(
            {"mousemove", "--sync", QString::number(firstRows.first().x()), QString::number(firstRows.first().y())});
        QVERIFY(test::waitFor([&] {
            test::xdotool({"click", "--repeat", "5", "--delay", "40", "5"});
            const QList<QPoint> shown = paintedBelowTheHead(search, test::searchHitColour());
            return std::any_of(shown.begin(), shown.end(),
                               [&](const QPoint& point) { return point.x() > wordEnd + px(20); });
        }));
    }

    void theFolderButtonOfAHitShowsItInTheCloudDriveOrTheFileManager()
    {
        m_journey->cloud.signIn();
        const test::Cloud::Item plan = m_journey->cloud.upload("Lantern plan.xlsx", "not a real sheet",
                                                               m_journey->cloud.createFolder("Harbour works"));
        const QString notes = test::writeFile(test::homePath("Documents/lanterns/Old lantern notes.pdf"), "pdf");
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));
        const QString search = searchFromTheHeader(narvbox, "lantern");
        QVERIFY(!search.isEmpty());
        const auto inTheUpperHalf = [&](const std::optional<QPoint>& point) {
            const QRect area = test::windowGeometry(search);
            return point && point->y() - area.y() < area.height() / 2;
        };

        // The cloud document's row, in the first tab.
        std::optional<QPoint> cloudHit;
        QVERIFY(test::waitFor([&] { return inTheUpperHalf(cloudHit = lowestHit(search)); }));
        QVERIFY(clickFolderButton(search, *cloudHit));
        // The folder of the document in the cloud drive on this computer, not the drive's top.
        const QString cloudFolder = m_desktop->next();
        QVERIFY2(cloudFolder.endsWith("/Harbour works"), qPrintable(cloudFolder));
        QCOMPARE(cloudFolder, QFileInfo(m_journey->cloud.open(plan)).absolutePath());

        // The local file's row, whose name has the word further along.
        QVERIFY(clickNextTab(search));
        std::optional<QPoint> localHit;
        QVERIFY(test::waitFor([&] {
            localHit = lowestHit(search);
            return inTheUpperHalf(localHit) && localHit->x() > cloudHit->x() + px(12);
        }));
        QVERIFY(clickFolderButton(search, *localHit));
        QCOMPARE(m_desktop->next(), QFileInfo(notes).absolutePath());
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void clearedRecordsStayGoneAfterARestart()
    {
        m_journey->cloud.signOut();
        narvbox::writeSearchRecords({"lantern", "harbour"}, 15);
        int heightWithRecords = 0;
        int heightWithout = 0;
        {
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            test::RemotePage home("mine/index.html");
            QVERIFY(home.waitFor("#sign-in"));
            const QString search = searchFromTheHeader(narvbox, {});
            QVERIFY(!search.isEmpty());
            QVERIFY(test::waitFor([&] { return !paintedBelowTheHead(search, kRecordColour).isEmpty(); }));
            heightWithRecords = test::windowGeometry(search).height();
            QList<QPoint> clear;
            QVERIFY(
                test::waitFor([&] { return !(clear = paintedBelowTheHead(search, kClearRecordsColour)).isEmpty(); }));
            clickAt(clear.last());
            // The chips go, and the window keeps only its search bar.
            QVERIFY(test::waitFor([&] {
                heightWithout = test::windowGeometry(search).height();
                return heightWithout < heightWithRecords && paintedBelowTheHead(search, kRecordColour).isEmpty();
            }));
            QVERIFY(narvbox.exits());
        }

        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#sign-in"));
        const QString search = searchFromTheHeader(narvbox, {});
        QVERIFY(!search.isEmpty());
        QVERIFY(test::waitFor([&] { return headBottom(test::windowGeometry(search)).has_value(); }));
        QCOMPARE(test::windowGeometry(search).height(), heightWithout);
        QVERIFY(paintedBelowTheHead(search, kRecordColour).isEmpty());
        QCOMPARE(narvbox::readSearchRecords(), QStringList());
    }
};

NARVBOX_X11_TEST(SearchJourneysTest)
#include "search_journeys_test.moc"
