#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class KWindowCommunicatorClient;
class KWindowCommunicatorServer;
class QWidget;

/// Makes a dialog of one process modal to a window of another. The window's process calls startServer() and passes the
/// name on as "modalConnectName"; the dialog's process gives it to startClient(). A window has one link at a time: a
/// new one cancels the old. For the GUI thread only.
class KWindowModal : public QObject
{
    Q_OBJECT

public:
    static KWindowModal* instance();

    /// Blocks \a host, at once or, if it has the property "showModelAfterClientConnect", when the dialog connects.
    /// Later the \a receiver's \a method is called once with a QString: the dialog's result, or an empty text when the
    /// link ended in any other way, such as no dialog connecting within \a timeoutMs. False without a host.
    bool startServer(QWidget* host, QString& socketName, QObject* receiver, const QString& method, int timeoutMs,
                     bool maskAutoActive, bool windowModal);

    /// \a result is asked after the dialog has closed, and must allow for a dialog that is gone by then. Using the host
    /// raises the dialog, or else closes it. False without a dialog, or for a name that startServer() cannot have made.
    bool startClient(QWidget* dialog, const QString& socketName, std::function<QString()> result, int timeoutMs,
                     bool raiseOnHostActive);

private:
    KWindowModal() = default;

    // By native window id.
    QHash<quint32, QPointer<KWindowCommunicatorServer>> m_hostLinks;
    QHash<quint32, QPointer<KWindowCommunicatorClient>> m_dialogLinks;
};
