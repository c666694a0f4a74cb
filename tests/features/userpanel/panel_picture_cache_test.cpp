#include "core/settings/user_panels.h"
#include "features/userpanel/panel_picture_cache.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/web/web_server.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

QByteArray pngPicture()
{
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

/// The personal panel's picture cache: what is cached costs no request, and only pictures that arrive are kept.
class PanelPictureCacheTest : public QObject
{
    Q_OBJECT

    test::WebServer m_server;

    /// Loads \a addresses and returns what the callback received, and how often it ran.
    std::pair<userpanel::PictureFiles, int> load(const QStringList& addresses)
    {
        QObject owner;
        userpanel::PictureFiles received;
        int calls = 0;
        userpanel::loadPanelPictures(&owner, addresses, [&](const userpanel::PictureFiles& files) {
            received = files;
            ++calls;
        });
        std::ignore = test::waitFor([&] { return calls > 0; }, 3000);
        QTest::qWait(50);
        return {received, calls};
    }

private slots:
    void initTestCase()
    {
        narvbox::settings::panelPictureTimeout.set(500);
        m_server.serve("/frame.png", pngPicture());
        m_server.serve("/icon.png", pngPicture());
        m_server.serve("/text.png", "no picture");
        m_server.stall("/silent.png");
    }

    void cleanup() { userpanel::clearPanelPictureCache(); }

    void missingPicturesArriveOnceAndAreUsedAgain()
    {
        const auto [first, calls] = load({m_server.url("/frame.png")});
        QCOMPARE(calls, 1);
        QVERIFY(QImage(first.value(m_server.url("/frame.png"))).size() == QSize(3, 3));

        // Cached and missing together: one answer, after the download, with both.
        const auto [both, bothCalls] = load({m_server.url("/frame.png"), m_server.url("/icon.png")});
        QCOMPARE(bothCalls, 1);
        QCOMPARE(both.size(), 2);
        QCOMPARE(m_server.requests("/frame.png").size(), 1);

        // All cached: the answer comes before loadPanelPictures returns.
        bool answered = false;
        QObject owner;
        userpanel::loadPanelPictures(&owner, {m_server.url("/frame.png")},
                                     [&](const userpanel::PictureFiles&) { answered = true; });
        QVERIFY(answered);
    }

    void whatDoesNotArriveWholeIsLeftOut()
    {
        const QStringList addresses{m_server.url("/icon.png") + ';' + m_server.url("/text.png"),
                                    m_server.url("/silent.png"), m_server.url("/folder/")};
        KHttpIconDownloader downloader;
        userpanel::PictureFiles received;
        bool done = false;
        downloader.start(addresses, userpanel::panelPictureCacheDir(), [&](const userpanel::PictureFiles& files) {
            received = files;
            done = true;
        });
        QVERIFY(test::waitFor([&] { return done; }, 5000));
        // The entry with two addresses gave two downloads, of which one is a picture.
        QCOMPARE(received.keys(), QStringList{m_server.url("/icon.png")});
        QCOMPARE(QDir(userpanel::panelPictureCacheDir()).entryList(QDir::Files), QStringList{"icon.png"});
    }
};

NARVBOX_TEST(PanelPictureCacheTest)
#include "panel_picture_cache_test.moc"
