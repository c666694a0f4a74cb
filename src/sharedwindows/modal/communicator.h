#pragma once

#include "sharedwindows/modal/protocol.h"

#include <QObject>

class MsgHandler;

/// One end of a modal link, on the GUI thread. It ends once, ignores everything afterwards, and deletes itself.
class KWindowCommunicator : public QObject
{
    Q_OBJECT

signals:
    void sendMsg(const QString& text);
    void exitMsgThread(const QString& farewell);

protected:
    /// \a logTag begins this end's log lines.
    explicit KWindowCommunicator(const char* logTag);

    /// The window that stands for this end; null while there is none.
    virtual QWidget* ownWindow() const = 0;
    virtual void handleMsg(const modal::Message& message) = 0;
    virtual void onLinkLost() = 0;
    /// The native window was destroyed behind Qt's back.
    virtual void onWindowGone() = 0;

    /// Takes \a handler over.
    void startHandler(MsgHandler* handler);
    bool isEnding() const { return m_ending; }
    /// False when the link had ended before.
    bool endLink(const std::optional<modal::Message>& farewell);

    void sendActivated();
    void log(const QString& text) const;
    static void keepAbove(quint32 dialog, quint32 mask);

private:
    void checkWindowExists();

    const char* const m_logTag;
    bool m_ending = false;
};
