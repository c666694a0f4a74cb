/*
 * Tests the avatar of the signed-in user and the manager that collects pictures of other people.
 * Small files of one colour serve as pictures, so reading a single pixel tells which file was
 * loaded and when: a test overwrites a file in another colour and checks whether the old or the
 * new one is shown. For the manager, a person has to be added as waiting before a push or a result
 * delivers a picture through sigUserAvatarArrive.
 */
#include "header_fixture.h"
#include "mainwindow/header/avatar.h"
#include "mainwindow/header/avatar_manager.h"

#include <QDir>
#include <QSignalSpy>

namespace {

/// A picture file of one colour.
QString writePicture(const QString& name, const QColor& color)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = test::homePath(name);
    // The folder of the name, such as "pictures", may not exist yet, and saving does not create
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
    return path;
}

UserThumbnailItem item(const QString& tag, const QString& userId, const QString& path)
{
    UserThumbnailItem thumbnail;
    thumbnail.tag = tag.toStdString();
    thumbnail.userId = userId.toStdString();
    thumbnail.localPath = path.toStdString();
    return thumbnail;
}

NotifyUserThumbnailArg push(std::vector<UserThumbnailItem> items)
{
    NotifyUserThumbnailArg arg;
    arg.items = std::move(items);
    return arg;
}

// Reads the pixel in the middle, (4, 4) for a picture of 8 by 8, away from the edges.
QColor colorOf(const QPixmap& picture)
{
    return picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
}

} // namespace

class HeaderAvatarTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

    // The path need not exist. It has to be known before an avatar is built, because the tests
    // expect the avatar to have looked for the picture right after construction.
    void signInWithPicture(const QString& path)
    {
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.avatarPath = path;
        m_cloud.signIn(login);
    }

private slots:
    void looksForAMissingPictureUntilItComes()
    {
        const QString path = test::homePath("pictures/late.png");
        signInWithPicture(path);
        NarvBoxAvatar avatar;
        QVERIFY(avatar.isLookingForPicture());
        // While the search goes on there is already something to draw.
        const QPixmap shownFirst = avatar.picture();
        QVERIFY(!shownFirst.isNull());

        writePicture("pictures/late.png", Qt::red);
        // The file is found by the avatar's own repeated look, so the wait allows for three of its
        // intervals.
        QVERIFY(test::waitFor([&] { return !avatar.isLookingForPicture(); }, 3 * NarvBoxAvatar::kRefreshIntervalMs));
        QCOMPARE(colorOf(avatar.picture()), QColor(Qt::red));
    }

    void givesUpAfterElevenLooks()
    {
        signInWithPicture(test::homePath("pictures/never.png"));
        NarvBoxAvatar avatar;
        // Counting from 0 up to and including kMaxRetries makes one look more than that constant,
        // and the search must still be on before each. The slot is called by hand, so no interval
        // has to pass.
        for (int tick = 0; tick <= NarvBoxAvatar::kMaxRetries; ++tick) {
            QVERIFY(avatar.isLookingForPicture());
            avatar.onRefreshUserAvatar();
        }
        QVERIFY(!avatar.isLookingForPicture());
    }

    void reloadsOnlyForAThumbnailChange()
    {
        signInWithPicture(writePicture("pictures/blue.png", Qt::blue));
        NarvBoxAvatar avatar;
        QCOMPARE(colorOf(avatar.picture()), QColor(Qt::blue));

        // Same path, new content: only a reload can tell the difference. "loginChange" has to keep
        // the blue picture, "thumbnailChange" has to read the green one.
        writePicture("pictures/blue.png", Qt::green);
        avatar.onEventNotify("loginChange");
        QCOMPARE(colorOf(avatar.picture()), QColor(Qt::blue));
        avatar.onEventNotify("thumbnailChange");
        QCOMPARE(colorOf(avatar.picture()), QColor(Qt::green));

        m_cloud.signOut();
        avatar.onUserInfoChanged();
        QVERIFY(colorOf(avatar.picture()) != QColor(Qt::green));
        QVERIFY(!avatar.isLookingForPicture());
    }

    void greyKeepsTheLightness()
    {
        QPixmap picture(2, 1);
        picture.fill(QColor(200, 100, 40, 128));
        const QColor grey =
            NarvBoxAvatar::greyed(picture).toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(0, 0);
        // Of the colour as it is stored, premultiplied or not.
        const QColor stored = picture.toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(0, 0);
        // The weights 11, 16 and 5 add up to 32, which the shift by 5 divides out again. For 200,
        // 100 and 40 that is 2200 + 1600 + 200 = 4000, and 4000 >> 5 = 125. The alpha value is
        // kept.
        const int expected = (stored.red() * 11 + stored.green() * 16 + stored.blue() * 5) >> 5;
        QCOMPARE(grey, QColor(expected, expected, expected, stored.alpha()));
    }

    void theManagerLoadsEachTagOnce()
    {
        NarvBoxUserAvatarMgr manager;
        QSignalSpy arrived(&manager, &NarvBoxUserAvatarMgr::sigUserAvatarArrive);
        const QString path = writePicture("pictures/ada.png", Qt::red);
        manager.addWaitingUser("ada");
        manager.addWaitingUser("ada");
        manager.onNotifyUserThumbnail(push({item("v1", "ada", path), item("v1", "bob", path)}));
        // Waiting twice for the same person still gives one arrival, and that arrival ends the
        // waiting, which is why "ada" is added again before each later push.
        QCOMPARE(arrived.size(), 1);
        QVERIFY(!manager.isWaiting("ada"));
        QCOMPARE(colorOf(arrived.first().at(1).value<QPixmap>()), QColor(Qt::red));
        // Only the first person of a push is taken.
        QVERIFY(manager.cachedAvatar("bob").isNull());

        // The same tag in other letters reuses the picture, though the file has changed.
        writePicture("pictures/ada.png", Qt::blue);
        manager.addWaitingUser("ada");
        manager.onNotifyUserThumbnail(push({item("V1", "ada", path)}));
        QCOMPARE(colorOf(arrived.last().at(1).value<QPixmap>()), QColor(Qt::red));
        // A new tag makes the manager read the file again, so the blue written above appears only
        // now.
        manager.addWaitingUser("ada");
        manager.onNotifyUserThumbnail(push({item("v2", "ada", path)}));
        QCOMPARE(colorOf(arrived.last().at(1).value<QPixmap>()), QColor(Qt::blue));

        // Nobody waits for this one.
        manager.onNotifyUserThumbnail(push({item("v1", "carl", path)}));
        // The three are the pushes for "ada" with v1, V1 and v2; the one for "carl" added none.
        QCOMPARE(arrived.size(), 3);
    }

    void aFolderGivesTheDefaultPicture()
    {
        NarvBoxUserAvatarMgr manager;
        QSignalSpy arrived(&manager, &NarvBoxUserAvatarMgr::sigUserAvatarArrive);
        const QString folder = test::homePath("pictures");
        QDir().mkpath(folder);
        const QImage standard = NarvBoxUserAvatarMgr::defaultAvatar().toImage();
        QVERIFY(!standard.isNull());
        // The second round repeats the same tag, so the default picture has to come again on that
        // path too. Images are compared because QPixmap has no comparison of its own.
        for (int time = 0; time < 2; ++time) {
            manager.addWaitingUser("dan");
            manager.onNotifyUserThumbnail(push({item("t", "dan", folder)}));
            QCOMPARE(arrived.last().at(1).value<QPixmap>().toImage(), standard);
        }

        GetUserThumbnailResult result;
        result.items = {item("a", "eve", writePicture("pictures/eve.png", Qt::red)), item("b", "fay", folder)};
        manager.addWaitingUser("eve");
        manager.addWaitingUser("fay");
        // A failed request delivers nothing and leaves both people waiting: the successful call
        // below reaches them without their being added again.
        manager.onGetUserThumbnail(false, {}, result);
        QCOMPARE(arrived.size(), 2);
        manager.onGetUserThumbnail(true, {}, result);
        // Two from "dan" and one each for "eve" and "fay". Unlike a push, a result has all of its
        // items here taken, not just the first.
        QCOMPARE(arrived.size(), 4);
        QCOMPARE(colorOf(manager.cachedAvatar("eve")), QColor(Qt::red));
    }
};

NARVBOX_TEST(HeaderAvatarTest)
#include "header_avatar_test.moc"
