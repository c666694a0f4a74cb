#include "platform/os/known_folders.h"
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

#include "platform/ui/lite_style.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>

namespace {

/// Answers the radar's folder dialog as a person would: types the path and confirms.
bool chooseFolder(const QString& path)
{
    const auto dialogs = [] { return test::xdotool({"search", "--onlyvisible", "--name", "Select Location"}); };
    if (!test::waitFor([&] { return !dialogs().isEmpty(); }))
        return false;
    test::xdotool({"windowactivate", "--sync", dialogs().section('\n', 0, 0)});
    test::xdotool({"type", "--delay", "20", path});
    test::xdotool({"key", "Return"});
    return test::waitFor([&] { return dialogs().isEmpty(); });
}

/// The colours that the desktop-sync window paints with, and that a person looks for.
const QColor kPdfColour("#e0323f");
const QColor kDocumentColour("#2f6fed");
const QColor kAccent("#2563eb");
const QColor kFailedMark("#d92d3a");
const QColor kTipsBackground("#fff4e0");

const QString kWechatGuide = "Documents received by WeChat are only on this computer";

/// The points of \a window where the screen shows \a colour exactly, top to bottom.
QList<QPoint> painted(const QString& window, const QColor& colour)
{
    return test::painted(test::windowGeometry(window), colour);
}

/// The middle of what \a points cover.
QPoint middleOf(const QList<QPoint>& points)
{
    QRect covered;
    for (const QPoint& point : points)
        covered |= QRect(point, QSize(1, 1));
    return covered.center();
}

void clickAt(const QPoint& point)
{
    test::xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

/// The desktop-sync window once it is in sight, in front.
QString desktopSyncWindow()
{
    QString window;
    const bool found = test::waitFor([&] {
        window = test::xdotool({"search", "--onlyvisible", "--name", "Desktop sync"}).section('\n', 0, 0).trimmed();
        return !window.isEmpty();
    });
    if (found)
        test::xdotool({"windowactivate", "--sync", window});
    return window;
}

/// The window of the program that came in sight besides \a known.
QString newWindow(const test::NarvboxWindow& narvbox, const QStringList& known)
{
    QString found;
    const bool came = test::waitFor([&] {
        for (const QString& window :
             test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())}).split('\n')) {
            if (!window.trimmed().isEmpty() && !known.contains(window.trimmed()))
                found = window.trimmed();
        }
        return !found.isEmpty();
    });
    return came ? found : QString();
}

/// The icons of the title bar's buttons at the right end of \a window's head, left to right: the middle of each run of
/// columns that hold ink, apart from the next run.
QList<QPoint> titleButtons(const QString& window)
{
    const QRect area = test::windowGeometry(window);
    const QRect head(area.right() - px(200), area.top() + 1, px(200), px(38));
    const QImage picture = test::screenPicture(head);
    QList<QPoint> buttons;
    int first = -1;
    int last = -1;
    const auto close = [&] {
        if (first >= 0)
            buttons << QPoint(head.x() + (first + last) / 2, head.center().y());
        first = -1;
    };
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y)
            ink = picture.pixelColor(x, y).lightness() < 200;
        if (ink && first >= 0 && x > last + px(6))
            close();
        if (ink) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    close();
    return buttons;
}

/// The radar's window once it is in sight.
QString radarWindow()
{
    QString window;
    std::ignore = test::waitFor([&] {
        window = test::xdotool({"search", "--onlyvisible", "--name", "File radar"}).section('\n', 0, 0).trimmed();
        return !window.isEmpty();
    });
    return window;
}

/// The configuration that the programs read before their own defaults.
void configure(const QByteArray& lines)
{
    QDir().mkpath(os::paths::configDir());
    QFile file(os::paths::configDir() + "/defaults.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines);
}

/// The desktop sync's state as the service tells it.
int desktopSyncState(test::Cloud& cloud)
{
    return cloud.call<QueryDesktopSyncStateResult>("queryDesktopSyncState", narv::drel::QueryDesktopSyncStateArg())
        .syncState;
}

} // namespace

/// A person follows what arrives in the downloads folder in the file radar of the real program, with the real service.
class RadarJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase() { m_journey.emplace(test::Journey::Start::SignedOut); }

    void cleanup() { m_journey->endPrograms(); }

    void theRadarFollowsTheDownloadsAsFilesArriveAndGo()
    {
        m_journey->cloud.signIn();
        const QString downloads = os::downloadsFolder();
        test::writeFile(downloads + "/invoice.pdf", "bill");
        test::writeFile(downloads + "/holiday.jpg", "picture");
        test::writeFile(downloads + "/setup.run", "program");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        test::RemotePage radar("fileradar/dist/index.html?type=download");
        QVERIFY(radar.waitFor(".list-row text=invoice.pdf"));
        QVERIFY(radar.waitFor(".list-row text=holiday.jpg"));
        QCOMPARE(radar.count(".list-row text=setup.run"), 0);

        // Saved while the window is open: it appears, newest first.
        test::writeFile(downloads + "/minutes.docx", "minutes");
        QVERIFY(radar.waitFor(".list-row text=minutes.docx"));
        QVERIFY(QFile::remove(downloads + "/invoice.pdf"));
        QVERIFY(radar.waitForGone(".list-row text=invoice.pdf"));

        QVERIFY(radar.click("[role=tab] text=Documents"));
        QVERIFY(radar.waitFor("text=Nothing has arrived yet"));
        QVERIFY(narvbox.exits());
    }

    void backingTheDownloadsUpSendsThemToTheCloudAndCountsThem()
    {
        m_journey->cloud.signIn();
        // The service watches the folder, which therefore stays.
        const QString downloads = os::downloadsFolder();
        test::writeFile(downloads + "/offer.pdf", "offer");
        test::writeFile(downloads + "/plan.docx", "plan");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        test::RemotePage radar("fileradar/dist/index.html?type=download");
        QVERIFY(radar.waitFor(".list-row text=offer.pdf"));
        QVERIFY(radar.waitFor(".list-row text=plan.docx"));
        const int listed = radar.count(".list-row");
        // Not in the cloud yet: the page says what to do first.
        QVERIFY(radar.rightClick(".list-row text=offer.pdf"));
        QVERIFY(radar.click("[role=menuitem] text=Share"));
        QVERIFY(radar.waitFor(".toast text=Back offer.pdf up to the cloud first, then share it."));
        QVERIFY(radar.click("#backup"));
        // Every listed file reaches the cloud, and only those.
        QVERIFY(
            radar.waitUntil(QStringLiteral("(() => { const m = document.body.innerText.match("
                                           "/(\\d+) of %1 files? backed up/); return m && Number(m[1]) === %1; })()")
                                .arg(listed)));
        // What the cloud holds beside it, as the service tells it.
        QVERIFY(radar.waitFor("#backup-limits text=cloud space used"));

        // Backed up, it is shared by its cloud copy, and My shares lists it.
        QVERIFY(radar.rightClick(".list-row text=offer.pdf"));
        QVERIFY(radar.click("[role=menuitem] text=Share"));
        QVERIFY(radar.waitFor(".toast text=offer.pdf is shared: its link is in My shares."));
        const auto shares = m_journey->cloud.ask("getFileShareList");
        QVERIFY(shares.ok);
        QStringList shared;
        for (const QJsonValue& share : QJsonDocument::fromJson(cloud::entry(shares.resultMap, "data").toUtf8()).array())
            shared << share.toObject().value("fileName").toString();
        QCOMPARE(shared, QStringList{"offer.pdf"});
        QVERIFY(radar.waitFor("#backup text=Stop backup"));
        QVERIFY(narvbox.exits());
    }

    void theSpeechBubbleOpensTheFeedbackSiteAndIsNotOfferedWithoutOne()
    {
        m_journey->cloud.signIn();
        {
            test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
            test::RemotePage radar("fileradar/dist/index.html?type=download");
            QVERIFY(radar.waitFor("[role=tab] text=Downloads"));
            const QString window = radarWindow();
            // Minimise, maximise and close, and nothing that would lead nowhere.
            QVERIFY2(test::waitFor([&] { return titleButtons(window).size() == 3; }),
                     qPrintable(QString::number(titleButtons(window).size())));
            QVERIFY(narvbox.exits());
        }

        // The feedback site lies on the suite's site, whose address the configuration gives.
        configure("[Domains]\nget=https://get.test\n");
        const auto unconfigured = qScopeGuard([] { QFile::remove(os::paths::configDir() + "/defaults.ini"); });
        test::FakeDesktop desktop;
        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        test::RemotePage radar("fileradar/dist/index.html?type=download");
        QVERIFY(radar.waitFor("[role=tab] text=Downloads"));
        const QString window = radarWindow();
        QList<QPoint> buttons;
        QVERIFY2(test::waitFor([&] { return (buttons = titleButtons(window)).size() == 4; }),
                 qPrintable(QString::number(buttons.size())));
        // Resting on the bubble, the pointer brings its tooltip, a window of the program's own.
        const QPoint bubble = buttons.first();
        test::xdotool({"mousemove", "--sync", QString::number(bubble.x()), QString::number(bubble.y())});
        QVERIFY(!newWindow(narvbox, {window}).isEmpty());
        clickAt(bubble);
        const QString opened = desktop.next();
        QVERIFY2(
            opened.startsWith("https://get.test/feedback/pc?app_type=client&app_name=application&product_id=1000117"),
            qPrintable(opened));
        QVERIFY(narvbox.exits());
    }

    void theBackupGuideComesAboveTheRadarAndThePageFollowsItsAnswer()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        test::RemotePage radar("fileradar/dist/index.html?type=download");
        QString radarWindow;
        QVERIFY(test::waitFor([&] {
            radarWindow =
                test::xdotool({"search", "--onlyvisible", "--name", "File radar"}).section('\n', 0, 0).trimmed();
            return !radarWindow.isEmpty();
        }));
        // The guide comes at the tenth visit of a source where nothing has arrived yet.
        QString guide;
        for (int visit = 0; visit < 10 && guide.isEmpty(); ++visit) {
            QVERIFY(radar.click("[role=tab] text=Documents"));
            QVERIFY(radar.click("[role=tab] text=WeChat files"));
            std::ignore = test::waitFor([&] { return !test::windowsNamed(kWechatGuide).isEmpty(); }, 300);
            guide = test::windowsNamed(kWechatGuide).value(0);
        }
        QVERIFY(!guide.isEmpty());
        QVERIFY(radar.waitFor("#backup text=Back up to the cloud"));
        // Above the radar's window, where the person sees it.
        const auto stacked = [] {
            QProcess xprop;
            xprop.start("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
            xprop.waitForFinished();
            QStringList ids;
            for (const QString& id : QString::fromLatin1(xprop.readAll()).section('#', 1).split(','))
                ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
            return ids;
        };
        QVERIFY2(stacked().indexOf(guide) > stacked().indexOf(radarWindow), qPrintable(stacked().join(' ')));

        // Its button lies at the middle of its foot.
        const QRect placed = test::windowGeometry(guide);
        clickAt({placed.center().x(), placed.bottom() - placed.height() * 32 / 412});
        QVERIFY(test::waitFor([&] { return test::windowsNamed(kWechatGuide).isEmpty(); }));
        QVERIFY(radar.waitFor("#backup text=Stop backup"));
        QVERIFY(radar.click("#backup"));
        QVERIFY(narvbox.exits());
    }

    void theDesktopSyncWindowListsTheDesktopAndTrashesAFile()
    {
        m_journey->cloud.signIn();
        const QString desktop = os::ownDesktopFolder();
        QDir(desktop).removeRecursively();
        test::writeFile(desktop + "/invoice.pdf", "bill");
        test::writeFile(desktop + "/plan.docx", "plan");

        test::NarvboxWindow narvbox({"/tab=DesktopSync"});
        const QString window = desktopSyncWindow();
        QVERIFY(!window.isEmpty());
        // The files show once the desktop is listed.
        QVERIFY(test::waitFor([&] { return !painted(window, kPdfColour).isEmpty(); }));
        QVERIFY(!painted(window, kDocumentColour).isEmpty());

        clickAt(middleOf(painted(window, kPdfColour)));
        test::xdotool({"key", "Delete"});
        const QString box = newWindow(narvbox, {window});
        QVERIFY(!box.isEmpty());
        // Delete file is the box's button in the accent.
        QVERIFY(test::waitFor([&] { return !painted(box, kAccent).isEmpty(); }));
        clickAt(middleOf(painted(box, kAccent)));

        QVERIFY(test::waitFor([&] { return !QFile::exists(desktop + "/invoice.pdf"); }));
        QVERIFY(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/invoice.pdf"));
        QVERIFY(test::waitFor([&] { return painted(window, kPdfColour).isEmpty(); }));
        QVERIFY(!painted(window, kDocumentColour).isEmpty());
        QVERIFY(narvbox.exits());
    }

    void turningDesktopSyncOnFollowsItsStates()
    {
        m_journey->cloud.signIn();
        const QString desktop = os::ownDesktopFolder();
        QDir(desktop).removeRecursively();
        test::writeFile(desktop + "/plan.docx", "plan");

        test::NarvboxWindow narvbox({"/tab=DesktopSync"});
        const QString window = desktopSyncWindow();
        QVERIFY(!window.isEmpty());
        QVERIFY(test::waitFor([&] { return !painted(window, kDocumentColour).isEmpty(); }));
        // Turn On DesktopSync is the accent at the band's right end; the band's picture is at its left, and its link
        // to more, in the accent too, follows the texts in the middle.
        const QRect area = test::windowGeometry(window);
        const auto turnOn = [&] {
            QList<QPoint> button;
            for (const QPoint& point : painted(window, kAccent)) {
                if (point.x() > area.right() - px(200))
                    button << point;
            }
            return button;
        };
        QVERIFY(test::waitFor([&] { return !turnOn().isEmpty(); }));
        clickAt(middleOf(turnOn()));

        QVERIFY(test::waitFor([&] { return desktopSyncState(m_journey->cloud) == 2; }, 60000));
        QVERIFY(test::waitFor([&] { return turnOn().isEmpty(); }));
        QVERIFY(painted(window, kFailedMark).isEmpty());

        // A name that the cloud cannot hold fails: the band marks the failed files.
        test::writeFile(desktop + "/tab\there.txt", "t");
        QVERIFY(test::waitFor([&] { return desktopSyncState(m_journey->cloud) == 3; }, 60000));
        QVERIFY(test::waitFor([&] { return !painted(window, kFailedMark).isEmpty(); }));
        QVERIFY(m_journey->cloud.ask("turnOffDesktopSync").ok);
        QVERIFY(narvbox.exits());
    }

    void aNearlyFullSpaceWarnsUntilTheWarningIsClosed()
    {
        m_journey->cloud.signIn();
        const QString desktop = os::ownDesktopFolder();
        QDir(desktop).removeRecursively();
        test::writeFile(desktop + "/plan.docx", "plan");
        m_journey->cloud.upload("photos.zip", QByteArray(80000, 'p'));
        m_journey->cloud.setQuota(m_journey->cloud.usedBytes() * 100 / 85);

        test::NarvboxWindow narvbox({"/tab=DesktopSync"});
        const QString window = desktopSyncWindow();
        QVERIFY(!window.isEmpty());
        QVERIFY(test::waitFor([&] { return !painted(window, kTipsBackground).isEmpty(); }));

        // The close button stands at the bar's right end.
        QRect bar;
        for (const QPoint& point : painted(window, kTipsBackground))
            bar |= QRect(point, QSize(1, 1));
        clickAt({bar.right() - px(20), bar.center().y()});
        QVERIFY(test::waitFor([&] { return painted(window, kTipsBackground).isEmpty(); }));

        // Opened again, the window keeps the warning away for a day.
        QVERIFY(narvbox.command({"/tab=DesktopSync"}));
        QTest::qWait(3000);
        QVERIFY(painted(desktopSyncWindow(), kTipsBackground).isEmpty());
        m_journey->cloud.setAccount({{"quota", QJsonValue::Null}});
        QVERIFY(narvbox.exits());
    }

    void aMovedQQFolderIsWatchedAndListed()
    {
        m_journey->cloud.signIn();
        const QString root = test::homePath("Chats/QQ");
        test::writeFile(root + "/12345/FileRecv/contract.pdf", "contract");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=1", "/page=modifydir"});
        test::RemotePage change("fileradar/dist/index.html?type=qq&page=modifydir");
        QVERIFY(change.click("#choose-folder"));
        QVERIFY(chooseFolder(root));
        QVERIFY(change.waitFor("#target-folder text=" + root));
        QVERIFY(change.click("#watch-folder"));
        // The small window has done its work, and goes.
        QVERIFY(test::waitFor([] {
            return test::xdotool({"search", "--onlyvisible", "--name", "File radar"}).isEmpty();
        }));

        QVERIFY(narvbox.command({"/tab=FileRadar", "/radarid=1"}));
        test::RemotePage radar("fileradar/dist/index.html?type=qq");
        QVERIFY(radar.waitFor(".list-row text=contract.pdf"));
        QVERIFY(radar.waitFor("#source-folder text=" + root));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(RadarJourneysTest)
#include "radar_journeys_test.moc"
