/*
 * Takes pictures of the user area and the avatar in their signed-out, signed-in and still-waiting
 * states. userArea drives one shared fixture through these states in turn, so each shot depends on
 * the sign-in or sign-out made just before it. atScaleTwo asks for the same shots at double scale.
 */
#include "header_fixture.h"
#include "header_pictures.h"
#include "mainwindow/header/avatar.h"
#include "mainwindow/header/user_info_widget.h"

#include <QHBoxLayout>
#include <QRadialGradient>

namespace {

/// A portrait of sorts: a face on a coloured ground.
QString writePortrait()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(QColor("#f4b860"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#7a4de8"));
    // Reaches from y 62 to 122 in an image 96 high, so the lower part is cut off and the rest
    // reads as shoulders.
    painter.drawEllipse(QRect(14, 62, 68, 60));
    painter.setBrush(QColor("#f7d7b5"));
    painter.drawEllipse(QRect(28, 16, 40, 44));
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString path = test::homePath("portrait.png");
    image.save(path);
    return path;
}

/// The user area where the header bar puts it: at the right of a white strip.
class HeaderStrip : public QWidget
{
public:
    HeaderStrip()
        : area(new NarvBoxUserInfoWidget(this))
    {
        setAutoFillBackground(true);
        setFixedSize(px(240, 52));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(px(24, 0, 20, 0));
        layout->addStretch();
        layout->addWidget(area);
    }

    NarvBoxUserInfoWidget* const area;
};

} // namespace

class HeaderShots : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

private slots:
    void userArea()
    {
        m_cloud.signOut();
        HeaderStrip signedOut;
        signedOut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&signedOut));
        test::scaledShot(signedOut.grab(), "header-user-area-signed-out");

        HeaderStrip signedIn;
        signedIn.show();
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        // Set before signIn, which hands the whole login over.
        login.avatarPath = writePortrait();
        m_cloud.signIn(login);
        // The face changes only once the sign-in has been reported, so a shot taken at once could
        // still show the button.
        QVERIFY(test::waitFor([&] { return signedIn.area->loginWidget()->isVisible(); }));
        test::scaledShot(signedIn.grab(), "header-user-area-signed-in");

        NarvBoxAvatar avatar;
        avatar.setAutoFillBackground(true);
        test::scaledShot(avatar.grab(), "header-avatar");

        login.avatarPath = test::homePath("not-yet.png");
        m_cloud.signIn(login);
        NarvBoxAvatar waiting;
        waiting.setAutoFillBackground(true);
        // Nothing here writes not-yet.png, so the avatar must still be looking; this makes sure
        // the shot shows the default and not the earlier portrait.
        QVERIFY(waiting.isLookingForPicture());
        test::scaledShot(waiting.grab(), "header-avatar-default");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("header_shots")); }
};

NARVBOX_TEST(HeaderShots)
#include "header_shots.moc"
