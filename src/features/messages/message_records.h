#pragma once

#include <QHash>
#include <QJsonObject>
#include <QVector>

/// What the message page has seen of one message.
struct MsgRecord
{
    /// The content's id, the message's id, and where the content came from ("msgsend" for the newer kind).
    QString mId;
    QString mesgId;
    QString pullSource;
    QString category;
    bool read = false;
};

/// The messages seen in lists and pushes, in the order they came, found by their id without regard to case.
class MessageRecords
{
public:
    /// Adds the message, or brings its record up to date. Nothing for a message without content.
    void record(const QJsonObject& message);
    /// Null when there is none.
    const MsgRecord* find(const QString& mesgId) const;
    int size() const { return int(m_records.size()); }
    void clear();

private:
    QVector<MsgRecord> m_records;
    /// Case-folded message id -> position in m_records.
    QHash<QString, int> m_index;
};

/// The message's content: its text, without the prefix "base64:", decoded from Base64 and read as a JSON object.
/// Empty when there is none.
QJsonObject decodeMsgContent(const QJsonObject& message);
/// The content's category, or else the message's, as text.
QString msgCategory(const QJsonObject& message, const QJsonObject& content);
