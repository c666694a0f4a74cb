/*
 * Unpacks messages and keeps a flat record of them for lookup by id. record() decodes the content,
 * picks the category and stores the result in a vector, while a hash maps the case-folded id to
 * its position for find(). The positions stay valid because records are only appended, overwritten
 * in place, or cleared along with the hash.
 */
#include "features/messages/message_records.h"

#include <QJsonDocument>
#include <QVariant>

QJsonObject decodeMsgContent(const QJsonObject& message)
{
    if (message.isEmpty())
        return {};
    QString text = message.value("content").toString();
    if (text.startsWith(QLatin1String("base64:")))
        text.remove(0, 7);
    const QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    if (bytes.isEmpty())
        return {};
    return QJsonDocument::fromJson(bytes).object();
}

QString msgCategory(const QJsonObject& message, const QJsonObject& content)
{
    // The content's key wins by being present, even if its value is null. Going through QVariant
    // lets a numeric 12 come out as "12".
    const QJsonValue category = content.contains("category") ? content.value("category") : message.value("category");
    return category.toVariant().toString();
}

void MessageRecords::record(const QJsonObject& message)
{
    const QJsonObject content = decodeMsgContent(message);
    if (content.isEmpty())
        return;
    const MsgRecord record{content.value("m_id").toVariant().toString(), message.value("mesg_id").toString(),
                           content.value("pull_source").toString(), msgCategory(message, content),
                           message.value("bread").toInt() > 0};
    // Without an id the record can't be indexed: find() never returns it, and a repeat is appended
    // again.
    if (record.mesgId.isEmpty()) {
        m_records << record;
        return;
    }
    const QString key = record.mesgId.toCaseFolded();
    if (const auto found = m_index.constFind(key); found != m_index.cend()) {
        m_records[*found] = record;
        return;
    }
    m_index.insert(key, int(m_records.size()));
    m_records << record;
}

const MsgRecord* MessageRecords::find(const QString& mesgId) const
{
    if (mesgId.isEmpty())
        return nullptr;
    const auto found = m_index.constFind(mesgId.toCaseFolded());
    // The pointer reaches into the vector, so don't keep it across a later record() or clear().
    return found == m_index.cend() ? nullptr : &m_records[*found];
}

void MessageRecords::clear()
{
    m_records.clear();
    m_index.clear();
}
