/*
 * Passes traffic between the radar service and the windows in both directions. Messages arrive as
 * string maps in onReadMsgListArrived(), which picks a handler by the "commandline" entry, and the
 * handler emits a signal. Switches and backup orders leave as command line text. The table of
 * radars ties each type to its stored switch and its name in usage events, and the router keeps
 * the selected genre, icons and path lists for the windows to read.
 */
#include "routers/radar_router.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/file_types.h"
#include "core/request.h"
#include "core/settings/narvbox_settings.h"
#include "core/settings/radar.h"
#include "core/usage_event.h"
#include "platform/ui/lite_style.h"

#include <QFileInfo>
#include <QIcon>

using namespace narvbox::NarvBoxHelper;
using narvbox::Setting;
using namespace narvbox::settings;

namespace {

constexpr int kExeIconSize = 40;

struct Radar
{
    Setting<bool> isOn;
    /// What usage events call it.
    QString source;
};

// at() throws for a type that has no entry, so code that takes a type from outside must ask
// contains() first. The switch getters name types that are listed here.
const std::map<int, Radar> radars = {
    {TencentRadar, {qqRadarSwitch, "qq"}},
    {WechatRadar, {wechatRadarSwitch, "wechat"}},
    {WebDownloadRadar, {webDownloadRadarSwitch, "radardownload"}},
    {DesktopRadar, {newDesktopRadarSwitch, "desktop"}},
    {DocumentsRadar, {documentsRadarSwitch, "radardocuments"}},
};

// Runs the work from the receiver's event loop, after the present handler has returned. Work still
// waiting when the receiver is destroyed is dropped.
void post(QObject* receiver, const std::function<void()>& work)
{
    QMetaObject::invokeMethod(receiver, work, Qt::QueuedConnection);
}

// The service sends a path as Base64 of its UTF-8 bytes: "QzpcYQ==" becomes "C:\a".
QString decodePath(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toUtf8()));
}

} // namespace

NarvBoxRadarRouter* NarvBoxRadarRouter::instance()
{
    static NarvBoxRadarRouter router;
    return &router;
}

NarvBoxRadarRouter::NarvBoxRadarRouter()
{
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::readMsgListArrived, this,
            &NarvBoxRadarRouter::onReadMsgListArrived);
}

// ---- Switches and commands

bool NarvBoxRadarRouter::isQQRadarSwitchOn() const
{
    return radars.at(TencentRadar).isOn.value();
}

bool NarvBoxRadarRouter::isWechatRadarSwitchOn() const
{
    return radars.at(WechatRadar).isOn.value();
}

bool NarvBoxRadarRouter::isWebDownloadRadarSwitchOn() const
{
    return radars.at(WebDownloadRadar).isOn.value();
}

bool NarvBoxRadarRouter::isNewDesktopRadarSwitchOn() const
{
    return radars.at(DesktopRadar).isOn.value();
}

bool NarvBoxRadarRouter::isIgnoreNewDesktopFile() const
{
    return ignoreNewDesktopFile.value() == "1";
}

bool NarvBoxRadarRouter::isRadarIgnored(const QString& key) const
{
    return radarIgnored[key].value() == "1";
}

// The setting is stored before the signal goes out, so a listener that reads the switch back sees
// the new value. A type without an entry in the table changes nothing and sends nothing.
void NarvBoxRadarRouter::setRadarSwitch(int type, bool on)
{
    if (!radars.contains(type))
        return;
    radars.at(type).isOn.set(on);
    emit sigRadarSettingChange(type, on);
    if (on)
        openRadarSwitch(type);
    else
        closeRadarSwitch(type);

    // This comes after the radar's own command, and only for a type whose backup is enabled, so
    // turning a radar on does not start a backup that the user never had.
    if (isRadarBackupEnabled(type)) {
        switchBackupStatus(radarTypeName(type), on);
        emit sigBackupStatusChanged(on, type);
    }
}

void NarvBoxRadarRouter::onOpenRadarSwitch(int type)
{
    setRadarSwitch(type, true);
    narvbox::postUsageEvent("narvbox_mainbox_radar_closed_openclick",
                            {{"source", radars.contains(type) ? radars.at(type).source : QString()}});
}

void NarvBoxRadarRouter::openRadarSwitch(int type)
{
    commandLineRequest(QStringLiteral("/openRadarSwitch /type=%1").arg(type)).send();
}

void NarvBoxRadarRouter::closeRadarSwitch(int type)
{
    commandLineRequest(QStringLiteral("/closeRadarSwitch /type=%1").arg(type)).send();
}

void NarvBoxRadarRouter::switchBackupStatus(const QString& backupType, bool on)
{
    commandLineRequest(QStringLiteral("/SwitchBackupStatus=%1 /BackupType=%2").arg(on ? "true" : "false", backupType))
        .send();
}

// Both texts go into a single arg() call, which fills the places in one pass. With chained calls,
// a path that contains "%2" would itself be filled in.
void NarvBoxRadarRouter::getBackupResult(const QString& relativePath, const QString& backupType)
{
    // The path is not quoted: the service reads it up to the last " -BackupType=".
    commandLineRequest(QStringLiteral("/GetBackupResult -RelativePath=%1 -BackupType=%2").arg(relativePath, backupType))
        .send();
}

// ---- Shared state

void NarvBoxRadarRouter::setSelectedGenre(int genre, bool force)
{
    // exchange() stores the new genre and returns the old one. With genre 3 selected, (3, false)
    // is no visit and only repeats sigGenreItemSelected, while (3, true) also renews the visit
    // time and updates the unread point.
    const bool visit = std::exchange(m_selectedGenre, genre) != genre || force;
    // The time is recorded before either signal, so that listeners who call genreLastVisit() get
    // this visit and not the one before.
    if (visit)
        m_genreLastVisit.insert(genre, QDateTime::currentDateTime());
    emit sigGenreItemSelected(genre);
    if (visit)
        emit sigUpdateRadarTabUnreadPoint();
}

void NarvBoxRadarRouter::reselectGenre()
{
    if (m_selectedGenre != 0)
        emit sigSelectGenreId(m_selectedGenre);
}

bool NarvBoxRadarRouter::findItemIcon(const QString& key, QPixmap& icon) const
{
    // The caller's own pixmap serves as the default value, so it stays as it was when the key is
    // unknown.
    icon = m_itemIcons.value(key, icon);
    return m_itemIcons.contains(key);
}

// Made on first use and then kept. A null pixmap is not taken as made, so the next call tries
// again.
QPixmap NarvBoxRadarRouter::exeFileIcon()
{
    if (m_exeFileIcon.isNull())
        m_exeFileIcon = fileTypeIconFromSuffix(QFileInfo(".exe")).pixmap(px(kExeIconSize, kExeIconSize));
    return m_exeFileIcon;
}

bool NarvBoxRadarRouter::getFiles(int type, FileList& files) const
{
    // In a const method, operator[] returns an empty list for an unknown type and adds no entry to
    // the map.
    if (m_files[type].isEmpty())
        return false;
    files = m_files[type];
    return true;
}

// ---- Pushed messages

void NarvBoxRadarRouter::onReadMsgListArrived(const QMap<QString, QString>& message)
{
    using Self = NarvBoxRadarRouter;
    static const QHash<QString, void (Self::*)(const Parameters&)> handlers = {
        {"RadarFileAdd", &Self::handleFileAdd},
        {"RadarFileDelete", &Self::handleFileDelete},
        {"RadarFileModify", &Self::handleFileModify},
        {"GetRadarBlackListMsg", &Self::handleBlackList},
        {"GetBackupResult", &Self::handleBackupResult},
        {"DesktopSyncStateChanged", &Self::handleDesktopSyncState},
        {"DesktopSyncStateChangedByMaual", &Self::handleManualDesktopSyncChange},
    };
    // take() works on a copy and removes the command name, because the file handlers treat every
    // remaining entry as a file. For an unknown command, value() gives a null pointer and the
    // message is ignored.
    Parameters parameters = message;
    if (const auto handler = handlers.value(parameters.take("commandline")))
        (this->*handler)(parameters);
}

// Each key is an encoded path and its value the type. Unlike deletions, an empty message is still
// announced, with an empty map.
void NarvBoxRadarRouter::handleFileAdd(const Parameters& files)
{
    QMap<QString, int> typesByPath;
    for (auto it = files.begin(); it != files.end(); ++it)
        typesByPath.insert(decodePath(it.key()), it->toInt());
    emit sigRadarFileAdd(typesByPath);
}

void NarvBoxRadarRouter::handleFileDelete(const Parameters& files)
{
    QStringList paths;
    std::transform(files.keyBegin(), files.keyEnd(), std::back_inserter(paths), decodePath);
    if (!paths.isEmpty())
        emit sigRadarFileDelete(paths);
}

void NarvBoxRadarRouter::handleFileModify(const Parameters& files)
{
    if (!files.isEmpty())
        emit sigRadarFileModify(files.keys());
}

// The signal carries no data: listeners fetch the paths from radarBlackList(), so these must be in
// place before it is emitted.
void NarvBoxRadarRouter::handleBlackList(const Parameters& paths)
{
    for (auto it = paths.begin(); it != paths.end(); ++it)
        m_blackList[it->toInt()] << it.key();
    emit sigRequestRadarBlackListMessage();
}

void NarvBoxRadarRouter::handleBackupResult(const Parameters& result)
{
    // The lambda holds its own copy of the result, since the handler's parameters are gone when it
    // runs. A missing number is reported as 0.
    post(this, [this, result] {
        emit sigGetBackupResultFinished(result["BackupType"], result["succeed"].toInt(), result["failed"].toInt(),
                                        result["succeedFileSize"].toLongLong(), result["lastFailTime"].toUInt());
    });
}

void NarvBoxRadarRouter::handleDesktopSyncState(const Parameters& sync)
{
    post(this, [this, sync] { emit sigNotifyDesktopSyncStateChanged(sync["state"].toInt(), sync["count"].toInt()); });
}

void NarvBoxRadarRouter::handleManualDesktopSyncChange(const Parameters&)
{
    // The setting is checked when the message arrives, not when the signal is delivered.
    if (!NarvBoxSettings::isAddSyncFolderEnabled())
        post(this, [this] { emit sigNotifyDesktopSyncStateChangedByMaual(); });
}
