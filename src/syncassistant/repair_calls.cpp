// The main page handler's part in the silent repair of failed sync tasks.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/runtime/logger.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/repair/auto_repair_manager.h"

namespace narvbox {

namespace {

/// A task in this state failed to sync.
constexpr int kFailedStatus = 5;

} // namespace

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
