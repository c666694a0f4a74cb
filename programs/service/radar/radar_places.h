#pragma once

#include <QStringList>
#include <QVector>

namespace service {

/// The sources of the file radar, as the clients number them.
enum RadarSource { QQRadar = 1, WechatRadar = 2, DownloadsRadar = 3, DesktopRadar = 4, DocumentsRadar = 6 };

/// Every source, in the order of their numbers.
const QVector<int>& radarSources();
bool isRadarSource(int source);

/// Where a source's received files lie, as the file system is now. Any thread may ask.
struct RadarPlaces
{
    /// Folders whose own files the source lists. Those of a recursive source hold all that lies below them.
    QStringList folders;
    bool recursive = false;
    /// Folders above those, in which a new folder may be one of them, such as the folder of a new messenger account.
    QStringList parents;
};
RadarPlaces radarPlaces(int source);

/// The folder that the person chose for a messenger's received files, read anew each time; empty for the default.
QString radarMonitorPath(int source);
/// Whether the person may choose that folder: only for the messengers, and only where the setting allows it.
bool isRadarFolderSelectable(int source);
/// Throws Failure when the source's folder cannot be chosen.
void setRadarMonitorPath(int source, const QString& folder);

/// Whether the source's radar is on: the switch that Narvbox keeps in its settings.
bool isRadarSwitchOn(int source);
void setRadarSwitch(int source, bool on);

/// Tells the files that the radar never shows: unfinished downloads, temporary and hidden files, files named by a
/// digest, and the pictures of a messenger's message store. It reads the person's list of suffixes when it is made.
class RadarFilter
{
public:
    RadarFilter();

    bool excludes(int source, const QString& path) const;

private:
    QStringList m_suffixes;
};

} // namespace service
