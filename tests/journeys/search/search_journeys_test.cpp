#include "core/settings/search_settings.h"
#include "platform/ui/lite_style.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

namespace {

/// The colours that the program paints with, and that a person looks for.
const QColor kPlaceholderColour(180, 184, 199);
const QColor kHitColour(65, 127, 249);
const QColor kHeadColour(245, 249, 253);
const QColor kCurrentTabColour(231, 236, 242);
const QColor kRecordColour(79, 93, 121);

/// The points inside \a area where the screen shows \a colour, top to bottom. Text has that colour exactly only where
/// it is drawn, and not in its antialiased edges.
QList<QPoint> painted(const QRect& area, const QColor& colour)
{
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QList<QPoint> found;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour)
                found << area.topLeft() + QPoint(x, y);
        }
    }
    return found;
}

QRect geometryOf(const QString& window)
{
    QHash<QString, int> values;
    for (const QString& line : test::xdotool({"getwindowgeometry", "--shell", window}).split('\n'))
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
}

void clickAt(const QPoint& point, int clicks = 1)
{
    test::xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click", "--repeat",
                   QString::number(clicks), "--delay", "80", "1"});
}

/// A point of the searched words in the name of the lowest hit, which shows them in the colour of a hit; nothing while
/// there is none. The search button and the current tab above the hits have that colour too.
std::optional<QPoint> lowestHit(const QString& window)
{
    const QList<QPoint> points = painted(geometryOf(window), kHitColour);
    if (points.isEmpty())
        return std::nullopt;
    return points.last();
}

/// The program's windows in sight, other than those named.
QStringList windowsBesides(const test::NarvboxWindow& narvbox, const QStringList& known)
{
    QStringList others;
    for (const QString& window :
         test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())}).split('\n')) {
        if (!window.isEmpty() && !known.contains(window))
            others << window;
    }
    return others;
}

/// Clicks the tab to the right of the current one, or to its left, on the strip of the tabs at the foot of the window's
/// light head.
bool clickNextTab(const QString& window, bool toTheLeft = false)
{
    constexpr int kStripHeight = 37;
    const QRect area = geometryOf(window);
    const QList<QPoint> head = painted(area, kHeadColour);
    if (head.isEmpty())
        return false;
    const int bottom = head.last().y();
    QRect current;
    for (const QPoint& point : painted(area, kCurrentTabColour)) {
        if (point.y() > bottom - px(kStripHeight))
            current |= QRect(point, QSize(1, 1));
    }
    if (current.isEmpty())
        return false;
    clickAt({toTheLeft ? current.left() - px(40) : current.right() + px(40), current.center().y()});
    return true;
}

} // namespace

/// A person searches from the header of the real program, with the real service, launcher and local search engine.
class SearchJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    std::optional<test::FakeDesktop> m_desktop;

    /// Opens the search window from the box in the header of \a narvbox, types \a words and presses Enter, unless there
    /// are none.
    static QString searchFromTheHeader(test::NarvboxWindow& narvbox, const QString& words)
    {
        const QRect window = narvbox.geometry();
        // Only the box's placeholder has this colour in the header.
        const QList<QPoint> placeholder = painted({window.x(), window.y(), window.width(), 52}, kPlaceholderColour);
        if (placeholder.isEmpty())
            return {};
        clickAt(placeholder.first());
        const QString search = narvbox.waitForOverlay();
        if (search.isEmpty())
            return {};
        test::xdotool({"windowactivate", "--sync", search});
        if (!words.isEmpty()) {
            test::xdotool({"type", "--delay", "20", words});
            test::xdotool({"key", "Return"});
        }
        return search;
    }

private slots:
    void initTestCase()
    {
        m_cloud.emplace();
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
        test::killProcesses("bin/narvbox ");
        test::killProcesses("narvbox-launcher");
        test::killProcesses("QtWebEngineProcess");
        m_desktop.reset();
        m_cloud->reset();
    }

    void theHeaderBoxFindsACloudDocumentThatADoubleClickOpens()
    {
        m_cloud->signIn();
        m_cloud->upload("Lighthouse plan.xlsx", "not a real sheet");
        m_cloud->upload("Harbour notes.txt", "not about it");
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
        m_cloud->signOut();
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
        QVERIFY(signIn->y() - geometryOf(search).y() > geometryOf(search).height() / 2);

        // The local tab's first row shows the file, high above that link.
        QVERIFY(clickNextTab(search));
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor([&] {
            hit = lowestHit(search);
            return hit && hit->y() < signIn->y() - 100;
        }));
        QVERIFY2(saved.elapsed() < 2000, qPrintable(QString::number(saved.elapsed())));
        clickAt(*hit, 2);
        QCOMPARE(m_desktop->next(), map);
    }

    void aSearchOfAnEarlierStartComesBackAsARecordThatSearchesAgain()
    {
        m_cloud->signIn();
        m_cloud->upload("Lighthouse plan.xlsx", "not a real sheet");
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
        QVERIFY(test::waitFor([&] {
            const QRect area = geometryOf(search);
            const QList<QPoint> head = painted(area, kHeadColour);
            record.clear();
            for (const QPoint& point : painted(area, kRecordColour)) {
                if (!head.isEmpty() && point.y() > head.last().y())
                    record << point;
            }
            return !record.isEmpty();
        }));
        clickAt(record.first());
        std::optional<QPoint> hit;
        QVERIFY(test::waitFor([&] { return (hit = lowestHit(search)).has_value(); }));
        clickAt(*hit, 2);
        QVERIFY(m_desktop->next().endsWith("Lighthouse plan.xlsx"));
    }

    void turnedOnInTheWindowContentSearchFindsTheWordsInsideDocuments()
    {
        m_cloud->signIn();
        m_cloud->upload("minutes.docx", test::docx("The lighthouse budget was approved"));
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
            return tryContent && tryContent->y() - geometryOf(search).y() > geometryOf(search).height() / 2;
        }));
        clickAt(*tryContent);
        QStringList offer;
        QVERIFY(test::waitFor([&] { return !(offer = windowsBesides(narvbox, {narvbox.id(), search})).isEmpty(); }));
        // Its button to turn the index on is the lowest thing in that colour.
        QList<QPoint> turnOn;
        QVERIFY(test::waitFor([&] { return !(turnOn = painted(geometryOf(offer.first()), kHitColour)).isEmpty(); }));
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
};

NARVBOX_X11_TEST(SearchJourneysTest)
#include "search_journeys_test.moc"
