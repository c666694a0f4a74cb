// The main page handler's part in the repairs of failed sync tasks: the silent one, and the one that the person asks
// for from a task that failed on the network.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/suite_tools.h"
#include "core/settings/narvbox_settings.h"
#include "platform/runtime/logger.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/repair/auto_repair_manager.h"

#include <QUuid>

namespace narvbox {

namespace {

/// A task in this state failed to sync.
constexpr int kFailedStatus = 5;

/// The markers of the links of sync errors that the diagnostic tool may repair.
const QStringList kDiagnosticDetails{"detail=network_error", "detail=SyncAssistantError"};

void logTool(int line, const char* method, const QString& message)
{
    KxLoggerLite::writeInfo("cloudModule", QString("%1 %2  %3").arg(QString::number(line), method, message));
}

} // namespace

bool KSyncAssistantMainWinHandler::_tryLaunchDiagnosticTool(const QString& text)
{
    constexpr const char* kMethod = "KSyncAssistantMainWinHandler::_tryLaunchDiagnosticTool";
    logTool(__LINE__, kMethod, text);
    if (!NarvBoxSettings::cloudDiagnosticToolEnable()) {
        logTool(__LINE__, kMethod, "switch off");
        return false;
    }
    const auto marks = [&](const QString& detail) { return text.contains(detail, Qt::CaseInsensitive); };
    if (text.isEmpty() || std::none_of(kDiagnosticDetails.begin(), kDiagnosticDetails.end(), marks))
        return false;
    _registerDiagnosticNotify();
    const QString code = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QVariantMap params{
        {"randomCode", code},
        {"enablePopup", "true"},
        {"popupCheckType", "NetworkEnvironment"},
        {"popupContent", tr("Some network issues have been fixed. Do you want to retry network-related "
                            "synchronization failed tasks?")}};
    const bool started = CloudModuleHlp::launchDiagnosticTool("syncassistant_syncerror", "1000127",
                                                              tr("NARV cloud disk(Sync Assistant)"), params);
    logTool(__LINE__, kMethod, QString("run diagnostic tool, started:%1").arg(started ? 1 : 0));
    m_launchedRepairCodes << code;
    return started;
}

bool KSyncAssistantMainWinHandler::_registerDiagnosticNotify()
{
    constexpr const char* kMethod = "KSyncAssistantMainWinHandler::_registerDiagnosticNotify";
    logTool(__LINE__, kMethod, {});
    return CloudModuleHlp::registerDiagnosticResultNotify(
        this, "cloudModule", kMethod, [this](const QVariantMap& result) {
            const QString userAccepted = result.value("userAccepted").toString();
            logTool(__LINE__, kMethod, QString("userAccepted:%1").arg(userAccepted));
            if (m_launchedRepairCodes.contains(result.value("randomCode").toString())
                && userAccepted == QLatin1String("ok") && narvbox::cloudSvr()) {
                genericRequest("syncAssistantRetryAllNetworkErrorTask")
                    .send(this, &KSyncAssistantMainWinHandler::onRetryAllNetworkErrorTask);
            }
            return true;
        });
}

void KSyncAssistantMainWinHandler::onRetryAllNetworkErrorTask(bool ok, const QString&, const DrelIpcResult& result)
{
    logTool(__LINE__, "KSyncAssistantMainWinHandler::onRetryAllNetworkErrorTask",
            QString("bOk:%1, result.state:%2").arg(ok ? 1 : 0).arg(result.state));
}

void KSyncAssistantMainWinHandler::checkAutoRepair(const QJsonArray& items)
{
    const auto failed = std::find_if(items.begin(), items.end(), [](const QJsonValue& item) {
        return item.toObject().value("status").toInt() == kFailedStatus;
    });
    if (failed == items.end() || m_repairTried)
        return;
    m_repairTried = true;
    ensureAutoRepairManager();
    if (!m_autoRepair || !m_autoRepair->canRepair())
        return;
    const QJsonObject item = failed->toObject();
    m_autoRepair->setRepairParams({{"error_code", QString::number(item.value("errorCode").toInt())},
                                   {"error_msg", item.value("errorMsg").toString()}});
    m_autoRepair->startRepair();
}

void KSyncAssistantMainWinHandler::ensureAutoRepairManager()
{
    if (m_autoRepair)
        return;
    m_autoRepair = new KAutoRepairManager(this, "syncassistant_syncerror_autorepair", "1000127",
                                          tr("NARV cloud disk(Sync Assistant)"));
    connect(m_autoRepair, &KAutoRepairManager::sigRepairFinish, this,
            &KSyncAssistantMainWinHandler::retryAllNetworkErrorTaskAfterRepair);
}

void KSyncAssistantMainWinHandler::retryAllNetworkErrorTaskAfterRepair()
{
    if (narvbox::cloudSvr())
        genericRequest("syncAssistantRetryAllNetworkErrorTask")
            .send(this, &KSyncAssistantMainWinHandler::onAutoRepairRetryFinished);
}

void KSyncAssistantMainWinHandler::onAutoRepairRetryFinished(bool ok, const QString&, const DrelIpcResult&)
{
    if (m_autoRepair)
        m_autoRepair->setRepairResult(ok);
}

} // namespace narvbox
