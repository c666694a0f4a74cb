/*
 * Follows the skin's lookups from before set-up to after it, when no host supplies a skin. The
 * first slot sets up process-wide singletons, so its early checks hold only while nothing has
 * initialised them. The second writes a setting and reads it back through the icon theme manager.
 */
#include "platform/runtime/registry.h"
#include "platform/ui/core_application.h"
#include "platform/ui/palette.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/skin/resource_loader.h"

#include <QSignalSpy>

using namespace PyraLiteUi::KDrawHelper;

class OwnSkinTest : public QObject
{
    Q_OBJECT

private slots:
    void lookupsGiveTheirFallbacksUntilTheSkinIsSetUp()
    {
        NarvBoxSkin* skin = NarvBoxSkin::instance();
        // Before set-up the caller's fallback, red, comes back; after it the same key gives the
        // palette's colour.
        QCOMPARE(getColorFromTheme("FileDialog", "text", Qt::red), QColor(Qt::red));
        QVERIFY(loadThemeIcon("narvbox_logo", this).isNull());
        QVERIFY(!KCoreApplication::getThreadTiming());
        QCOMPARE(getLoginUserId(), QString());

        const QStyle* hostStyle = QApplication::style();
        // Attached ahead of both init calls, so the count of one covers them together.
        const QSignalSpy changed(skin, &KLiteSkin::inner_skinChanged);
        NarvBoxResourceLoader::instance()->init();
        skin->initSkin();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(QApplication::style(), hostStyle);
        QCOMPARE(getColorFromTheme("FileDialog", "text"), zoreroz::paletteColor("text"));
        QCOMPARE(NarvBoxResourceLoader::loadIcon("narvbox_logo").name(), "narvbox_logo");

        setCurrentSkin(test::loadSkin());
        QCOMPARE(currentSkin(), skin);
    }

    void theIconThemeComesFromTheSuitesSettings()
    {
        const NarvBoxIconThemeMgr manager;
        QCOMPARE(manager.iconThemePath(), QString());
        // Written after the manager exists and has already answered with an empty path, so the
        // next call passes only if neither was cached.
        qzr::RegistryKey("Corvell", "Office").setValue("6.0/plugins/kicontheme/IconThemePath", "/themes/flat");
        QCOMPARE(manager.iconThemePath(), "/themes/flat");
    }
};

NARVBOX_TEST(OwnSkinTest)
#include "own_skin_test.moc"
