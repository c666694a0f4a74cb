#pragma once

#include <QObject>

class NarvBoxCore;

namespace narvbox {

/// What both forms of start do once the core exists: join it to hand-overs and the cloud utility, then start it.
bool connectAndStart(NarvBoxCore& core, const QString& command);

} // namespace narvbox

/// Serves the commands of a program that hosts Narvbox inside itself, one at a time on the thread of the first.
class NarvBoxSetUp : public QObject
{
    Q_OBJECT

public:
    static NarvBoxSetUp* instance();

public slots:
    /// The first command starts Narvbox; the others go to the dispatcher.
    void slot_onCmdMotify(const QString& command);

private:
    NarvBoxSetUp() = default;

    bool m_firstCall = true;
};
