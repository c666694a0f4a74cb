/*
 * Runs the header's user area and the recent-file guide under a configuration written to disk, and
 * checks what that configuration switches on. initTestCase writes the settings and only then
 * starts the fixture, and both tests rest on that order. One test signs in under a short and a
 * long name and inspects the label and its row; the other lists which guide tiles can be clicked.
 */
#include "features/userpanel/member_icon_label.h"
#include "header_fixture.h"
#include "mainwindow/dialogs/roaming_guide.h"
#include "mainwindow/header/avatar.h"
#include "mainwindow/header/user_info_widget.h"
#include "platform/os/paths.h"

#include <QHBoxLayout>
#include <QLabel>

/// What the product configuration turns on: the name beside the picture, and sites for the guide's tiles.
class HeaderConfiguredTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::HeaderFixture> m_cloud;

    void signInAs(const QString& name)
    {
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.userName = name;
        m_cloud->signIn(login);
    }

private slots:
    void initTestCase()
    {
        // Read at its first use, which is still to come.
        test::writeFile(os::paths::configDir() + "/defaults.ini",
                        "[Support]\nNarvBoxHeaderBarCompanyIconAndUserName=true\n"
                        "[Domains]\ndrive=http://localhost/drive\nhome=http://localhost/home\n");
        // Built here and not as a plain member, since a member would start the core in the test
        // object's constructor, before the settings file exists.
        m_cloud = std::make_unique<test::HeaderFixture>();
    }

    void theNameStandsBeforeThePictureAndIsCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << "Ada Byron" << true;
        QTest::newRow("longer than fourteen capitals") << "Augusta Ada King, Countess of Lovelace" << false;
    }

    void theNameStandsBeforeThePictureAndIsCut()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        signInAs(name);
        NarvBoxUserInfoWidget area;
        NarvBoxLoginWidget* face = area.loginWidget();
        QVERIFY(face->showsName());
        area.onUserVipInfoUpdate();
        const QString shown = face->nameLabel()->text();
        // Must agree in both directions: a short name that was cut fails just as a long one left
        // whole does.
        QCOMPARE(shown == name, whole);
        if (!whole) {
            QVERIFY(shown.endsWith(QChar(0x2026)));
            // The limit is a width, not a count of characters: narrow letters may let more than
            // fourteen through, as long as they take no more room than fourteen capital A in the
            // label's own font.
            QVERIFY(QFontMetrics(face->nameLabel()->font()).horizontalAdvance(shown)
                    <= QFontMetrics(face->nameLabel()->font()).horizontalAdvance(QString(14, 'A')));
        }
        auto* row = qobject_cast<QHBoxLayout*>(face->layout());
        // The company's icon, then the name, then the picture; no membership badge.
        QCOMPARE(row->indexOf(face->companyIcon()), 0);
        QCOMPARE(row->indexOf(face->nameLabel()), 1);
        QCOMPARE(row->indexOf(face->avatar()), 2);
        // indexOf gives -1 for a widget the layout does not hold.
        QCOMPARE(row->indexOf(face->superBadge()), -1);
    }

    void tilesOfConfiguredSitesAreOffered()
    {
        NarvBoxRecentFileGuideDialog guide(m_cloud->mainWindow);
        QStringList clickable;
        for (const KPlatformWidget* tile : guide.card()->findChildren<KPlatformWidget*>())
            clickable << QString::number(tile->id()) + (tile->isClickable() ? " yes" : " no");
        QCOMPARE(clickable, QStringList({"1 yes", "2 yes", "3 no", "4 no"}));
    }
};

NARVBOX_TEST(HeaderConfiguredTest)
#include "header_configured_test.moc"
