#include "core/helpers/application_name.h"

#include "platform/os/programs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/usage_reporter.h"

#include <QCoreApplication>

namespace CloudModuleHlp {
namespace {

bool isSplitModeEnabled()
{
    const QFunctionPointer function = os::loadedFunction(qzr::getLibFileName("narvcloudsvrimp"), "SplitModeEnabled");
    return function && reinterpret_cast<bool (*)()>(function)();
}

} // namespace

QString appNameForSplitMode()
{
    static const QString name = QCoreApplication::applicationName();
    static const bool splitMode = isSplitModeEnabled();
    const bool isService = KDcInfoCDetail::appNameToAppType(name) == KDcInfoCDetail::AppType::CloudService;
    return splitMode && isService ? "drel" : name;
}

QString currentAppName()
{
    static const QString name = appNameForSplitMode();
    return name;
}

} // namespace CloudModuleHlp
