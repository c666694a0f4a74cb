#include "platform/os/desktop_entry.h"
#include "platform/os/paths.h"
#include "platform/ui/core_application.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {

/// Where a window of the program is on the screen.
QRect windowGeometry(const QString& window)
{
    QRect geometry;
    for (const QString& line : test::xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X="))
            geometry.moveLeft(value.toInt());
        else if (line.startsWith("Y="))
            geometry.moveTop(value.toInt());
        else if (line.startsWith("WIDTH="))
            geometry.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            geometry.setHeight(value.toInt());
    }
    return geometry;
}

/// The height on the screen of the middle of the row below the first separator of \a menu: the first action after
/// the account's card and its space. The line under the card, of the same grey, comes before it.
std::optional<int> rowAfterFirstSeparator(const QRect& menu)
{
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0, menu.x(), menu.y(), menu.width(), menu.height()).toImage();
    const QColor line(240, 240, 240);
    int lines = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int onLine = 0;
        for (int x = 20; x < picture.width() - 20; ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (std::abs(colour.red() - line.red()) + std::abs(colour.green() - line.green())
                    + std::abs(colour.blue() - line.blue())
                < 20)
                ++onLine;
        }
        if (onLine > (picture.width() - 40) * 9 / 10 && ++lines == 2)
            return menu.y() + y + 20;
        // One line is a pixel high.
        if (onLine > (picture.width() - 40) * 9 / 10)
            ++y;
    }
    return std::nullopt;
}

void click(const QPoint& point)
{
    test::xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

} // namespace

/// The header's user menu in the real program: it opens on the person's picture and acts on the account.
class UserMenuJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;

private slots:
    void initTestCase()
    {
        QVERIFY(KCoreApplication::setupTranslators({"narvbox"}));
        m_cloud.emplace();
    }

    void cleanup()
    {
        test::killProcesses("bin/narvbox ");
        test::killProcesses("QtWebEngineProcess");
    }

    void theMenuOpensOnThePictureAndSignsOut()
    {
        m_cloud->signIn();
        test::NarvboxWindow narvbox;
        QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join('\n')));

        const QString menu = narvbox.openUserMenu();
        QVERIFY(!menu.isEmpty());
        const QRect rows = windowGeometry(menu);
        QVERIFY(rows.width() > 100 && rows.height() > 200);
        // Below the picture, at the right of the window.
        QVERIFY(rows.top() >= narvbox.geometry().top() + 30);

        // The last row is "Logout", above three spacers of 4 pixels.
        click(QPoint(rows.left() + 40, rows.bottom() - 26));
        QVERIFY(test::waitFor([&] { return !m_cloud->proxy().isLogined(); }));
        // The header offers signing in, where the picture stood.
        QVERIFY(test::waitFor([&] { return !narvbox.avatar().has_value(); }));
        QVERIFY(narvbox.exits());
    }

    void aDesktopShortcutIsOfferedUntilItExists()
    {
        const QString shortcut = os::desktopEntryPath("Narvbox");
        QFile::remove(shortcut);
        m_cloud->signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        const QString menu = narvbox.openUserMenu();
        QVERIFY(!menu.isEmpty());
        const QRect rows = windowGeometry(menu);
        const std::optional<int> offer = rowAfterFirstSeparator(rows);
        QVERIFY(offer);
        click(QPoint(rows.left() + 80, *offer));
        QVERIFY(test::waitFor([&] { return QFile::exists(shortcut); }));
        QCOMPARE(test::desktopEntryCommand(shortcut).mid(1),
                 QStringList({"/tessary", "autologin", "/narvbox", "/from=desktop"}));

        // The next time the menu has no such row, and is shorter for it.
        test::xdotool({"mousemove", "--sync", "0", "0"});
        QTest::qWait(600);
        const QString again = narvbox.openUserMenu();
        QVERIFY(!again.isEmpty());
        QVERIFY(test::waitFor([&] { return windowGeometry(again).height() < rows.height(); }));
        QVERIFY(narvbox.exits());
    }

    void aCompanyAccountWrittenMeanwhileGetsTheCompanysMenu()
    {
        m_cloud->signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        const QString personal = narvbox.openUserMenu();
        QVERIFY(!personal.isEmpty());
        const int personalHeight = windowGeometry(personal).height();
        test::xdotool({"mousemove", "--sync", "0", "0"});
        QVERIFY(test::waitFor([&] { return narvbox.waitForOverlay().isEmpty(); }));

        test::writeFile(os::paths::configDir() + "/account.json",
                        R"({"companyId": 77, "companyName": "Acme", "companyAdmin": true})");
        QVERIFY(test::waitFor([&] { return m_cloud->proxy().loginInfo().companyAccount; }));
        // Neither the public account nor the suite's cloud services are a company's.
        const QString company = narvbox.openUserMenu();
        QVERIFY(!company.isEmpty());
        QVERIFY(test::waitFor([&] { return windowGeometry(company).height() < personalHeight; }));
        QVERIFY(narvbox.exits());
        QFile::remove(os::paths::configDir() + "/account.json");
    }
};

NARVBOX_X11_TEST(UserMenuJourneyTest)
#include "user_menu_journey_test.moc"
