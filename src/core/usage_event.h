#pragma once

#include <QHash>
#include <QString>

namespace narvbox {

using UsageFields = QHash<QString, QString>;

/// Records a usage event with its own fields and the common one, "_user_type". Without a core, nothing is recorded.
void postUsageEvent(const QString& name, UsageFields fields = {});

} // namespace narvbox
