#pragma once

#include "sharedwindows/modal/communicator.h"

#include <QPointer>

#include <chrono>
#include <functional>

/// The dialog end of a modal link: raises the dialog when its host is used, closes it when its host goes, and sends
/// its result when it closes. A link that fails leaves the dialog open.
class KWindowCommunicatorClient : public KWindowCommunicator
{
    Q_OBJECT

public:
    KWindowCommunicatorClient();

    /// Otherwise using the host closes the dialog, as a click beside a popup does.
    void setRaiseOnHostActive(bool raise) { m_raiseOnHostActive = raise; }
    void startClient(QWidget& dialog, const QString& socketName, std::chrono::milliseconds timeout,
                     std::function<QString()> result);
    /// The host is not told, and the dialog stays as it is.
    void cancelClientFromOutside();

protected:
    bool eventFilter(QObject* dialog, QEvent* event) override;

private:
    QWidget* ownWindow() const override;
    void handleMsg(const modal::Message& message) override;
    void onLinkLost() override;
    void onWindowGone() override;

    void raiseAbove(quint32 mask);
    void delaySetFocus();
    void closeClientWidget();
    void clientWindowClose();
    void clientWindowDestroy();
    void notifyServerAndSafeCloseClient(const QString& result);

    QPointer<QWidget> m_dialog;
    /// The id that the host knows the dialog by, even after Qt has given it another native window.
    quint32 m_clientWId = 0;
    std::function<QString()> m_result;
    bool m_raiseOnHostActive = false;
    bool m_closeRequested = false;
};
