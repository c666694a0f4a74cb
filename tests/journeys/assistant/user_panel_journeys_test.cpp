#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/client/usage_events.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"
#include "support/program/user_menus.h"
#include "support/web/web_server.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>

namespace {

const QString kWindowTitle = "^Narvbox cloud drive$";
constexpr qint64 kKB = 1024;

/// The colours of the material's pictures and texts, which nothing else in the panel has.
const QColor kFrameColour(0, 176, 0);
const QColor kBackgroundColour(230, 0, 230);
const QColor kAdTextColour(0, 150, 160);
const QColor kLaterAdTextColour(90, 0, 160);

bool near(const QColor& colour, const QColor& wanted, int tolerance = 30)
{
    return std::abs(colour.red() - wanted.red()) + std::abs(colour.green() - wanted.green())
               + std::abs(colour.blue() - wanted.blue())
           < tolerance;
}

/// The fills of the space bar: the accent's gradient, from the accent to its hover shade, while there is room to
/// spare, then the palette's warning and danger colours.
bool isAccent(const QColor& colour)
{
    return colour.red() >= 20 && colour.red() <= 45 && colour.green() >= 75 && colour.green() <= 110
           && colour.blue() >= 200 && colour.blue() <= 245;
}

bool isWarning(const QColor& colour)
{
    return near(colour, QColor("#b86a00"));
}

bool isDanger(const QColor& colour)
{
    return near(colour, QColor("#d92d3a"));
}

/// The first thin bar of \a picture: at most 8 rows on end that each hold a run of at least 100 pixels that \a wanted
/// accepts. No text has such runs, and the thicker blocks of a card's art are not bars.
QRect barIn(const QImage& picture, const std::function<bool(const QColor&)>& wanted)
{
    QRect bar;
    for (int y = 0; y <= picture.height(); ++y) {
        QRect row;
        for (int x = 0, run = 0; y < picture.height() && x <= picture.width(); ++x) {
            if (x < picture.width() && wanted(picture.pixelColor(x, y))) {
                ++run;
                continue;
            }
            if (run >= 100)
                row |= QRect(x - run, y, run, 1);
            run = 0;
        }
        if (!row.isEmpty()) {
            bar |= row;
            continue;
        }
        if (!bar.isEmpty() && bar.height() <= 8)
            return bar;
        bar = {};
    }
    return {};
}

int pixelsNear(const QImage& picture, const QColor& wanted, const QRect& area = {})
{
    const QRect where = area.isNull() ? picture.rect() : area & picture.rect();
    int count = 0;
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x)
            count += near(picture.pixelColor(x, y), wanted) ? 1 : 0;
    }
    return count;
}

/// The window \a id as the screen shows it.
QImage pictureOf(const QString& id)
{
    return test::screenPicture(test::windowGeometry(id));
}

QByteArray png(const QColor& colour, const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QString rgbaText(const QColor& colour)
{
    return QStringLiteral("rgba(%1,%2,%3,1)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

/// The personal panel's material as the remote configuration gives it: the avatar's frame and the promotion card's
/// background at \a frame and \a background, and an advertising text in \a adColour.
void writeMaterial(const QString& frame, const QString& background, const QColor& adColour)
{
    const QJsonObject userInfo{{"sub_material_head_circle", QJsonObject{{"syn_head_circle", frame}}}};
    const QJsonObject privilege{
        {"sub_material_background", QJsonObject{{"identity_name_background", QJsonObject{{"a", background}}}}},
        {"ad_text", "MORE ROOM FOR ALL OF IT"},
        {"ad_text_color", rgbaText(adColour)},
        {"expire", "Until June"}};
    const QJsonObject material{
        {"mk_key", "m1"},
        {"mian_card",
         QJsonObject{{"identity_panel", QJsonObject{{"userinfopanel", userInfo}, {"privilegepanel", privilege}}}}}};
    test::writeFile(os::paths::configDir() + "/panel-material.json",
                    QJsonDocument(QJsonObject{{"YFWSFK1002", QJsonArray{material}}}).toJson());
}

/// The folder of the panel's pictures below the profile's home, wherever the suite's layout puts it; empty when
/// there is none.
QString pictureFolder()
{
    QDirIterator folders(os::paths::dataDir(), {"traymenures"}, QDir::Dirs | QDir::Hidden,
                         QDirIterator::Subdirectories);
    return folders.hasNext() ? folders.next() : QString();
}

} // namespace

/// The personal panel of the compact sync assistant in the real program, with the real service and launcher: its
/// space bar follows the drive as it fills, and its remote material comes from a server of the test.
class UserPanelJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    test::WebServer m_site;

    /// Until the panel \a id shows a bar of the colour that \a fill accepts, and the picture that shows it; a null one
    /// when none came.
    static std::pair<QRect, QImage> waitForBar(const QString& id, bool (*fill)(const QColor&))
    {
        QImage picture;
        QRect bar;
        (void)test::waitFor([&] { return !(bar = barIn(picture = pictureOf(id), fill)).isEmpty(); });
        return {bar, bar.isEmpty() ? QImage() : picture};
    }

    /// Until the panel \a id shows what \a wanted finds; the last picture of it.
    static QImage waitForPicture(const QString& id, const std::function<bool(const QImage&)>& wanted,
                                 int timeoutMs = 30000)
    {
        QImage picture;
        (void)test::waitFor([&] { return wanted(picture = pictureOf(id)); }, timeoutMs);
        return picture;
    }

private slots:
    void initTestCase()
    {
        // The compact window with the newer personal panel, and a personal-activity site whose thresholds suit a
        // small drive: space is short below 100 KB free and full below 10 KB.
        m_site.serve("/banner/v1/config",
                     R"({"result": "ok", "data": {"data": [{"threshold_a": "100KB", "threshold_c": "10KB"}]}})");
        test::writeFile(os::paths::configDir() + "/defaults.ini", "[Support]\nSyncAssistantSwitch=true\n"
                                                                  "[FunctionSwitches]\nisSupportNewTrayPanel=true\n"
                                                                  "[Domains]\npersonalact="
                                                                      + m_site.url().toUtf8() + '\n');
        m_journey.emplace();
    }

    void cleanup()
    {
        m_journey->endPrograms();
        QFile::remove(os::paths::configDir() + "/panel-material.json");
    }

    void aDriveNearItsQuotaTurnsTheBarAndItsLinkOffersMoreRoom()
    {
        m_journey->cloud.setQuota(1024 * kKB);
        m_journey->cloud.upload("start.bin", test::noise(int(600 * kKB)));
        test::FakeDesktop desktop;
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");

        // 424 KB are left.
        QString panel = test::showAssistantPanel(narvbox, page);
        QVERIFY(!panel.isEmpty());
        QVERIFY2(!waitForBar(panel, isAccent).first.isEmpty(), "The space bar does not show the room to spare");

        // 74 KB are left: the bar turns to the warning colour the next time the panel shows.
        m_journey->cloud.upload("report.bin", test::noise(int(350 * kKB), 2));
        panel = test::showAssistantPanel(narvbox, page);
        QVERIFY(!panel.isEmpty());
        const auto [bar, shot] = waitForBar(panel, isWarning);
        QVERIFY2(!bar.isEmpty(), "The space bar did not turn to the warning colour");
        QVERIFY(barIn(shot, isAccent).isEmpty());

        // The "manage" link, at the right end of the row above the bar, opens the site's page for managing the space
        // and a second later offers more: the offer is the cloud's, which a local account is told it needs.
        const QRect row(bar.left() + 130, bar.top() - 30, 252 - 130, 26);
        QRect link;
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x <= row.right(); ++x) {
                if (near(shot.pixelColor(x, y), QColor("#2453DE"), 60))
                    link |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(link.width() > 20, "The manage link was not found");
        const test::UsageEvents usage;
        test::clickAt(test::windowGeometry(panel).topLeft() + link.center());
        QCOMPARE(desktop.next(),
                 m_site.url("/cloud-act/manage_space?source=scenes_sync_panel&component=public_scenes_sync_panel"));
        QString notice;
        QVERIFY(test::waitFor([&] {
            notice = test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId()), "--name",
                                    "^Narvbox$"})
                         .section('\n', 0, 0);
            return !notice.isEmpty();
        }));
        test::xdotool({"windowactivate", "--sync", notice, "key", "Return"});
        // The link's own click alone: the card around it opens nothing more and offers nothing at once.
        QVERIFY(test::waitFor([&] { return !usage.events("cloud_syncbox_click").isEmpty(); }));
        QCOMPARE(usage.names().count("cloud_syncbox_click"), 1);
        QCOMPARE(usage.last("cloud_syncbox_click").value("button_name"), "manage_bt");
        QCOMPARE(desktop.opened().size(), 1);

        // With 4 KB left the drive counts as full, in the danger colour.
        m_journey->cloud.upload("notes.bin", test::noise(int(70 * kKB), 3));
        panel = test::showAssistantPanel(narvbox, page);
        QVERIFY(!panel.isEmpty());
        QVERIFY2(!waitForBar(panel, isDanger).first.isEmpty(), "The space bar did not turn to the danger colour");
        QVERIFY(narvbox.exits());
    }

    void theMaterialsPicturesComeOnceARunAndItsTextsComeWithoutThem()
    {
        m_site.serve("/frame.png", png(kFrameColour, {96, 96}));
        m_site.serve("/card.png", png(kBackgroundColour, {276, 150}));
        m_site.stall("/silent.png");
        writeMaterial(m_site.url("/frame.png"), m_site.url("/card.png"), kAdTextColour);
        const auto complete = [](const QImage& shot) {
            return pixelsNear(shot, kFrameColour) > 100 && pixelsNear(shot, kBackgroundColour) > 10000;
        };
        {
            test::NarvboxWindow narvbox;
            narvbox.setWindowTitle(kWindowTitle);
            QVERIFY(narvbox.waitUntilShown());
            test::RemotePage page("syncassistant/index.html");
            const QString panel = test::showAssistantPanel(narvbox, page);
            QVERIFY(!panel.isEmpty());
            QVERIFY2(complete(waitForPicture(panel, complete)), "The material's pictures did not show");
            QCOMPARE(m_site.requests("/frame.png").size(), 1);
            QCOMPARE(m_site.requests("/card.png").size(), 1);

            // A new material with the same pictures, which a change of the account brings: they come from the
            // panel's folder of pictures.
            writeMaterial(m_site.url("/frame.png"), m_site.url("/card.png"), kLaterAdTextColour);
            m_journey->cloud.setAccount({{"name", "Ada"}});
            const auto later = [&](const QImage& shot) {
                return complete(shot) && pixelsNear(shot, kLaterAdTextColour) > 40;
            };
            QVERIFY2(later(waitForPicture(panel, later)), "The later material did not show");
            QCOMPARE(m_site.requests("/frame.png").size(), 1);
            QCOMPARE(m_site.requests("/card.png").size(), 1);
            QVERIFY(!pictureFolder().isEmpty());
            QVERIFY(narvbox.exits());
        }
        // The folder goes with the panel's card, so the next run fetches the pictures again.
        QCOMPARE(pictureFolder(), QString());

        // A server that never answers the background: after the time-out the card shows its texts and the frame.
        writeMaterial(m_site.url("/frame.png"), m_site.url("/silent.png"), kAdTextColour);
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        const QString panel = test::showAssistantPanel(narvbox, page);
        QVERIFY(!panel.isEmpty());
        const auto texts = [](const QImage& shot) {
            return pixelsNear(shot, kAdTextColour) > 40 && pixelsNear(shot, kFrameColour) > 100;
        };
        const QImage shot = waitForPicture(panel, texts);
        QVERIFY2(texts(shot), "The card did not show its texts");
        QCOMPARE(pixelsNear(shot, kBackgroundColour), 0);
        QVERIFY(!m_site.requests("/silent.png").isEmpty());
        QCOMPARE(m_site.requests("/frame.png").size(), 2);
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(UserPanelJourneysTest)
#include "user_panel_journeys_test.moc"
