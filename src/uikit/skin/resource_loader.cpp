/*
 * Sets up skin and translation once and finds icons by name. init() chooses between the host's
 * skin and our own and ties the clean-up to the end of the application. loadIcon() asks a drawing
 * helper first and turns to getIcon() when the result has no sizes; getIcon() reads an index that
 * its first lookup builds from a resource file. The single instance holds the host pointer, the
 * index and the flags that keep both set-ups from running twice.
 */
#include "uikit/skin/resource_loader.h"

#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/translators.h"
#include "platform/ui/core_application.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/skin/resource_icon_engine.h"

#include <QDir>
#include <QQueue>
#include <QResource>

using namespace narvbox::NarvBoxHelper;

namespace {

constexpr char translationName[] = "narvbox";

} // namespace

NarvBoxResourceLoader* NarvBoxResourceLoader::instance()
{
    static NarvBoxResourceLoader loader;
    return &loader;
}

void NarvBoxResourceLoader::init()
{
    if (std::exchange(m_initialised, true))
        return;
    if (m_exportObject)
        m_exportObject->applyHostSkin(moduleBaseName(), subthemeDirPath());
    else
        NarvBoxSkin::instance()->initSkin();

    qzr::KAppTranslators* translator = KCoreApplication::translator();
    if (!translator)
        return;
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &NarvBoxResourceLoader::onAppAboutToQuit);
    translator->installTranslation(muiDirPath(), {translationName}, translationName);
}

void NarvBoxResourceLoader::onAppAboutToQuit()
{
    // The translator is used unchecked because init() connects this slot only after it has found
    // one.
    KCoreApplication::translator()->uninstallTranslation(muiDirPath(), translationName);
    if (m_exportObject)
        m_exportObject->releaseHostSkin(moduleBaseName());
}

QIcon NarvBoxResourceLoader::loadIcon(const QString& names)
{
    NarvBoxResourceLoader* loader = instance();
    const QIcon icon = loader->m_exportObject ? KDrawHelper::loadIcon(names) : PyraLiteUi::KDrawHelper::loadIcon(names);
    return icon.availableSizes().isEmpty() ? loader->getIcon(names) : icon;
}

QIcon NarvBoxResourceLoader::getIcon(const QString& names)
{
    if (names.isEmpty())
        return {};
    loadIconIndex();
    QList<QPixmap> pixmaps;
    bool isSvg = false;
    // split() keeps empty parts and an unknown name gives a null pixmap, so the later names keep
    // their places: in "a;;c" the third part is still the selected variant.
    for (const QString& name : names.split(';')) {
        const IndexEntry entry = m_iconIndex.value(name);
        pixmaps.append(entry.pixmap);
        isSvg = isSvg || entry.isSvg;
    }
    return QIcon(new NarvBoxResourceIconEngine(pixmaps, isSvg));
}

void NarvBoxResourceLoader::loadIconIndex()
{
    // The flag is set before the work, so a data file that fails to register is not tried again
    // and the index stays empty.
    if (std::exchange(m_indexLoaded, true))
        return;
    const QString dataFile = subthemeDirPath() + "/res/2018white/2018white.data";
    if (!QResource::registerResource(dataFile))
        return;

    // Breadth first: of two files of one name, the deeper one stays.
    QQueue<QString> paths;
    paths.enqueue(":/narvbox/icons_svg");
    while (!paths.isEmpty()) {
        const QString path = paths.dequeue();
        if (!QFileInfo(path).isDir()) {
            indexFile(path);
            continue;
        }
        const auto filters = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString& entry : QDir(path).entryList(filters, QDir::NoSort))
            paths.enqueue(path + '/' + entry);
    }
    // The files vanish from the resource tree here. The index can do without them because
    // indexFile() has stored pixmaps, not paths.
    QResource::unregisterResource(dataFile);
}

void NarvBoxResourceLoader::indexFile(const QString& path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    if (suffix != "svg" && suffix != "png")
        return;
    const QIcon icon(new NarvBoxResourceIconEngine({path}));
    // An image without a usable size is left out. The key keeps inner dots: a.b.svg is found as
    // "a.b".
    if (const QSize size = icon.availableSizes().value(0); !size.isEmpty())
        m_iconIndex.insert(file.completeBaseName(), {icon.pixmap(size), suffix == "svg"});
}

QString getLoginUserId()
{
    return narvbox::signedInUserId();
}
