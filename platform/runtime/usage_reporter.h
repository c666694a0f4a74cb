#pragma once

#include <QHash>
#include <QString>

/// Records usage events, one JSON object a line, in a file of bounded size in the state folder. Nothing leaves the
/// machine. Any thread may post.
class KDcInfoC
{
public:
    /// Null when the product configuration turns "UsageEvents" off.
    static KDcInfoC* instance();

    void postGeneralEvent(const QString& name, const QHash<QString, QString>& fields);

    /// Writes what is buffered, and returns the file's path.
    static QString flush();

private:
    KDcInfoC() = default;
};

/// What identifies this installation in feedback and usage reports.
namespace KDcInfoCDetail {

// Random, made at first use and kept. They say nothing about the hardware.
QString getGuid();
QString getHdid();
QString getHdid2();

/// The distribution channel.
QString getMC();
QString getVersion();

enum class AppType { Other = 0, CloudService = 4 };
AppType appNameToAppType(const QString& applicationName);

} // namespace KDcInfoCDetail
