/*
 * Checks that a module brings its own skin only when hostSkin is set, redraws once per skin change
 * and releases the skin as the application quits.
 */
#include "tests/sharedwindows/module.h"
#include "uikit/skin/resource_loader.h"

#include <QSignalSpy>
#include <QTimer>

class HostSkinTest : public QObject
{
    Q_OBJECT

private slots:
    void aModuleThatWantsToBringsItsOwnSkin()
    {
        const NarvBoxResourceLoader* loader = NarvBoxResourceLoader::instance();
        Module plain;
        plain.init();
        QVERIFY(!loader->exportObject());

        auto skinned = std::make_unique<Module>();
        skinned->hostSkin = true;
        skinned->init();
        skinned->show("a");
        QVERIFY(skinned->waitFor("shown a"));

        const QSignalSpy redraws(loader, &NarvBoxResourceLoader::skinChanged);
        skinned->notifySkinChanged();
        QCOMPARE(redraws.count(), 1);

        // A quit before the event loop runs would have no effect, so the zero timer delivers it
        // once exec() has started.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QCOMPARE(skinned->events, QStringList({"apply narvbox", "shown a", "release narvbox"}));
        skinned.reset();
        QVERIFY(!loader->exportObject());
    }
};

NARVBOX_TEST(HostSkinTest)
#include "host_skin_test.moc"
