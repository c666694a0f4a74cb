/*
 * Sets up the application object and the skins of widget tests, and governs what a missing icon
 * does. One handler decides that: it fails the test by default, and MissingIcons puts a collector
 * in its place for as long as it lives.
 */
#include "support/widgets/skin.h"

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
    auto* skin = new KSkin(QCoreApplication::instance());
    KLiteSkinInfo base = addOnBaseSkin();
    // The tests' application keeps the style that it installed.
    base.styleName.clear();
    skin->setDefaultBaseSkinInfo(base);
    // The base info must be set first, so that the switch finds it under its name.
    skin->switchSkin(base.name);
    return skin;
}

ThemeOverlay::ThemeOverlay(QByteArray classes)
    : m_formerSkin(KLiteSkin::current()->skinName())
{
    // The description has to be on disk before the switch to the skin named after its folder.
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
    // Brings the failing handler back and drops the one that points to this object.
    failOnMissingIcons();
}

} // namespace test
