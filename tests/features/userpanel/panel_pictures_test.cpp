/*
 * Loads pictures into UserPanelThemeWidget from a local web server and checks what the header
 * holds and what lies in the cache file. The replies are set up once and the server counts
 * requests over the whole run, so the count of 1 for /head.jpg holds only while no other test asks
 * for that path. The rows without a picture work by time: the picture time-out is set to 500 ms,
 * and each row waits 800 ms after its request has arrived before it looks.
 */
#include "core/settings/user_panels.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/user_panel_theme_widget.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/web/web_server.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

QByteArray jpegPicture()
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

const QByteArray kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";

} // namespace

/// Remote pictures of the user menus, from a server in the test: kept once they arrive whole, never when they do not.
class PanelPicturesTest : public QObject
{
    Q_OBJECT

    test::WebServer m_server;

private slots:
    void initTestCase()
    {
        narvbox::settings::panelPictureTimeout.set(500);
        m_server.serve("/head.jpg", jpegPicture());
        m_server.serve("/head.svg", kSvg);
        m_server.serve("/text.png", "this is no picture");
        m_server.serve("/missing.png", "gone", 404);
        m_server.stall("/silent.png");
    }

    void aPictureArrivesOnceAndIsKept()
    {
        UserPanelThemeWidget header;
        header.loadPicture(m_server.url("/head.jpg"));
        QVERIFY(test::waitFor([&] { return header.hasPicture(); }));
        const QString cached = userpanel::privilegeResourceFilePath(m_server.url("/head.jpg"));
        // The file is read with PNG as the format although the server sent a JPEG; the size of 4
        // by 4 shows that it decodes to the served picture.
        QVERIFY(QImage(cached, "PNG").size() == QSize(4, 4));

        // Another menu takes it from the cache.
        UserPanelThemeWidget again;
        again.loadPicture(m_server.url("/head.jpg"));
        // Checked without waiting: a cached picture has to be there when loadPicture returns.
        QVERIFY(again.hasPicture());
        QCOMPARE(m_server.requests("/head.jpg").size(), 1);

        again.clearPicture();
        QVERIFY(!again.hasPicture());
    }

    void anSvgIsKeptAsItCame()
    {
        UserPanelThemeWidget header;
        header.loadPicture(m_server.url("/head.svg"));
        QVERIFY(test::waitFor([&] { return header.hasPicture(); }));
        // Compared byte for byte, so an SVG that was rendered or written anew would not pass.
        QCOMPARE(test::readFile(userpanel::privilegeResourceFilePath(m_server.url("/head.svg"))), kSvg);
    }

    void whatIsNoPictureLeavesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a body that is no picture") << "/text.png";
        QTest::newRow("an error") << "/missing.png";
        QTest::newRow("a server that never answers") << "/silent.png";
    }

    void whatIsNoPictureLeavesNothing()
    {
        QFETCH(QString, path);
        UserPanelThemeWidget header;
        header.loadPicture(m_server.url(path));
        // Without this wait a request that was never sent would pass for a picture that was
        // refused.
        QVERIFY(test::waitFor([&] { return !m_server.requests(path).isEmpty(); }));
        // Beyond the time-out.
        QTest::qWait(800);
        QVERIFY(!header.hasPicture());
        QVERIFY(!QFile::exists(userpanel::privilegeResourceFilePath(m_server.url(path))));
    }
};

NARVBOX_TEST(PanelPicturesTest)
#include "panel_pictures_test.moc"
