/*
 * Runs small tables against functions that need no client and no window: they read colour and size
 * texts and build paths. Input that cannot be used raises no error but comes back as an invalid
 * colour, an empty path or 0, and the tables mark where that begins. The picture path also reaches
 * the disk, since its folder must exist after the call.
 */
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/user_info_menu.h"
#include "support/base/runner.h"

#include <QDir>

/// The free functions that the panels share, and the sizes and colours of the personal menu's space.
class PanelFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("opaque") << "rgba(10,20,30,1)" << QColor(10, 20, 30, 255);
        // 0.5 of 255 is 127.5 and is cut to 127, not rounded to 128; 0.3 below gives 76 in the
        // same way.
        QTest::newRow("alpha truncated") << "rgba(255,0,0,0.5)" << QColor(255, 0, 0, 127);
        QTest::newRow("without the wrapper") << "10,20,30,0.3" << QColor(10, 20, 30, 76);
        QTest::newRow("three parts") << "rgba(10,20,30)" << QColor();
        // A part above 255 makes the whole colour invalid instead of being clamped.
        QTest::newRow("out of range") << "rgba(300,0,0,1)" << QColor();
    }

    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(userpanel::colorFromRgbaText(text), colour);
    }

    void aPictureIsCachedOnlyUnderAPlainFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("picture") << "https://example.org/a/head.png"
                                 << "head.png";
        // The query is part of the file name, so a picture with another v= gets a file of its own.
        QTest::newRow("query stays") << "https://example.org/a/head.png?v=2"
                                     << "head.png?v=2";
        QTest::newRow("closing slash") << "https://example.org/a/"
                                       << "";
        QTest::newRow("dot dot") << "https://example.org/a/.."
                                 << "";
        QTest::newRow("dot") << "https://example.org/."
                             << "";
        // On Windows a backslash parts folders, so such a name could lead out of the cache folder.
        QTest::newRow("backslash") << "https://example.org/..\\..\\x"
                                   << "";
    }

    void aPictureIsCachedOnlyUnderAPlainFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        const QString path = userpanel::privilegeResourceFilePath(url);
        if (name.isEmpty()) {
            QVERIFY(path.isEmpty());
            return;
        }
        QCOMPARE(QFileInfo(path).fileName(), name);
        QCOMPARE(QFileInfo(path).dir().dirName(), "kprivilegeresource");
        QVERIFY(QFileInfo(path).dir().exists());
    }

    void addonFolders()
    {
        QVERIFY(userpanel::addonRelativePath(0).endsWith('/' + QCoreApplication::applicationName()));
        QVERIFY(userpanel::addonRelativePath(5, "anything").isEmpty());
        QVERIFY(!userpanel::addonDirPath(3, false).endsWith('/'));
    }

    void spaceSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("bytes");
        QTest::newRow("MB") << "300MB" << quint64(314572800);
        QTest::newRow("blank before the unit") << "50 MB" << quint64(52428800);
        QTest::newRow("KB") << "1024KB" << quint64(1048576);
        // 2 * 1024 * 1024 * 1024 is one more than a 32-bit int can hold, hence the quint64 column.
        QTest::newRow("GB") << "2GB" << quint64(2147483648);
        QTest::newRow("lower case") << "2gb" << quint64(0);
        QTest::newRow("decimal") << "1.5GB" << quint64(0);
        // A blank is accepted between number and unit but not before the number.
        QTest::newRow("leading blank") << " 2GB" << quint64(0);
        QTest::newRow("empty") << "" << quint64(0);
    }

    void spaceSizes()
    {
        QFETCH(QString, text);
        QFETCH(quint64, bytes);
        QCOMPARE(NarvBoxUserInfoMenu::parseSpaceSize(text), bytes);
    }
};

NARVBOX_TEST(PanelFunctionsTest)
#include "panel_functions_test.moc"
