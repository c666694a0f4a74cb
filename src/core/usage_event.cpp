/*
 * A "_user_type" that the caller sets wins over the common one, and a core without a dcInfo drops
 * the event as a missing core does.
 */
#include "core/usage_event.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/runtime/usage_reporter.h"

namespace narvbox {

void postUsageEvent(const QString& name, UsageFields fields)
{
    const NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core || !core->dcInfo())
        return;
    if (!fields.contains("_user_type"))
        fields.insert("_user_type", NarvBoxCloudSvr::userType());
    core->dcInfo()->postGeneralEvent(name, fields);
}

} // namespace narvbox
