#pragma once

#include <QHash>
#include <QObject>
#include <QVariantMap>

class QTimer;

namespace narvbox {

/// Has the suite's diagnostic tool look for what keeps sync tasks from succeeding and repair it, without asking the
/// person, once for the failures that it is given. The tool's answer, or a time-out, ends the repair.
class KAutoRepairManager : public QObject
{
    Q_OBJECT

public:
    enum RepairState { Idle = 0, Running = 1, Finished = 2, ResultRecorded = 3 };

    KAutoRepairManager(QObject* parent, const QString& source, const QString& feedbackId, const QString& feedbackTitle);
    ~KAutoRepairManager() override;

    /// Whether a repair may start now: none has started, and the remote configuration does not forbid the source.
    bool canRepair();
    /// What the failures were; the launch's usage event carries it.
    void setRepairParams(const QHash<QString, QString>& params);
    /// Starts the tool; false when it did not start.
    bool startRepair();
    /// The outcome of the retry that followed the repair.
    void setRepairResult(bool success);

    int repairState() const { return m_state; }
    const QString& randomCode() const { return m_randomCode; }

signals:
    /// Once each time a repair ends, by the tool's answer or by the time-out.
    void sigRepairFinish();

private:
    bool registerAutoSlientRepairDiagnosticNotify();
    bool launchDiagnosticTool(const QString& source, const QString& feedbackId, const QString& feedbackTitle,
                              const QVariantMap& toolParams);
    void autoSlientRepairFinished(bool isTimeout);
    void setRepairState(int state);
    void startRepairTimer();
    void stopRepairTimer();
    void log(int line, const char* method, const QString& message) const;

    int m_state = Idle;
    QTimer* m_timer = nullptr;
    QHash<QString, QString> m_params;
    const QString m_source;
    const QString m_feedbackId;
    const QString m_feedbackTitle;
    QString m_randomCode;
    /// What the tool told of its last answer: "uac_accepted", "detect_results", "repair_results", "elapsed_time".
    QHash<QString, QString> m_toolAnswer;
};

} // namespace narvbox
