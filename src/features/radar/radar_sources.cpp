#include "features/radar/radar_sources.h"

#include "core/helpers/radar_folders.h"
#include "core/settings/radar.h"
#include "platform/os/known_folders.h"

#include <QDir>

namespace radar {
namespace {

const QString kDocuments = QStringLiteral(
    "narv,narvt,doc,dot,docx,dotx,docm,dotm,rtf,ux,uxt,xls,xlt,xlsm,xltx,xltm,xlsx,xml,qvd,qvdt,ppt,pot,pps,pptx,pptm,"
    "potx,potm,ppsx,ppsm,txt,prn,csv,pdf");
const QString kPictures = QStringLiteral(
    "bmp,rle,dib,jpeg,jpg,jpe,jpf,jpx,jp2,j2c,j2k,jpc,png,pms,gif,cr2,nef,dng,arw,ai,ico,pef,jfif,orf,psb,psd,raf,svg,"
    "tbi,tif,wdp,webp,wmf,emf,xbm,xpm,tga,crw,cr3,heic,mrw,pcx,ppm,pbm,pgm,rw2,ras,svgz,tiff,wbmp,wap,wbm,x3f,xmid");
/// The pictures that a backup counts.
const QString kCountedPictures = QStringLiteral(
    "bmp,rle,dib,jpeg,jpg,jpe,jpf,jpx,jp2,j2c,j2k,jpc,png,pms,gif,cr2,nef,dng,arw,ai,ico,pef,jfif,orf,psb,psd,raf,svg,"
    "tbi,tif,wdp,webp,wmf,emf,xbm,xpm,tga,rle");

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

const QStringList& countedSuffixes(int type)
{
    static const QStringList documents = kDocuments.split(',');
    static const QStringList documentsAndPictures = (kDocuments + ',' + kCountedPictures).split(',');
    return type == narvbox::NarvBoxHelper::WechatRadar ? documents : documentsAndPictures;
}

bool isQQFolderSelectable()
{
    static const bool selectable = narvbox::settings::qqFolderSelectable.value();
    return selectable;
}

bool isWechatFolderSelectable()
{
    static const bool selectable = narvbox::settings::wechatFolderSelectable.value();
    return selectable;
}

QString qqRoot()
{
    const QString fallback = narvbox::NarvBoxHelper::tencentFilesFolder();
    if (!isQQFolderSelectable())
        return fallback;
    const QString chosen = narvbox::settings::qqFolder.value();
    return QDir::cleanPath(chosen.isEmpty() ? fallback : chosen);
}

QString downloadFolder()
{
    // The folder that the service watches.
    const QString folder = os::downloadsFolder();
    return folder.isEmpty() ? QDir::homePath() + "/Downloads" : QDir::cleanPath(folder);
}

} // namespace radar
