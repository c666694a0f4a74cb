#include "sharedwindows/windows/handler.h"

#include "uikit/skin/resource_loader.h"

QMap<KSharedWindowType::WindowType, KSharedWindowsHandler::Creator>& KSharedWindowsHandler::providedCreators()
{
    static QMap<WindowType, Creator> creators;
    return creators;
}

void KSharedWindowsHandler::registerWindowCreators()
{
    for (auto it = providedCreators().cbegin(); it != providedCreators().cend(); ++it)
        registerWindowCreator(it.key(), it.value());
}

void KSharedWindowsHandler::beforeFirstCreateWindow(WindowType)
{
    NarvBoxResourceLoader::instance()->init();
}
