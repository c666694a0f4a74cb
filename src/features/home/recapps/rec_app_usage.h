#pragma once

#include "uikit/menus/rec_app.h"

namespace recapps {

/// The event of a choice in the menu at \a entryType, the place where the menu was opened; empty for a place that
/// reports none.
QString clickEventName(int entryType);
/// The event of the load window shown for a launch.
inline const QString kLoadingEvent = QStringLiteral("narvbox_mainbox_filelistrightlistapploading");

/// Posts an event of the launch of \a app for \a file, chosen in the menu of \a source, with what the launch waits
/// for where that is known.
void postUsageEvent(const QString& name, const RecAppStruct& app, const RecAppFileInfo& file, const QString& source,
                    const QString& loadType = {});

} // namespace recapps
