/*
 * Sets up the add-on's single skin object and makes it the current one for drawing, and reads the
 * chosen icon theme's folder from the settings.
 */
#include "uikit/skin/narvbox_skin.h"

#include "core/helpers/application_name.h"
#include "core/helpers/module_paths.h"
#include "core/settings/skin.h"
#include "platform/runtime/runtime.h"
#include "uikit/draw/draw_helper.h"

using narvbox::NarvBoxHelper::skinFilePath;

NarvBoxSkin::NarvBoxSkin()
{
    addSearchPath(skinFilePath("res"));
}

NarvBoxSkin* NarvBoxSkin::instance()
{
    // Created on the first call and owned by this function, so callers must not delete it.
    static NarvBoxSkin skin;
    return &skin;
}

void NarvBoxSkin::initSkin()
{
    // Set on every call, unlike the steps below, which run only the first time.
    setProperty(keepStyleProperty, true);
    if (std::exchange(m_initialised, true))
        return;

    setDefaultBaseSkinInfo(addOnBaseSkin());
    // Designated initialisers must follow the order in which the struct declares its fields.
    setOfficeInfo({
        .applicationName = CloudModuleHlp::currentAppName(),
        .addonName = "narvbox",
        .organization = qzr::organization(),
        .productVersion = qzr::productVersion(),
        .productName = qzr::productName(),
        .localDataFolder = qzr::dirs::localCorvellHome(),
        .officeFolder = qzr::dirs::officeHome(),
        .resourcesFolder = qzr::dirs::resources(),
        .skinSearchFolder = skinFilePath("res"),
    });
    setupXml(baseSkinName);
    PyraLiteUi::KDrawHelper::setCurrentSkin(this);
    switchSkin(baseSkinName);
}

QString NarvBoxIconThemeMgr::iconThemePath() const
{
    return narvbox::settings::iconThemePath.value();
}
