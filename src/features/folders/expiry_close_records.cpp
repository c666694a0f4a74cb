/*
 * Remembers, per user, when the expiry notice was closed and how often, and for which expiry date
 * the bar was closed. The constructor loads the JSON file into maps, and each recorded close
 * changes the maps and writes them all back. The maps hold the other users' entries too, because
 * save() would otherwise drop them from the file.
 */
#include "features/folders/expiry_close_records.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/application_name.h"
#include "features/folders/folder_page_facts.h"
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/json_helper.h"

#include <QJsonArray>

ExpiryCloseRecords::ExpiryCloseRecords(const QString& userId)
    : m_userId(userId)
{
    load();
}

// The path contains the current application's name, so each application keeps its own records.
QString ExpiryCloseRecords::filePath()
{
    return os::paths::dataDir() + "/" + CloudModuleHlp::currentAppName() + "/cloudDisk/expireInfo.json";
}

void ExpiryCloseRecords::load()
{
    QFile file(filePath());
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A super member sees no expiry notice, so an old record of theirs has no use. Before the membership is known,
    // nobody counts as one.
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool superMember = service && NarvBoxCloudSvr::isSuperVipFlag(service->vipFlags());

    const QJsonObject records = JsonHelper::convertByteArrayToQJson(text);
    for (const QJsonValue& value : records.value("expireInfo").toArray()) {
        const QJsonObject entry = value.toObject();
        // Through toVariant() a number and a text both work: closeTimes may be 3 or "3". For a
        // repeated user the last entry wins.
        const QString userId = entry.value("userId").toVariant().toString();
        // The skipped entry also leaves the file at the next save(). Bar records below are loaded
        // for super members too.
        if (userId == m_userId && superMember)
            continue;
        m_closeDates.insert(userId, entry.value("closeDate").toVariant().toString());
        m_closeCounts.insert(userId, entry.value("closeTimes").toVariant().toInt());
    }
    for (const QJsonValue& value : records.value("nearlyExpireInfo").toArray()) {
        const QJsonObject entry = value.toObject();
        m_barDates.insert(entry.value("userId").toVariant().toString(),
                          entry.value("expireDate").toVariant().toString());
    }
}

// Goes by m_closeDates: a count without a date is not written.
void ExpiryCloseRecords::save() const
{
    QJsonArray closes;
    for (auto it = m_closeDates.begin(); it != m_closeDates.end(); ++it)
        closes.append(
            QJsonObject{{"userId", it.key()}, {"closeDate", *it}, {"closeTimes", m_closeCounts.value(it.key())}});
    QJsonArray bars;
    for (auto it = m_barDates.begin(); it != m_barDates.end(); ++it)
        bars.append(QJsonObject{{"userId", it.key()}, {"expireDate", *it}});
    const QJsonObject records{{"expireInfo", closes}, {"nearlyExpireInfo", bars}};
    // A record that cannot be written stays in memory for this page's life.
    (void)os::saveFile(filePath(), JsonHelper::convertQJsonToString(records).toUtf8());
}

// Stores the day of expiry, not of closing: on 30 April with 3 days left it is 3 May.
void ExpiryCloseRecords::recordBarClose(int restDays)
{
    m_barDates.insert(m_userId, QDate::currentDate().addDays(restDays).toString("yyyyMMdd"));
    save();
}

void ExpiryCloseRecords::recordNoticeClose()
{
    // A missing count starts at 0, so the first close makes it 1.
    m_closeCounts[m_userId] += 1;
    m_closeDates.insert(m_userId, folderpage::today());
    save();
}
