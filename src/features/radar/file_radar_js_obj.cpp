#include "features/radar/file_radar_js_obj.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/file_types.h"
#include "core/helpers/open_local.h"
#include "core/helpers/radar_folders.h"
#include "core/request.h"
#include "core/settings/setting.h"
#include "features/radar/file_radar_page.h"
#include "platform/os/desktop.h"
#include "platform/runtime/process.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/runtime.h"
#include "web/calls/page_call.h"
#include "web/helpers/compact_launcher.h"

#include <QBuffer>
#include <QIcon>
#include <QJsonArray>
#include <QUrl>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr int kIconSize = 32;
const QLatin1String kRoot("HKEY_CURRENT_USER");

/// The components of a settings key, in lower case; none for one that climbs with "..".
std::optional<QStringList> keyComponents(const QString& path)
{
    QStringList parts = QString(path).replace('\\', '/').toLower().split('/', Qt::SkipEmptyParts);
    if (parts.contains("..") || parts.contains("."))
        return std::nullopt;
    return parts;
}

/// The key below "HKEY_CURRENT_USER", when \a path names the page's own key or one below it.
std::optional<qzr::RegistryKey> ownKey(const QString& path)
{
    const auto own = keyComponents(FileradarJsObj20::ownRegistryPath());
    const auto asked = keyComponents(path);
    if (!own || !asked || asked->size() < own->size() || asked->mid(0, own->size()) != *own)
        return std::nullopt;
    // The key's own part in any case, as the registry takes it; what lies below as written.
    const QStringList below = QString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts).mid(own->size());
    const qzr::RegistryKey key = narvbox::registryKey(narvbox::Store::Addon);
    return below.isEmpty() ? key : key.child(below.join('/'));
}

QString pngText(const QIcon& icon)
{
    const QPixmap pixmap = icon.pixmap(kIconSize, kIconSize);
    if (pixmap.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !pixmap.save(&buffer, "PNG"))
        return {};
    return QString::fromLatin1(bytes.toBase64());
}

qint64 secondsOf(const QVariant& time)
{
    const QDateTime date = time.toDateTime();
    if (date.isValid())
        return date.toSecsSinceEpoch();
    return time.toLongLong();
}

} // namespace

QString FileradarJsObj20::ownRegistryPath()
{
    return QStringList{kRoot,     "Software", qzr::organization(), qzr::productName(), qzr::productVersion(),
                       "plugins", "narvbox"}
        .join('\\');
}

FileRadar20* FileradarJsObj20::page() const
{
    return qobject_cast<FileRadar20*>(webView());
}

void FileradarJsObj20::getFileList(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    FileRadar20* radar = page();
    if (!radar)
        return;
    const int dirType = call.number("dirType");
    QJsonArray files;
    for (const NarvBoxRadarFileInfo& file : radar->getFileList(dirType, call.number("offset"), call.number("count"))) {
        files << QJsonObject{{"name", file.name},
                             {"date", QString::number(file.date.toSecsSinceEpoch())},
                             {"size", qint64(file.size)},
                             {"path", file.path}};
    }
    // The page shows its list as loading until the scan's "refresh", rather than as empty.
    call.answer({{"folderList", files}, {"scanning", radar->isScanPending(dirType)}});
}

void FileradarJsObj20::updateFolderInfo(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (page())
        emit sigUpdateFolderInfo(call.number("dirType"));
}

void FileradarJsObj20::getSyncStatus(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({{"status", narvbox::NarvBoxHelper::isRadarBackupEnabled(call.number("dirType"))}});
}

void FileradarJsObj20::closeDlg(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    emit sigCloseDlg();
}

void FileradarJsObj20::isDir(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({{"ret", QFileInfo(call.text("dirPath")).isDir()}});
}

void FileradarJsObj20::openDir(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    const QString path = call.text("dirPath");
    if (!path.isEmpty() && QFileInfo::exists(path))
        narvbox::NarvBoxHelper::openContainingFolder(path);
}

void FileradarJsObj20::syncDir(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    emit sigSyncDir(call.number("dirType"), call.flag("open"));
}

void FileradarJsObj20::openCloudDisk(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    emit sigOpenCloudDisk(call.number("dirType"));
}

void FileradarJsObj20::getCloudDiskPath(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (FileRadar20* radar = page())
        call.answer({{"path", radar->getCloudDiskPath()}});
}

void FileradarJsObj20::getVipType(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        call.answer({{"vipInfo", service->vipFlags()}});
}

void FileradarJsObj20::updateCloudSpaceSize(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    emit sigUpdateCloudSpaceSize();
}

void FileradarJsObj20::getIcon(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    QJsonArray icons;
    for (const QString& path : call.texts("localFullPathList")) {
        const QString suffix = QFileInfo(path).suffix();
        // Programs carry icons of their own.
        const bool cached = suffix.compare("exe", Qt::CaseInsensitive) != 0;
        QString icon = cached ? m_icons.value(suffix) : QString();
        if (icon.isEmpty()) {
            icon = pngText(narvbox::NarvBoxHelper::fileTypeIconFromSuffix(QFileInfo(path)));
            if (cached && !icon.isEmpty())
                m_icons.insert(suffix, icon);
        }
        QJsonObject entry{{"suffix", suffix}, {"localFullPath", path}};
        if (!icon.isEmpty())
            entry.insert("icon", icon);
        icons << entry;
    }
    call.answer({{"iconInfo", icons}});
}

void FileradarJsObj20::upgradeVip(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    emit sigUpgradeVip(call.text("csource"), call.text("payconfig"), call.text("position"), call.text("component"));
}

void FileradarJsObj20::updateOverSize(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    emit sigUpdateOverSize();
}

void FileradarJsObj20::fileSizeLimit(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service || !service->enableCloudPrivilegeV2())
        return call.answer({});
    const KDrelIpcLoginCache::Privileges privileges = service->getPrivileges({"filesize_limit"});
    // Without the privilege the page keeps the limits of the membership levels.
    if (privileges.isEmpty())
        return call.answer({});
    call.answer({{"fileSizeLimit", privileges.first() / kMiB}});
}

void FileradarJsObj20::enableCloudPrivilegeV2(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    PageCall(this, context).answer({{"callstatus", "ok"}, {"enable", service && service->enableCloudPrivilegeV2()}});
}

void FileradarJsObj20::openUrl(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    const QString text = call.text("url");
    const QUrl url(text);
    if (url.isValid() && !url.host().isEmpty() && qzr::ksafe::KProcess::checkUrl(text))
        os::openUrl(url);
}

void FileradarJsObj20::showTransmission(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    narvbox::NarvBoxHelper::launchCompactLauncher("/tessary /showtransmission:0 autologin");
}

void FileradarJsObj20::getDirRoot(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (FileRadar20* radar = page())
        call.answer({{"path", radar->getDirRoot(call.number("dirType"))}});
}

void FileradarJsObj20::openFile(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    // The page opens the files that it lists, and nothing else that it may be given.
    const QString path = call.text("filePath");
    if (const FileRadar20* radar = page(); radar && radar->listsFile(path))
        narvbox::NarvBoxHelper::openLocalFile(path);
}

void FileradarJsObj20::shareFile(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    if (!util->isLogined()) {
        call.answer({});
        return util->login();
    }
    if (!narvbox::cloudSvr())
        return call.answer({{"shared", false}});
    narv::drel::ShowFileShareDlgArg share;
    share.appName = "narvbox";
    share.filePath = call.utf8("filePath");
    share.fileName = call.utf8("fileName");
    share.fileSize = std::max<qint64>(0, call.longNumber("fileSize"));
    share.lastModifyTime = std::max<qint64>(0, secondsOf(call.arguments().value("lastModifyTime")));
    share.firstShowSetting = false;
    share.tabId = 0;
    // The service finds a received file by its path once its backup holds it; the page tells the person either way.
    typedRequest("showFileShareDlg", std::move(share))
        .send(this, [call](bool ok, const QString&, const StatusResult& result) {
            call.answer({{"shared", ok}, {"message", ok ? QString() : QString::fromStdString(result.message)}});
        });
}

void FileradarJsObj20::onTabChange(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    emit sigTabChange(call.number("dirType"));
}

void FileradarJsObj20::openVirtualCloudDisk(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    narvbox::NarvBoxHelper::launchCompactLauncher("/tessary /openvirtualclouddisk /startfrom=fileradar");
}

void FileradarJsObj20::readReg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString fallback = call.text("defaultValue");
    const auto key = ownKey(call.text("path"));
    if (!key)
        return call.answer({{"value", fallback}});
    const QVariant value = key->value(call.text("key"), fallback);
    call.answer({{"value", value.isNull() ? QString() : value.toString()}});
}

void FileradarJsObj20::writeReg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    if (const auto key = ownKey(call.text("path")); key && !call.text("key").isEmpty())
        key->setValue(call.text("key"), call.text("value"));
}

void FileradarJsObj20::selectDir(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (FileRadar20* radar = page())
        radar->selectDir(call);
}

void FileradarJsObj20::getDefaultDir(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const int dirType = call.number("dirType");
    if (FileRadar20* radar = page())
        call.answer({{"defaultDir", radar->getDefaultDir(dirType)}, {"dirType", dirType}});
}

void FileradarJsObj20::confirmDirModify(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (FileRadar20* radar = page())
        radar->confirmDirModify(call);
}

void FileradarJsObj20::isSupportDirModify(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const int dirType = call.number("dirType");
    if (FileRadar20* radar = page())
        call.answer({{"isEnabled", radar->isSupportDirModify(dirType)}, {"dirType", dirType}});
}
