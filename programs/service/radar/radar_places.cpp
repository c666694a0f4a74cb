#include "programs/service/radar/radar_places.h"

#include "platform/os/known_folders.h"
#include "platform/runtime/registry.h"
#include "programs/service/failure.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace service {
namespace {

struct Source
{
    int id;
    /// The names of its settings in Narvbox's groups.
    const char* switchKey;
    bool switchDefault;
    const char* pathKey = nullptr;
    const char* selectableKey = nullptr;
};

// Documents has no switch until the person sets one: its tab lists the folder from the start.
const Source kSources[] = {
    {QQRadar, "QQRadarSwitch", true, "QQRadarMonitorPath", "QQRadarDirModifyEnabled"},
    {WechatRadar, "WechatRadarSwitch", true, "WechatRadarMonitorPath", "WechatRadarDirModifyEnabled"},
    {DownloadsRadar, "WebDownloadRadarSwitch", true},
    {DesktopRadar, "NewDesktopRadarSwitch", false},
    {DocumentsRadar, "DocumentsRadarSwitch", true},
};

const QString kGroup = QStringLiteral("usercenter/all/narvbox/");

const Source* sourceOf(int id)
{
    for (const Source& source : kSources) {
        if (source.id == id)
            return &source;
    }
    return nullptr;
}

const QStringList kDefaultExcludedSuffixes = {"crdownload", "part", "dl",      "cfg",        "rdl", "bdl",
                                              "qbl",        "qbm",  "partial", "sgdownload", "bak", "lnk"};
const QStringList kImageSuffixes = {"bmp", "jpeg", "jpg", "png", "pns", "gif",
                                    "jpe", "jpf",  "jpx", "jp2", "j2c", "jpc"};

QStringList excludedSuffixes()
{
    const QString stored = qzr::RegistryKey::cloud().value("radarExcludeSuffixList").toString();
    const QStringList listed =
        QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1())).split(';', Qt::SkipEmptyParts);
    return listed.isEmpty() ? kDefaultExcludedSuffixes : listed;
}

/// Named by a digest: the last 32 characters of a longer suffix are hexadecimal digits.
bool endsInDigest(const QString& suffix)
{
    static const QRegularExpression digest("^[0-9a-f]{32}$");
    return suffix.size() >= 33 && digest.match(suffix.right(32)).hasMatch();
}

bool inMessageStore(const QString& path)
{
    return path.contains("/msg/file/") || path.contains("/FileStorage/");
}

QStringList subfolders(const QString& folder)
{
    QStringList paths;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink())
            paths << entry.filePath();
    }
    return paths;
}

bool isFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

/// A folder that is missing now is watched for from the nearest folder above it that exists.
void addOrWaitFor(RadarPlaces& places, const QString& folder)
{
    // A place that the system does not know, such as a home without a downloads folder in its settings.
    if (!folder.startsWith('/'))
        return;
    if (isFolder(folder)) {
        places.folders << folder;
        return;
    }
    for (QString above = QFileInfo(folder).path(); !above.isEmpty(); above = QFileInfo(above).path()) {
        if (isFolder(above)) {
            places.parents << above;
            return;
        }
        if (above == "/")
            return;
    }
}

QString defaultQQRoot()
{
    return os::documentsFolder() + "/Tencent Files";
}

RadarPlaces qqPlaces()
{
    RadarPlaces places;
    const QString chosen = radarMonitorPath(QQRadar);
    const QString root = QDir::cleanPath(chosen.isEmpty() ? defaultQQRoot() : chosen);
    if (!isFolder(root)) {
        addOrWaitFor(places, root);
        return places;
    }
    places.parents << root;
    // A root of the person's own choice holds received files itself, too.
    if (isRadarFolderSelectable(QQRadar))
        places.folders << root;
    for (const QString& account : subfolders(root)) {
        places.parents << account;
        const QString received = account + "/FileRecv";
        if (!isFolder(received))
            continue;
        places.folders << received;
        places.parents << received;
        if (isFolder(received + "/MobileFile"))
            places.folders << received + "/MobileFile";
    }
    return places;
}

QStringList wechatRoots()
{
    const QString chosen = radarMonitorPath(WechatRadar);
    if (!chosen.isEmpty())
        return {QDir::cleanPath(chosen)};
    const QString documents = os::documentsFolder();
    const QString data = os::applicationDataFolder();
    return {documents + "/xwechat_files", data + "/Tencent/xwechat/xwechat_files", documents + "/WeChat Files",
            data + "/Tencent/WeChat/WeChat Files"};
}

RadarPlaces wechatPlaces()
{
    static const QRegularExpression month("[0-9]{4}-[0-9]{2}");
    RadarPlaces places;
    for (const QString& root : wechatRoots()) {
        if (!isFolder(root)) {
            addOrWaitFor(places, root);
            continue;
        }
        places.parents << root;
        for (const QString& account : subfolders(root)) {
            places.parents << account;
            for (const QString& above : {QString("/msg"), QString("/FileStorage")}) {
                if (isFolder(account + above))
                    places.parents << account + above;
            }
            for (const char* subpath : {"/msg/file", "/Files", "/FileStorage/File"}) {
                const QString folder = account + subpath;
                if (!isFolder(folder))
                    continue;
                if (!inMessageStore(folder + '/')) {
                    places.folders << folder;
                    continue;
                }
                // A message store keeps its files in a folder for each month.
                places.parents << folder;
                for (const QString& each : subfolders(folder)) {
                    if (month.match(QFileInfo(each).fileName()).hasMatch())
                        places.folders << each;
                }
            }
        }
    }
    return places;
}

} // namespace

const QVector<int>& radarSources()
{
    static const QVector<int> sources = {QQRadar, WechatRadar, DownloadsRadar, DesktopRadar, DocumentsRadar};
    return sources;
}

bool isRadarSource(int source)
{
    return sourceOf(source) != nullptr;
}

RadarPlaces radarPlaces(int source)
{
    RadarPlaces places;
    switch (source) {
    case QQRadar:
        return qqPlaces();
    case WechatRadar:
        return wechatPlaces();
    case DownloadsRadar:
        addOrWaitFor(places, os::downloadsFolder());
        break;
    case DesktopRadar:
        places.recursive = true;
        addOrWaitFor(places, os::ownDesktopFolder());
        break;
    case DocumentsRadar:
        addOrWaitFor(places, os::documentsFolder());
        break;
    default:
        break;
    }
    return places;
}

QString radarMonitorPath(int source)
{
    const Source* known = sourceOf(source);
    if (!known || !known->pathKey || !isRadarFolderSelectable(source))
        return {};
    return qzr::RegistryKey::cloud().value(kGroup + known->pathKey).toString();
}

bool isRadarFolderSelectable(int source)
{
    const Source* known = sourceOf(source);
    return known && known->selectableKey
           && qzr::RegistryKey::cloud().value(kGroup + known->selectableKey, true).toBool();
}

void setRadarMonitorPath(int source, const QString& folder)
{
    if (!isRadarFolderSelectable(source)) {
        throw Failure{ErrorCode::InvalidArgument, QObject::tr("The folder of this radar cannot be chosen.")};
    }
    if (!folder.startsWith('/') || !isFolder(folder))
        throw Failure::ofFile(folder, QFileInfo::exists(folder) ? ENOTDIR : ENOENT);
    qzr::RegistryKey::cloud().setValue(kGroup + sourceOf(source)->pathKey, QDir::cleanPath(folder));
    qzr::RegistryKey::flush();
}

bool isRadarSwitchOn(int source)
{
    const Source* known = sourceOf(source);
    return known && qzr::RegistryKey::plugins().value(kGroup + known->switchKey, known->switchDefault).toBool();
}

void setRadarSwitch(int source, bool on)
{
    if (const Source* known = sourceOf(source))
        qzr::RegistryKey::plugins().setValue(kGroup + known->switchKey, on);
}

RadarFilter::RadarFilter()
    : m_suffixes(excludedSuffixes())
{
}

bool RadarFilter::excludes(int source, const QString& path) const
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (suffix.contains("tmp") || m_suffixes.contains(suffix) || name.startsWith('.'))
        return true;
    if (source == WechatRadar && inMessageStore(path) && kImageSuffixes.contains(suffix))
        return true;
    return (source == DesktopRadar || source == WechatRadar) && endsInDigest(suffix);
}

} // namespace service
