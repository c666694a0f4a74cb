#pragma once

#include <QHash>
#include <QString>

/// Where the launches of the process put the copies of cloud files that they downloaded, by cloud file id, so that a
/// later launch for the same file opens the copy instead of downloading it again.
class KRecAppLocalPathCache
{
public:
    /// How many copies it remembers.
    static constexpr int kLimit = 50;

    /// Empty when there is none.
    QString value(const QString& fileId) const { return m_paths.value(fileId); }
    /// Forgets some other copy first when it holds more than kLimit.
    void insert(const QString& fileId, const QString& path);

private:
    QHash<QString, QString> m_paths;
};
