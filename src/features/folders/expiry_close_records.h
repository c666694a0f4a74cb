#pragma once

#include <QMap>
#include <QString>

/// When each person last closed the sync-folder page's membership notices, kept in the expiry cache file so that a
/// closed notice stays closed across restarts. Every change is written at once.
class ExpiryCloseRecords
{
public:
    /// Reads the file. The records of \a userId, the person of the page, are the ones that the operations below use.
    explicit ExpiryCloseRecords(const QString& userId);

    static QString filePath();

    /// The bar of a membership that is about to end was closed; it stays closed for \a restDays more days.
    void recordBarClose(int restDays);
    /// The notice of an ended membership was closed once more.
    void recordNoticeClose();

    // Dates are "yyyyMMdd"; empty when there is no record.
    QString barDate() const { return m_barDates.value(m_userId); }
    QString closeDate() const { return m_closeDates.value(m_userId); }
    /// 0 without a close date.
    int closeCount() const { return m_closeDates.contains(m_userId) ? m_closeCounts.value(m_userId) : 0; }

private:
    void load();
    void save() const;

    const QString m_userId;
    QMap<QString, QString> m_closeDates;
    QMap<QString, int> m_closeCounts;
    QMap<QString, QString> m_barDates;
};
