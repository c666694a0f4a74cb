#pragma once

#include "features/radar/file_radar_page.h"
#include "features/radar/radar_sources.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/client/client.h"
#include "support/web/direct_page.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace test {

/// Writes a file that was last changed \a secondsAgo, and returns its path.
inline QString writeFileAged(const QString& path, int secondsAgo, const QByteArray& contents = "x")
{
    const QString written = writeFile(path, contents);
    QFile file(written);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    return written;
}

/// The names of a list, in its order.
inline QStringList namesOf(const QList<NarvBoxRadarFileInfo>& files)
{
    QStringList names;
    for (const NarvBoxRadarFileInfo& file : files)
        names << file.name;
    return names;
}

/// A downloads folder that holds only what the test writes into it.
inline QString emptyDownloads()
{
    const QString folder = radar::downloadFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

/// The radar page's native side before a scripted service, with the page's end of its bridge.
struct RadarPage : Client
{
    RadarPage()
    {
        radar.createWebView(NarvBoxWebViewBase::containerName);
        radar.setupWebView();
        page.emplace(radar.container());
    }

    /// Waits until \a count more scans have been installed.
    bool scansInstalled(int count)
    {
        const int target = installedBefore + count;
        const bool done = waitFor([&] { return radar.installedScans() >= target; });
        installedBefore = radar.installedScans();
        return done;
    }

    QJsonObject call(const QString& method, const QJsonObject& params = {}) { return page->call(method, params); }

    FileRadar20 radar;
    std::optional<DirectPage> page;
    int installedBefore = 0;
};

} // namespace test
