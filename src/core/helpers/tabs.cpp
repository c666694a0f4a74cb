#include "core/helpers/tabs.h"

#include "platform/os/tab_names.h"

#include <QString>

namespace narvbox::NarvBoxHelper {

Tab tabIdFromName(const QString& name)
{
    for (const os::TabName& tab : os::tabNames()) {
        if (name.compare(QLatin1String(tab.word), Qt::CaseInsensitive) == 0)
            return Tab(tab.id);
    }
    return Tab::None;
}

} // namespace narvbox::NarvBoxHelper
