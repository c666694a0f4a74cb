#include "web/helpers/compact_launcher.h"

#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QFileInfo>

namespace narvbox::NarvBoxHelper {

bool launchCompactLauncher(const QString& arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString program = qzr::dirs::compactLaunchExePath();
    if (program.isEmpty() || !QFileInfo::exists(program))
        return false;
    return qzr::ksafe::KProcess::StartDetach(program, arguments.split(' '));
}

} // namespace narvbox::NarvBoxHelper
