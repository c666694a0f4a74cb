/*
 * Picks an icon for a file suffix by trying one source after another, and supplies the engine that
 * draws a configured picture. The engine holds just the path until the base class asks it to load.
 */
#include "uikit/skin/file_type_icons.h"

#include "platform/runtime/online_file_config.h"
#include "platform/ui/core_application.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/file_icon_provider.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// An unknown suffix becomes "other", so the names built from the kind are never left without one.
QString kindOf(const QString& suffix)
{
    const QString kind = KFileIconProvider::kindOfSuffix(suffix);
    return kind.isEmpty() ? "other" : kind;
}

} // namespace

KFileTypeIconEngine::KFileTypeIconEngine(QString path)
    : m_path(std::move(path))
{
}

QString KFileTypeIconEngine::iconNameForSuffix(const QString& suffix)
{
    return KFileIconProvider::iconName(kindOf(suffix));
}

QIcon KFileTypeIconEngine::iconForSuffix(const QString& suffix)
{
    if (const QString path = KCoreApplication::onlineFileConfigMgr()->iconPath(suffix); !path.isEmpty())
        return QIcon(new KFileTypeIconEngine(path));
    if (const QIcon icon = KDrawHelper::loadFileIconBySuffix(suffix); !icon.isNull())
        return icon;
    // The comparison is exact: "exe" falls back to the "msi" picture, "xyz" to "other".
    const bool isProgram = suffix == "exe" || suffix == "apk" || suffix == "dmg";
    return KDrawHelper::loadFileIconByType(isProgram ? "msi" : "other");
}

void KFileTypeIconEngine::loadSources()
{
    m_isSvg = m_path.endsWith(".svg");
    const QString file = QFileInfo(m_path).absoluteFilePath();
    // The reader gives an invalid size of (-1, -1) for a picture it can't read, which becomes (0,
    // 0) here.
    m_sizes.append(QImageReader(file).size().expandedTo({0, 0}));
    addFile(file, m_sizes.last(), QIcon::Normal, QIcon::Off);
}

QString KFileTypeIconEngine::key() const
{
    return "KFileTypeIconEngine";
}

QIconEngine* KFileTypeIconEngine::clone() const
{
    // The copy takes the loaded flag along with the inner icon, so a loaded engine's clone does
    // not load again.
    return new KFileTypeIconEngine(*this);
}

QIcon getFileListTypeIcon(const QString& suffix)
{
    const QIcon icon = KFileTypeIconEngine::iconForSuffix(suffix);
    return icon.isNull() ? KDrawHelper::loadIcon("filelist_type_" + kindOf(suffix)) : icon;
}
