#include "syncassistant/repair/auto_repair_manager.h"

#include "core/helpers/suite_tools.h"
#include "core/usage_event.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/remote_config.h"

#include <QTimer>
#include <QUuid>

#include <cmath>

namespace narvbox {

namespace {

constexpr qint64 kRepairProject = 70661;
constexpr int kDefaultTimeoutMs = 60000;

KVltcombValuePtr remoteValue(const QString& key)
{
    KVltcomb* remote = KVltcomb::getInstance();
    const std::shared_ptr<const KVltcombData> data = remote ? remote->getData(kRepairProject) : nullptr;
    return data ? data->items.value(key) : nullptr;
}

/// Read once for the process, at the first use of each.
const QStringList& forbiddenSources()
{
    static const QStringList sources = [] {
        QStringList list;
        if (const KVltcombValuePtr value = remoteValue("forbidden_list");
            value && value->kind == KVltcombValue::Kind::Array) {
            for (const KVltcombValuePtr& element : value->array) {
                if (element && element->kind == KVltcombValue::Kind::Text)
                    list << element->text;
            }
        }
        return list;
    }();
    return sources;
}

bool skipUac()
{
    static const bool skip = [] {
        const KVltcombValuePtr value = remoteValue("skip_uac");
        return !value || value->kind != KVltcombValue::Kind::Boolean || value->boolean;
    }();
    return skip;
}

int timeoutInterval()
{
    static const int interval = [] {
        const KVltcombValuePtr value = remoteValue("timeout_interval");
        if (!value || value->kind != KVltcombValue::Kind::Number)
            return kDefaultTimeoutMs;
        const double rounded = std::round(value->number);
        return std::abs(value->number - rounded) < KVltcombValue::tolerance && rounded > 0 ? int(rounded)
                                                                                           : kDefaultTimeoutMs;
    }();
    return interval;
}

} // namespace

KAutoRepairManager::KAutoRepairManager(QObject* parent, const QString& source, const QString& feedbackId,
                                       const QString& feedbackTitle)
    : QObject(parent)
    , m_source(source)
    , m_feedbackId(feedbackId)
    , m_feedbackTitle(feedbackTitle)
{
    log(__LINE__, "KAutoRepairManager::KAutoRepairManager", QString("repair create:%1").arg(m_source));
}

KAutoRepairManager::~KAutoRepairManager()
{
    log(__LINE__, "KAutoRepairManager::~KAutoRepairManager", QString("repair destroy:%1").arg(m_source));
}

void KAutoRepairManager::log(int line, const char* method, const QString& message) const
{
    KxLoggerLite::writeInfo("autoRepairManager", QString("%1 %2  %3").arg(QString::number(line), method, message));
}

bool KAutoRepairManager::canRepair()
{
    if (m_state != Idle) {
        log(__LINE__, "KAutoRepairManager::canRepair", QString("not need repair ,repair status:%1").arg(m_state));
        return false;
    }
    if (forbiddenSources().contains(m_source)) {
        log(__LINE__, "KAutoRepairManager::canRepair", QString("repair forbidden , source:%1").arg(m_source));
        return false;
    }
    return true;
}

void KAutoRepairManager::setRepairParams(const QHash<QString, QString>& params)
{
    m_params = params;
}

bool KAutoRepairManager::startRepair()
{
    log(__LINE__, "KAutoRepairManager::startRepair", "start repair");
    if (!canRepair())
        return false;
    registerAutoSlientRepairDiagnosticNotify();
    m_randomCode = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QVariantMap toolParams{{"randomCode", m_randomCode},
                                 {"silentStart", "true"},
                                 {"autoRepair", "true"},
                                 {"skipUac", skipUac() ? "true" : "false"}};
    if (!launchDiagnosticTool(m_source, m_feedbackId, m_feedbackTitle, toolParams)) {
        log(__LINE__, "KAutoRepairManager::startRepair", "start fail ,just return ");
        return false;
    }
    startRepairTimer();
    setRepairState(Running);
    log(__LINE__, "KAutoRepairManager::startRepair", "start repair finish");
    return true;
}

void KAutoRepairManager::setRepairResult(bool success)
{
    setRepairState(ResultRecorded);
    log(__LINE__, "KAutoRepairManager::setRepairResult", QString("repair result : %1").arg(success ? 1 : 0));
}

bool KAutoRepairManager::registerAutoSlientRepairDiagnosticNotify()
{
    constexpr const char* kMethod = "KAutoRepairManager::registerAutoSlientRepairDiagnosticNotify";
    return CloudModuleHlp::registerDiagnosticResultNotify(
        this, "autoRepairManager", kMethod, [this](const QVariantMap& answer) {
            if (answer.value("randomCode").toString() != m_randomCode) {
                log(__LINE__, kMethod, "randomCode do not match ");
                return false;
            }
            for (const auto& [from, to] : {std::pair{"userAccepted", "uac_accepted"},
                                           {"detectResults", "detect_results"},
                                           {"repairResults", "repair_results"},
                                           {"elapsed_time", "elapsed_time"}}) {
                if (const QString text = answer.value(from).toString(); !text.isEmpty())
                    m_toolAnswer.insert(to, text);
            }
            autoSlientRepairFinished(false);
            return true;
        });
}

bool KAutoRepairManager::launchDiagnosticTool(const QString& source, const QString& feedbackId,
                                              const QString& feedbackTitle, const QVariantMap& toolParams)
{
    bool started = false;
    if (source.isEmpty() || feedbackId.isEmpty() || feedbackTitle.isEmpty())
        log(__LINE__, "KAutoRepairManager::launchDiagnosticTool", "param empty");
    else if (CloudModuleHlp::diagnosticToolLibrary().isEmpty())
        log(__LINE__, "KAutoRepairManager::launchDiagnosticTool", "dll not exist");
    else
        started = CloudModuleHlp::launchDiagnosticTool(source, feedbackId, feedbackTitle, toolParams);

    UsageFields fields = m_params;
    fields.insert("lanuch_id", m_randomCode);
    fields.insert("result", started ? "1" : "0");
    fields.insert("version", "1.0");
    fields.insert("source", source);
    narvbox::postUsageEvent("cloud_feedback_diagnostic_autoslientrepair_commonlaunch", fields);
    return started;
}

void KAutoRepairManager::autoSlientRepairFinished(bool isTimeout)
{
    setRepairState(Finished);
    stopRepairTimer();
    emit sigRepairFinish();
    log(__LINE__, "KAutoRepairManager::autoSlientRepairFinished", QString("is timeout :%1").arg(isTimeout ? 1 : 0));
}

void KAutoRepairManager::setRepairState(int state)
{
    m_state = state;
    log(__LINE__, "KAutoRepairManager::setRepairState",
        QString("repair state changed , current state : %1").arg(state));
}

void KAutoRepairManager::startRepairTimer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(timeoutInterval());
        connect(m_timer, &QTimer::timeout, this, [this] { autoSlientRepairFinished(true); });
    }
    m_timer->start();
    log(__LINE__, "KAutoRepairManager::startRepairTimer",
        QString("repair timer start , timeout threshold : %1").arg(m_timer->interval()));
}

void KAutoRepairManager::stopRepairTimer()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
    log(__LINE__, "KAutoRepairManager::stopRepairTimer", "repair timer stop");
}

} // namespace narvbox
