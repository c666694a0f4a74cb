#pragma once

#include "sharedwindows/broker/action_task.h"
#include "sharedwindows/identification.h"

#include <QSet>

/// Finds the one process that is to show a window. The requester asks the server, which tries in turn:
///  1. each module that has such a window. One of the requester's level or above raises it; a lower one closes it;
///  2. if the requester allows it, each module of its level or above that shows windows for others;
///  3. the requester, which also shows the window when the server refuses or does not answer.
class KSharedWindowsActionTask_activeWindowById : public KSharedWindowsActionTaskBase
{
    Q_GADGET

public:
    /// The names travel between processes.
    enum Step : int { TryActiveWindowByServer, TryActiveWindowByClient, TryCloseWindowByClient, TryShowWindowByClient };
    Q_ENUM(Step)

    using KSharedWindowsActionTaskBase::KSharedWindowsActionTaskBase;
    ActionType actionType() const override { return ActionType::Action_activeWindowByIdentification; }

    /// False when no handler of this module knows the type.
    bool start(KSharedWindowType::WindowType type, QWidget* parent, const QMap<QString, QString>& arguments);
    void execute(const QString& taskId, const KVariantObject& params) override;
    void onResult(QLocalSocket* socket, const KVariantObject& sentParams, const KVariantObject& result) override;

private:
    static Step stepOf(const KVariantObject& params);
    static KVariantObject stepParams(Step step, const KVariantObject& identification);

    // In a client.
    bool carryOut(Step step);
    void showInRequester(bool timedOut);

    // In the server. The two that return a bool give true when the request is answered or passed on.
    void tryActiveWindowByServer();
    bool askAnOwner(QLocalSocket* requester, int level);
    bool askAVolunteer(int level);
    void forward(QLocalSocket* client, Step step, std::chrono::milliseconds timeout);
    void answer(std::initializer_list<std::pair<const char*, bool>> details);

    KSharedWindowIdentification m_window;

    // The request that the server is serving, and whom it has asked for it so far.
    QString m_taskId;
    KVariantObject m_request;
    QSet<const QLocalSocket*> m_askedToActivate;
    QSet<const QLocalSocket*> m_askedToShow;
};
