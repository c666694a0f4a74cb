/*
 * Measures two costs of the user menu: the time from a hover to the visible menu, and how often
 * the person's picture is scaled while it is painted. The first runs a whole header against a
 * signed-in fixture; the second needs only the icon widget and its own counter.
 */
#include "features/userpanel/circle_icon_widget.h"
#include "features/userpanel/ent_user_info_menu.h"
#include "header_fixture.h"
#include "mainwindow/header/user_info_widget.h"
#include "mainwindow/header_bar.h"

#include <QCursor>
#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr int kRounds = 30;

} // namespace

/// The user menu comes within a moment of the pointer resting on the user area, and the person's picture is scaled
/// once for each size, not at each paint.
class HeaderUserMenuBench : public QObject
{
    Q_OBJECT

private slots:
    void theMenuFollowsTheHoverAtOnce()
    {
        // Declared before the header, so it is destroyed after it.
        test::HeaderFixture cloud;
        NarvBoxHeaderBar header(nullptr);
        header.resize(900, header.height());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // The user area follows the reports of the sign-in.
        cloud.signIn();
        QVERIFY(test::waitFor([&] { return header.userArea()->loginWidget()->isVisible(); }));
        QWidget* face = header.userArea()->loginWidget();
        NarvBoxEntUserInfoMenu* menu = header.userMenu();

        QList<double> delays;
        for (int round = 0; round < kRounds; ++round) {
            // The signal alone does not move the pointer, and the menu stays open only while the
            // pointer rests on the area or the menu.
            QCursor::setPos(face->mapToGlobal(face->rect().center()));
            QElapsedTimer clock;
            clock.start();
            emit header.userArea()->avatarHovered();
            QVERIFY(test::waitFor([&] { return menu->isVisible(); }, 2000));
            delays << clock.nsecsElapsed() / 1e6;
            // Hidden again so that the next round times a fresh opening and not a menu already
            // there.
            menu->hide();
        }
        std::sort(delays.begin(), delays.end());
        // With 30 sorted delays this is index 15, the upper of the two middle ones.
        test::reportFigure("the user menu after a hover, median", delays[kRounds / 2], "ms", 100);
        test::reportFigure("the user menu after a hover, slowest", delays.last(), "ms");
    }

    void thePictureIsScaledOncePerSize()
    {
        NarvBoxCircleIconWidget avatar;
        avatar.resize(40, 40);
        QPixmap picture(200, 200);
        picture.fill(Qt::blue);
        avatar.setAvatar(picture);
        for (int paint = 0; paint < 100; ++paint)
            avatar.grab();
        avatar.resize(60, 60);
        for (int paint = 0; paint < 100; ++paint)
            avatar.grab();
        test::reportFigure("scalings of the picture over 200 paints at two sizes", avatar.scaleCount(), "", 2);
        // A hundred paints at 40 by 40 cost one scaling and a hundred at 60 by 60 one more;
        // scaling at each paint would give 200.
        QCOMPARE(avatar.scaleCount(), 2);
    }
};

NARVBOX_TEST(HeaderUserMenuBench)
#include "header_user_menu_bench.moc"
