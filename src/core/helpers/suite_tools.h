#pragma once

#include <QStringList>
#include <QVariantMap>

namespace CloudModuleHlp {

/// Has the launcher run the suite's diagnostic tool. False when one of the three texts is empty, the tool is not
/// installed, or the launcher does not start.
bool launchDiagnosticTool(const QString& source, const QString& firstFeedbackParam, const QString& secondFeedbackParam,
                          const QVariantMap& extraParams = {});

/// The installed library of the diagnostic tool; empty when the tool is not installed.
QString diagnosticToolLibrary();

bool startCompactLauncher(const QStringList& arguments);

} // namespace CloudModuleHlp
