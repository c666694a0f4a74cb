#include "platform/runtime/radar_files.h"

#include "platform/os/user.h"
#include "platform/runtime/cloud_nodes.h"

#include <QSysInfo>

namespace qzr::radar {
namespace {

const QString kDocuments = QStringLiteral(
    "narv,narvt,doc,dot,docx,dotx,docm,dotm,rtf,ux,uxt,xls,xlt,xlsm,xltx,xltm,xlsx,xml,qvd,qvdt,ppt,pot,pps,pptx,pptm,"
    "potx,potm,ppsx,ppsm,txt,prn,csv,pdf");
const QString kPictures = QStringLiteral(
    "bmp,rle,dib,jpeg,jpg,jpe,jpf,jpx,jp2,j2c,j2k,jpc,png,pms,gif,cr2,nef,dng,arw,ai,ico,pef,jfif,orf,psb,psd,raf,svg,"
    "tbi,tif,wdp,webp,wmf,emf,xbm,xpm,tga,crw,cr3,heic,mrw,pcx,ppm,pbm,pgm,rw2,ras,svgz,tiff,wbmp,wap,wbm,x3f,xmid");

QSet<QString> setOf(const QString& list)
{
    const QStringList entries = list.split(',');
    return {entries.begin(), entries.end()};
}

} // namespace

const QSet<QString>& documentSuffixes()
{
    static const QSet<QString> suffixes = setOf(kDocuments);
    return suffixes;
}

const QSet<QString>& documentAndPictureSuffixes()
{
    static const QSet<QString> suffixes = setOf(kDocuments + ',' + kPictures);
    return suffixes;
}

bool isListedSuffix(int source, const QString& suffix)
{
    const QString lower = suffix.toLower();
    if (lower.contains("tmp"))
        return false;
    switch (source) {
    case QQ:
    case Downloads:
    case Documents:
        return documentAndPictureSuffixes().contains(lower);
    case Wechat:
        return documentSuffixes().contains(lower);
    default:
        return true;
    }
}

namespace {

QString nodeName(int node, Names names)
{
    return names == Names::Fixed ? cloudnodes::fixedName(node) : cloudnodes::name(node);
}

} // namespace

QStringList backupRoot(Names names)
{
    return {nodeName(cloudnodes::Apps, names), nodeName(cloudnodes::RadarBackups, names), deviceName().toLower()};
}

QString backupFolderName(int source, Names names)
{
    switch (source) {
    case QQ:
        return nodeName(cloudnodes::QQReceived, names);
    case Wechat:
        return nodeName(cloudnodes::WechatReceived, names);
    case Downloads:
        return nodeName(cloudnodes::DownloadsBackup, names);
    case Desktop:
        return nodeName(cloudnodes::DesktopBackup, names);
    default:
        return {};
    }
}

QString deviceName()
{
    return os::userName() + '-' + QSysInfo::machineHostName();
}

} // namespace qzr::radar
