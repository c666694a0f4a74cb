#include "support/widgets/skin.h"

#include "platform/os/paths.h"
#include "platform/ui/core_application.h"
#include "platform/ui/skin/skin.h"
#include "support/base/files.h"

#include <QTest>

namespace test {
namespace {

void failOnMissingIcons()
{
    IKResourceLoader::setMissingIconHandler([](const QString& name) {
        QTest::qFail(qPrintable("skin/icons.txt has no icon \"" + name + '"'), __FILE__, __LINE__);
    });
}

} // namespace

std::unique_ptr<QCoreApplication> createWidgetsApplication(int& argc, char** argv)
{
    auto application = std::make_unique<KCoreApplication>(argc, argv, "narvbox", "Zedaze", "6.0");
    KCoreApplication::setupTranslators({"narvbox"});
    failOnMissingIcons();
    return application;
}

KSkin* loadSkin()
{
    const QString name = "2019zezudev";
    const QString folder = os::paths::moduleDir() + "/res/" + name;
    auto* skin = new KSkin(QCoreApplication::instance());
    skin->setDefaultBaseSkinInfo({.name = name,
                                  .folder = folder,
                                  .descriptionFile = folder + "/narvbox.kuip",
                                  .resourcePack = "narvbox_res.rcc"});
    skin->switchSkin(name);
    return skin;
}

ThemeOverlay::ThemeOverlay(QByteArray classes)
    : m_formerSkin(KLiteSkin::current()->skinName())
{
    writeFile("skins/overlay/narvbox.kuip", classes.replace('\'', '"'));
    KLiteSkin::current()->addSearchPath(homePath("skins"));
    KLiteSkin::current()->switchSkin("overlay", true);
}

ThemeOverlay::~ThemeOverlay()
{
    KLiteSkin::current()->switchSkin(m_formerSkin);
}

MissingIcons::MissingIcons()
{
    IKResourceLoader::setMissingIconHandler([this](const QString& name) { names.append(name); });
}

MissingIcons::~MissingIcons()
{
    failOnMissingIcons();
}

} // namespace test
