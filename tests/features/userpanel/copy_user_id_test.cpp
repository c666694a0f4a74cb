#include "features/userpanel/user_info_action_widget.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "support/base/display.h"
#include "support/base/scaled_shots.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

/// Whether the picture holds much of a dark ground, as the note's, and light words over it.
bool showsLightWordsOnDark(const QImage& picture)
{
    int dark = 0;
    int light = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            dark += std::max({pixel.red(), pixel.green(), pixel.blue()}) < 70;
            light += std::min({pixel.red(), pixel.green(), pixel.blue()}) > 170;
        }
    }
    return dark > picture.width() * picture.height() / 2 && light > 20;
}

} // namespace

/// The user id copied from the classic card of the personal menu, on a real screen with real input. Once the
/// card-background look is switched on, a dark note confirms it in a window of its own: at the top centre of the
/// card, 120 pixels down, at either scale, and only for a moment.
class CopyUserIdTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;

private slots:
    void initTestCase() { NarvBoxSkin::instance()->initSkin(); }

    void cleanup() { qzr::configs::overrideValue("Support/TamselEnableCardBackground", {}); }

    void theNoteStandsBelowTheTopOfTheCard()
    {
        QVERIFY(test::shootAtScaleTwo("copy_user_id_test"));
        m_cloud.signIn();
        qzr::configs::overrideValue("Support/TamselEnableCardBackground", false);
        NarvBoxUserInfoMenu menu;
        menu.init();
        qzr::configs::overrideValue("Support/TamselEnableCardBackground", true);
        menu.popup(QPoint(px(300), px(120)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const NarvBoxUserInfoActionWidget* card = menu.userCard();
        const KLiteClickableLabel* id = card->idLabel();
        QVERIFY(id && id->isVisible());

        // Where the X server has the menu, and the card at its place in it.
        const QRect shownCard(
            test::drawnGeometry(QString::number(menu.winId())).topLeft() + card->mapTo(&menu, QPoint()), card->size());
        const QPoint onId = id->mapToGlobal(id->rect().center());
        test::xdotool({"mousemove", "--sync", QString::number(onId.x()), QString::number(onId.y()), "click", "1"});
        const QString text = QCoreApplication::translate("NarvBoxUserInfoActionWidget", "copy user id success");
        const QString note = test::theWindowNamed(text, 5000);
        QVERIFY2(!note.isEmpty(), "No window of the note came");
        QCOMPARE(QGuiApplication::clipboard()->text(), test::ScriptedService::signedInUser().userId);
        // Copying keeps the menu open, and the note stands over it.
        QVERIFY(menu.isVisible());
        const QRect placed = test::drawnGeometry(note);
        QCOMPARE(placed.top(), shownCard.top() + px(120));
        QVERIFY2(std::abs(placed.center().x() - shownCard.center().x()) <= 1,
                 qPrintable(QString("The note's middle is at %1, the card's at %2")
                                .arg(placed.center().x())
                                .arg(shownCard.center().x())));

        QImage picture;
        QVERIFY2(
            test::waitFor([&] { return showsLightWordsOnDark(picture = test::screenPicture(note, -px(20)).toImage()); },
                          1000),
            "The note is not painted");
        if (!qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
            test::scaledShot(test::screenPicture(&menu, px(8)), "copied-user-id");
        QVERIFY(test::waitFor([&] { return test::windowsNamed(text).isEmpty(); }, 3000));
        QVERIFY(menu.isVisible());
    }
};

NARVBOX_X11_TEST(CopyUserIdTest)
#include "copy_user_id_test.moc"
