#include "features/radar/radar_sources.h"

#include "core/helpers/radar_folders.h"
#include "core/settings/radar.h"
#include "platform/os/known_folders.h"
#include "platform/runtime/radar_files.h"

#include <QDir>

namespace radar {
namespace {

/// The pictures that a backup counts.
const QString kCountedPictures = QStringLiteral(
    "bmp,rle,dib,jpeg,jpg,jpe,jpf,jpx,jp2,j2c,j2k,jpc,png,pms,gif,cr2,nef,dng,arw,ai,ico,pef,jfif,orf,psb,psd,raf,svg,"
    "tbi,tif,wdp,webp,wmf,emf,xbm,xpm,tga,rle");

} // namespace

const QSet<QString>& documentSuffixes()
{
    return qzr::radar::documentSuffixes();
}

const QSet<QString>& documentAndPictureSuffixes()
{
    return qzr::radar::documentAndPictureSuffixes();
}

const QStringList& countedSuffixes(int type)
{
    static const QStringList documents = qzr::radar::documentSuffixes().values();
    static const QStringList documentsAndPictures = documents + kCountedPictures.split(',');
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

ShownNames::ShownNames(int type)
    : m_desktop(type == narvbox::NarvBoxHelper::DesktopRadar ? QDir::cleanPath(os::ownDesktopFolder()) + '/'
                                                             : QString())
{
}

QString ShownNames::of(const QString& path, const QString& fileName) const
{
    if (m_desktop.isEmpty() || !path.startsWith(m_desktop))
        return fileName;
    return path.mid(m_desktop.size());
}

} // namespace radar
