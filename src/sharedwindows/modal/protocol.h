#pragma once

#include <QMap>
#include <QString>

#include <optional>

/// What the two ends of a modal link say to each other. The host end blocks a window; the dialog end shows the dialog
/// that it waits for, mostly in another process.
namespace modal {

struct Message
{
    /// The numbers travel between processes.
    enum Kind : int {
        None = 0,
        WIN_DESTROYED = 16,
        WIN_CLOSED = 19,
        WIN_ACTIVED = 24,
        CONN_INIT = 1000,
    };

    Kind kind = None;
    /// The sender's window: the dialog, or the host's mask.
    quint32 window = 0;
    std::optional<QString> result;

    QString toText() const;
    static Message fromText(const QString& text);
};

/// "key=value&" for each entry, then a random "msgId". Nothing is escaped.
QString msgMapToString(const QMap<QString, QString>& map);
/// "result" is free text, so it is read up to the "wid" and "msgId" that close the message.
QMap<QString, QString> msgStringToMap(const QString& text);

QString makeHeartBeatMsg(qint64 counter);
/// Nothing for a text that is no heartbeat.
std::optional<int> heartBeatCounter(const QString& text);

QString makeSocketName(quint32 hostWindow);
/// The name comes from another program, and only this form is connected to.
bool isSocketName(const QString& name);

void writeModalLog(const QString& text);
/// Whether the frequent lines about stacking are wanted. Read once.
bool isModalWindowLogEnabled();

} // namespace modal
