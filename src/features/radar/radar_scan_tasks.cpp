#include "features/radar/radar_scan_tasks.h"

#include "core/helpers/radar_folders.h"
#include "core/helpers/supported_types.h"
#include "core/helpers/switches.h"
#include "features/radar/radar_dir_scanner.h"
#include "features/radar/radar_sources.h"
#include "platform/os/known_folders.h"
#include "platform/os/mounts.h"
#include "platform/runtime/background.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

using namespace narvbox::NarvBoxHelper;

namespace {

constexpr int kEntriesBetweenPauses = 1000;
constexpr int kEarlyEntries = 10000;
constexpr int kDigestLength = 32;

std::atomic<std::chrono::milliseconds::rep> earlyPause{500};
std::atomic<std::chrono::milliseconds::rep> latePause{100};

std::mutex mountsGuard;
std::optional<os::MountTable> givenMounts;

os::MountTable mounts()
{
    const std::lock_guard lock(mountsGuard);
    return givenMounts ? *givenMounts : os::MountTable::current();
}

const QStringList& imageSuffixes()
{
    static const QStringList suffixes = QStringLiteral("bmp,jpeg,jpg,png,pns,gif,jpe,jpf,jpx,jp2,j2c,jpc").split(',');
    return suffixes;
}

/// Where WeChat keeps what arrives in a chat, a folder a month.
bool isMessageStore(const QString& folder)
{
    return folder.contains("/msg/file/") || folder.contains("/FileStorage/");
}

/// A suffix that is the digest that names a file of a chat's cache.
bool isDigestSuffix(const QString& lower)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
    return lower.size() > kDigestLength && digest.match(lower.right(kDigestLength)).hasMatch();
}

QString withSeparator(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

QStringList subfolderNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
}

/// Every folder below \a root, parents first, but those on another machine's share, whose listing could take for
/// ever and whose files did not arrive on this one, and what lies below them; links are not followed.
QStringList subfoldersOf(const QString& root)
{
    const os::MountTable table = mounts();
    // The table knows the places without links, which the folders below the root's own place are, as no link is
    // followed; a folder is told by that place, and listed by its path below the root as given.
    const QString real = QFileInfo(root).canonicalFilePath();
    if (real.isEmpty())
        return {};
    QStringList folders;
    QList<std::pair<QString, QString>> queue{{root, real}};
    while (!queue.isEmpty()) {
        const auto [folder, place] = queue.takeFirst();
        for (const QString& name : subfolderNames(folder)) {
            const QString inside = place + '/' + name;
            if (table.isNetworkPath(inside))
                continue;
            const QString path = folder + '/' + name;
            queue.append({path, inside});
            folders << path;
        }
    }
    return folders;
}

void pauseAt(int count)
{
    if (count % kEntriesBetweenPauses != 0)
        return;
    const auto pause = count < kEarlyEntries ? earlyPause.load() : latePause.load();
    if (pause > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
}

void listFolder(int type, const QString& folder, bool desktopTask, QList<DetectionFileInfo>& files)
{
    if (folder.isEmpty())
        return;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int count = 0;
    while (entries.hasNext()) {
        entries.next();
        pauseAt(++count);
        const QFileInfo file = entries.fileInfo();
        // A link is nothing that arrived in the folder, as the service's radar sees it too.
        if (file.isDir() || file.isSymLink()
            || KRadarScanTask::isExcludedFile(type, file.filePath(), file.suffix(), desktopTask))
            continue;
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(KRadarDirScanner::modifiedMSecs(file), Qt::UTC);
        files << DetectionFileInfo{file.fileName(), file.suffix().toLower(), file.size(), file.filePath(), {}, created};
    }
}

} // namespace

void KRadarScanTask::setPauses(const Pauses& pauses)
{
    earlyPause = pauses.early.count();
    latePause = pauses.late.count();
}

void KRadarScanTask::setMounts(std::optional<os::MountTable> table)
{
    const std::lock_guard lock(mountsGuard);
    givenMounts = std::move(table);
}

KRadarScanTask::KRadarScanTask(int type, BlackList blackList, bool desktopTask)
    : m_type(type)
    , m_blackList(std::move(blackList))
    , m_desktopTask(desktopTask)
{
    qRegisterMetaType<QList<DetectionFileInfo>>("QList<DetectionFileInfo>");
}

void KRadarScanTask::start(QObject* receiver, Done done) const
{
    qzr::runInBackground(
        receiver,
        [type = m_type, blackList = m_blackList, desktopTask = m_desktopTask] {
            const bool scanned = !desktopTask || type == DesktopRadar;
            QList<DetectionFileInfo> files =
                scanned ? scanFolders(type, folders(type), desktopTask) : QList<DetectionFileInfo>();
            removeBlackListedFiles(type, blackList, files);
            return files;
        },
        [type = m_type, done = std::move(done)](QList<DetectionFileInfo> files) { done(type, std::move(files)); });
}

QStringList KRadarScanTask::folders(int type)
{
    QStringList folders;
    switch (type) {
    case TencentRadar: {
        const QString root = radar::qqRoot();
        if (radar::isQQFolderSelectable() && QFileInfo(root).isDir())
            folders << withSeparator(root);
        for (const QString& account : subfolderNames(root)) {
            const QString received = root + '/' + account + "/FileRecv/";
            if (QFileInfo(received).isDir())
                folders << received;
        }
        break;
    }
    case WechatRadar:
        for (const QString& root : wechatRadarFolders()) {
            for (const QString& account : subfolderNames(root)) {
                for (const QString& subpath : wechatFileSubpathsCached()) {
                    const QString store = root + '/' + account + '/' + subpath + '/';
                    if (QFileInfo(store).isDir())
                        folders << store;
                }
            }
        }
        break;
    case WebDownloadRadar:
        folders << withSeparator(radar::downloadFolder());
        break;
    case DesktopRadar: {
        const QString desktop = QDir::cleanPath(os::ownDesktopFolder());
        folders << withSeparator(desktop);
        if (isDesktopSyncSupportedCached())
            folders << subfoldersOf(desktop);
        break;
    }
    default:
        break;
    }
    return folders;
}

bool KRadarScanTask::isExcludedFile(int type, const QString& filePath, const QString& suffix, bool desktopTask)
{
    const QString lower = suffix.toLower();
    if (lower.contains("tmp") || CloudModuleHlp::radarExcludeSuffixListCached().contains(lower))
        return true;
    if (type == DesktopRadar) {
        if (lower.size() <= kDigestLength) {
            const QFileInfo file(filePath);
            return file.isHidden() || CloudModuleHlp::isRadarExcludedFile(file);
        }
        return isDigestSuffix(lower);
    }
    if (type == WechatRadar && !desktopTask) {
        if (isMessageStore(filePath) && imageSuffixes().contains(lower))
            return true;
        return isDigestSuffix(lower);
    }
    return false;
}

QList<DetectionFileInfo> KRadarScanTask::scanFolders(int type, const QStringList& folders, bool desktopTask)
{
    static const QRegularExpression month(QStringLiteral("[0-9]{4}-[0-9]{2}"));
    QList<DetectionFileInfo> files;
    for (const QString& folder : folders) {
        switch (type) {
        case TencentRadar:
            listFolder(type, folder, desktopTask, files);
            listFolder(type, withSeparator(folder) + "MobileFile/", desktopTask, files);
            break;
        case WechatRadar:
            if (!isMessageStore(folder)) {
                listFolder(type, folder, desktopTask, files);
                break;
            }
            for (const QString& name : subfolderNames(folder)) {
                if (month.match(name).hasMatch())
                    listFolder(type, withSeparator(folder) + name + '/', desktopTask, files);
            }
            break;
        case WebDownloadRadar:
        case DesktopRadar:
            listFolder(type, folder, desktopTask, files);
            break;
        default:
            break;
        }
    }
    return files;
}

void KRadarScanTask::removeBlackListedFiles(int type, const BlackList& blackList, QList<DetectionFileInfo>& files)
{
    const QStringList removed = blackList.value(type);
    if (removed.isEmpty())
        return;
    const QSet<QString> keys(removed.begin(), removed.end());
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const DetectionFileInfo& file) {
                                   const QByteArray digest = QCryptographicHash::hash(file.filePath.toLower().toUtf8(),
                                                                                      QCryptographicHash::Md5);
                                   return keys.contains(QString::fromLatin1(digest.toHex()));
                               }),
                files.end());
}
