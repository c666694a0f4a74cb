#include "platform/os/desktop_entry.h"
#include "platform/os/paths.h"
#include "platform/ui/core_application.h"
#include "platform/ui/palette.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/shots.h"
#include "support/census/census.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/user_menus.h"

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

// The row above the desktop shortcut's offer, beside those that the census opens too.
constexpr test::MenuRow kShortcutOffer{"Add desktop shortcuts", 166, 0};

/// Whether a picture shows a menu as it is drawn: mostly its light ground, with the dark words of its rows.
bool showsRows(const QImage& picture)
{
    int light = 0;
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int level = std::min({pixel.red(), pixel.green(), pixel.blue()});
            light += level > 230;
            dark += std::max({pixel.red(), pixel.green(), pixel.blue()}) < 110;
        }
    }
    return light > picture.width() * picture.height() / 2 && dark > 100;
}

/// Whether the picture holds much of \a colour, as a toast's ground, and text of another colour over it.
bool showsTextOn(const QImage& picture, const QColor& colour)
{
    int ground = 0;
    int other = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                                 + std::abs(pixel.blue() - colour.blue());
            if (distance < 24)
                ++ground;
            else if (distance > 200)
                ++other;
        }
    }
    const int all = picture.width() * picture.height();
    return all > 0 && ground > all / 2 && other > 20;
}

/// The windows of the program in sight over its main window, such as its menus and toasts.
QStringList overlaysOf(test::NarvboxWindow& narvbox)
{
    QStringList shown = test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())})
                            .split('\n', Qt::SkipEmptyParts);
    shown.removeAll(narvbox.id());
    return shown;
}

} // namespace

/// The header's user menu in the real program: it opens on the person's picture and acts on the account.
class UserMenuJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase()
    {
        QVERIFY(KCoreApplication::setupTranslators({"narvbox"}));
        m_journey.emplace(test::Journey::Start::SignedOut);
    }

    void cleanup() { m_journey->endPrograms(); }

    void theMenuOpensOnThePictureAndSignsOut()
    {
        m_journey->cloud.signIn();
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
        QVERIFY(test::waitFor([&] { return !m_journey->cloud.proxy().isLogined(); }));
        // The header offers signing in, where the picture stood.
        QVERIFY(test::waitFor([&] { return !narvbox.avatar().has_value(); }));
        QVERIFY(narvbox.exits());
    }

    void aDesktopShortcutIsOfferedUntilItExists()
    {
        const QString shortcut = os::desktopEntryPath("Narvbox");
        QFile::remove(shortcut);
        m_journey->cloud.signIn();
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

    // Each of these asks for something that only an online account has: the menu goes, and one notice of one look,
    // named for what was asked, says that this installation does not offer it, whichever program shows it.
    void whatIsNotOfferedHereSaysSoInOneNotice()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QImage firstBody;
        for (const test::MenuRow& row : {test::kMembershipRow, test::kManageSpaceRow, test::kPublicAccountRow,
                                         test::kCloudServicesRow, test::kSwitchAccountRow}) {
            const QString name = row.name;
            test::xdotool({"mousemove", "--sync", "0", "0"});
            QVERIFY(test::waitFor([&] { return overlaysOf(narvbox).isEmpty(); }));
            const QString menu = narvbox.openUserMenu();
            QVERIFY2(!menu.isEmpty(), qPrintable(name));
            click(row.on(windowGeometry(menu)));
            const QString notice = test::theWindowNamed(name);
            QVERIFY2(!notice.isEmpty(), qPrintable(name + " told nothing"));
            QVERIFY2(!test::census::inSight(menu), qPrintable(name + " left the menu up behind its notice"));
            QStringList faults = test::census::headFaults(notice, test::census::Head::WindowManager);
            faults += test::census::nothingToSee(notice, 0);
            faults += test::census::placementFaults(notice);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            if (!qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
                test::shot(test::screenPicture(notice, 30), "not-offered-" + name);
            // The same words, the same sign and the same button: the bodies are alike to the pixel.
            const QImage body = test::screenPicture(notice).toImage();
            if (firstBody.isNull())
                firstBody = body;
            QVERIFY2(body == firstBody, qPrintable(name + "'s notice differs from the first"));
            test::pressIn(notice, {"Return"});
            QVERIFY2(test::waitFor([&] { return !test::census::inSight(notice); }), qPrintable(name));
        }
        QVERIFY(narvbox.exits());
    }

    // The shortcut is written and a toast that can be read says so, without a compositor as well.
    void theDesktopShortcutIsConfirmedInSight()
    {
        QFile::remove(os::desktopEntryPath("Narvbox"));
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        const QString menu = narvbox.openUserMenu();
        QVERIFY(!menu.isEmpty());
        const QStringList before = overlaysOf(narvbox);
        click(kShortcutOffer.on(windowGeometry(menu)));
        QString toast;
        QVERIFY(test::waitFor(
            [&] {
                for (const QString& shown : overlaysOf(narvbox)) {
                    if (!before.contains(shown))
                        toast = shown;
                }
                return !toast.isEmpty();
            },
            5000));
        QVERIFY(QFile::exists(os::desktopEntryPath("Narvbox")));
        // Over the middle of the main window, the palette's text colour with words in the accent's.
        QVERIFY(narvbox.geometry().contains(windowGeometry(toast).center()));
        QImage picture;
        QVERIFY2(test::waitFor(
                     [&] {
                         picture = test::screenPicture(toast, -4).toImage();
                         return showsTextOn(picture, zoreroz::paletteColor("text"));
                     },
                     1500),
                 "The toast is not painted");
        if (!qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
            test::shot(QPixmap::fromImage(picture), "shortcut-toast");
        QVERIFY(narvbox.exits());
    }

    // A click on the picture, where a hover has opened the menu already, keeps to that menu, painted, which goes when
    // the pointer leaves.
    void aClickOnThePictureShowsTheMenuPainted()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        std::optional<QPoint> avatar;
        QVERIFY(test::waitFor([&] { return (avatar = narvbox.avatar()).has_value(); }));
        for (int round = 0; round < 3; ++round) {
            test::xdotool({"mousemove", "--sync", "0", "0"});
            QVERIFY2(test::waitFor([&] { return overlaysOf(narvbox).isEmpty(); }),
                     qPrintable(QString("A menu stays after round %1").arg(round)));
            click(*avatar);
            const QString menu = narvbox.waitForOverlay();
            QVERIFY(!menu.isEmpty());
            QTest::qWait(500);
            // The menu alone, with no second one of its own.
            QCOMPARE(overlaysOf(narvbox), QStringList{menu});
            const QStringList faults = test::census::nothingToSee(menu, 0);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            QVERIFY2(showsRows(test::screenPicture(menu).toImage()), "The menu is not painted");
        }
        QVERIFY(narvbox.exits());
    }

    void aCompanyAccountWrittenMeanwhileGetsTheCompanysMenu()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        const QString personal = narvbox.openUserMenu();
        QVERIFY(!personal.isEmpty());
        const int personalHeight = windowGeometry(personal).height();
        test::xdotool({"mousemove", "--sync", "0", "0"});
        QVERIFY(test::waitFor([&] { return narvbox.waitForOverlay().isEmpty(); }));

        test::writeFile(os::paths::configDir() + "/account.json",
                        R"({"companyId": 77, "companyName": "Acme", "companyAdmin": true})");
        QVERIFY(test::waitFor([&] { return m_journey->cloud.proxy().loginInfo().companyAccount; }));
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
