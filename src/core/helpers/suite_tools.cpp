#include "core/helpers/suite_tools.h"

#include "platform/cloud/account_sdk.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

namespace CloudModuleHlp {
namespace {

constexpr char kDiagnosticTool[] = "zeradadereroveru";

/// The numbers by which the log tells the refusals apart.
enum Refusal { EmptyParameter = 39, ToolMissing = 54 };

bool refuse(Refusal refusal, const QString& message)
{
    KxLoggerLite::writeInfo(
        "cloudModule",
        QString("%1 %2  %3").arg(QString::number(refusal), "CloudModuleHlp::launchDiagnosticTool", message));
    return false;
}

} // namespace

bool launchDiagnosticTool(const QString& source, const QString& firstFeedbackParam, const QString& secondFeedbackParam,
                          const QVariantMap& extraParams)
{
    if (source.isEmpty() || firstFeedbackParam.isEmpty() || secondFeedbackParam.isEmpty())
        return refuse(EmptyParameter, "param empty");
    const QString library = diagnosticToolLibrary();
    if (library.isEmpty())
        return refuse(ToolMissing, "dll not exist");

    const QByteArray feedback = (firstFeedbackParam + '|' + secondFeedbackParam).toUtf8().toBase64();
    QStringList arguments{"Run", QString("/InstanceId=") + kDiagnosticTool, library, "/source=" + source,
                          "/feedbackParams=" + QString::fromLatin1(feedback)};
    for (auto extra = extraParams.begin(); extra != extraParams.end(); ++extra)
        arguments.append(QString("/%1=%2").arg(extra.key(), extra->toString()));
    return qzr::ksafe::KProcess::StartDetach(qzr::dirs::launchExePath(), arguments,
                                             QCoreApplication::applicationDirPath());
}

QString diagnosticToolLibrary()
{
    const QString folder = KPluginManager::instance()->getPluginPath(kDiagnosticTool);
    const QString library = folder + '/' + qzr::getLibFileName(kDiagnosticTool);
    return !folder.isEmpty() && QFile::exists(library) ? library : QString();
}

bool registerDiagnosticResultNotify(QObject* owner, const char* logName, const char* method,
                                    std::function<bool(const QVariantMap& result)> onResult)
{
    kacctoutsdk::KAccountSdkProxy* sdk = kacctoutsdk::KAccountSdkProxy::instance();
    kacctoutsdk::IAccountService* service = sdk ? sdk->getAccountService() : nullptr;
    kacctoutsdk::ITaskNotifyRegistry* registry = service ? service->taskNotifyRegistry() : nullptr;
    if (!registry)
        return false;
    const auto log = [logName, method](int line, const char* message) {
        KxLoggerLite::writeInfo(logName, QString("%1 %2  %3").arg(QString::number(line), method, message));
    };
    return registry->registerTaskNotify("notifyDiagnostictoolsResult", "getDiagnostictoolsResult", owner,
                                        [alive = QPointer<QObject>(owner), log, onResult = std::move(onResult)](
                                            std::weak_ptr<kacctoutsdk::ITaskContext> context) {
                                            if (!alive) {
                                                log(__LINE__, "pThis is null");
                                                return false;
                                            }
                                            const std::shared_ptr<kacctoutsdk::ITaskContext> shared = context.lock();
                                            if (!shared) {
                                                log(__LINE__,
                                                    context.expired() ? "context.expired" : "sharedContext is null");
                                                return false;
                                            }
                                            return onResult(shared->params());
                                        });
}

bool startCompactLauncher(const QStringList& arguments)
{
    return zoreroz::startProcess(qzr::dirs::compactLaunchExePath(), arguments);
}

} // namespace CloudModuleHlp
