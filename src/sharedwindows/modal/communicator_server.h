#pragma once

#include "sharedwindows/modal/communicator.h"

#include <QPointer>

#include <chrono>

class KModWidget;

/// The host end of a modal link: masks a window until the dialogs that connect for it have closed. However the link
/// ends, the receiver is called exactly once.
class KWindowCommunicatorServer : public KWindowCommunicator
{
    Q_OBJECT

public:
    KWindowCommunicatorServer();

    void setModWidgetAutoActive(bool autoActive) { m_maskAutoActive = autoActive; }
    void startServer(QWidget& host, const QString& socketName, std::chrono::milliseconds timeout, QObject* receiver,
                     const QString& method, bool windowModal);
    /// The dialogs are not told.
    void cancelServerFromOutside(const QString& result);

private:
    QWidget* ownWindow() const override;
    void handleMsg(const modal::Message& message) override;
    void onLinkLost() override;
    void onWindowGone() override;

    void onClientConnected();
    void onClientClosed(quint32 dialog, const QString& result);
    void ensureModalWidget();
    void keepAboveMask(quint32 dialog);
    void end(const QString& result, const std::optional<modal::Message>& farewell = {});

    QPointer<QWidget> m_host;
    QPointer<QObject> m_receiver;
    QString m_method;

    QPointer<KModWidget> m_mask;
    quint32 m_maskWId = 0;
    bool m_maskAutoActive = false;
    bool m_windowModal = true;

    /// One entry for each announcement that no close has answered yet.
    QList<quint32> m_dialogs;
    QString m_lastResult;
};
