/*
 * Stands in for a host program that supplies the skin, and checks when the resource loader calls
 * on it. The test object registers itself as the export object and logs each call in m_calls. The
 * slots share that log and the process-wide loader, so they depend on running in declaration
 * order, with the quitting one last.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"

class HostSkinTest final : public QObject, IKHostSkin
{
    Q_OBJECT

    void applyHostSkin(const QString& moduleName, const QString& subthemeDir) override
    {
        m_calls << "apply " + moduleName + ' ' + QDir(subthemeDir).dirName();
    }
    void releaseHostSkin(const QString& moduleName) override { m_calls << "release " + moduleName; }

    // With no translator installed, translate() gives back its source text, so a different text
    // shows that a translation is loaded.
    static bool isTranslated() { return QCoreApplication::translate("KxCommonLoadingWidget", "Loading") != "Loading"; }

    QStringList m_calls;

private slots:
    void theHostAppliesItsSkinInPlaceOfOurs()
    {
        NarvBoxResourceLoader::instance()->setExportObject(this);
        NarvBoxResourceLoader::instance()->init();
        // The second init() must add nothing: the log below still holds a single apply.
        NarvBoxResourceLoader::instance()->init();
        QCOMPARE(m_calls, {"apply narvbox subtheme"});
        QVERIFY(!PyraLiteUi::KDrawHelper::currentSkin());
        QVERIFY(isTranslated());
    }

    void iconsThatTheHostLacksComeFromOurIndex()
    {
        const QIcon icon = NarvBoxResourceLoader::loadIcon("narvbox_logo;;filetypeicon_pdf");
        // Without this folder in the resources, the icon cannot have come from there.
        QVERIFY(!QFile::exists(":/narvbox/icons_svg"));
        QCOMPARE(icon.availableSizes(), QList({px(20, 20), {0, 0}, px(32, 32)}));
        QCOMPARE(icon.pixmap(px(32), QIcon::Selected).toImage().pixelColor(px(8), px(8)), QColor("#e0323f"));

        QVERIFY(NarvBoxResourceLoader::loadIcon({}).isNull());
        const QIcon absent = NarvBoxResourceLoader::loadIcon("absent");
        QVERIFY(!absent.isNull());
        QVERIFY(absent.pixmap(16).isNull());
    }

    void theHostsOwnIconsComeFirst()
    {
        test::loadSkin();
        QCOMPARE(NarvBoxResourceLoader::loadIcon("narvbox_logo").pixmap(64).size(), QSize(64, 64));
    }

    void quittingReleasesSkinAndTranslation()
    {
        // The timer fires only once exec() runs the loop; a direct quit() before it would have no
        // effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        // Skips the apply logged by the first slot.
        QCOMPARE(m_calls.mid(1), {"release narvbox"});
        QVERIFY(!isTranslated());
    }
};

NARVBOX_TEST(HostSkinTest)
#include "host_skin_test.moc"
