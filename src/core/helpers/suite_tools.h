#pragma once

#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

namespace CloudModuleHlp {

/// Has the launcher run the suite's diagnostic tool. False when one of the three texts is empty, the tool is not
/// installed, or the launcher does not start.
bool launchDiagnosticTool(const QString& source, const QString& firstFeedbackParam, const QString& secondFeedbackParam,
                          const QVariantMap& extraParams = {});

/// The installed library of the diagnostic tool; empty when the tool is not installed.
QString diagnosticToolLibrary();

/// Hands each result that the diagnostic tool reports to \a onResult, for as long as \a owner lives; its answer is
/// whether the result was taken. Results that come when the owner or the task's context is gone are logged into
/// \a logName under \a method and dropped. False when the account service has no registry of task notifications.
bool registerDiagnosticResultNotify(QObject* owner, const char* logName, const char* method,
                                    std::function<bool(const QVariantMap& result)> onResult);

bool startCompactLauncher(const QStringList& arguments);

} // namespace CloudModuleHlp
