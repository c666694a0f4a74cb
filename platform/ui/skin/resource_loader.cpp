/*
 * Registers a skin's binary resource packs with Qt and maps the base name of each SVG in them to
 * its path. Loading an icon looks up the listed names there, builds a drawing on first use and
 * hands the shared drawings to a new icon engine. A name that the index lacks goes to one handler,
 * common to all loaders.
 */
#include "platform/ui/skin/resource_loader.h"

#include "platform/runtime/logger.h"
#include "platform/ui/skin/skin_icon_engine.h"

#include <QDirIterator>
#include <QResource>

namespace {

std::function<void(const QString&)>& missingIconHandler()
{
    static std::function<void(const QString&)> handler = [](const QString& name) {
        KxLoggerLite::writeInfo("skin", "IKResourceLoader::loadIcon no icon " + name);
    };
    return handler;
}

} // namespace

IKResourceLoader::~IKResourceLoader()
{
    for (const QString& pack : std::as_const(m_packs))
        QResource::unregisterResource(pack);
}

void IKResourceLoader::setPacks(const QStringList& files)
{
    if (files == m_packs)
        return;
    // The exchange stores the new list and yields the old one, so the destructor later unregisters
    // just what is registered here.
    for (const QString& pack : std::exchange(m_packs, files))
        QResource::unregisterResource(pack);
    for (const QString& pack : files)
        QResource::registerResource(pack);
    if (!QDir::searchPaths("res").contains(":/"))
        QDir::addSearchPath("res", ":/");

    // Icons already handed out share ownership of their drawings, so they still draw after this.
    m_index.clear();
    for (QDirIterator it(":/icons_svg", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // The key has no folder: of two files "a/close.svg" and "b/close.svg", the one visited
        // last stays.
        m_index.insert(it.fileInfo().completeBaseName(), {path});
    }
}

QStringList IKResourceLoader::iconNames() const
{
    QStringList names = m_index.keys();
    names.sort();
    return names;
}

bool IKResourceLoader::hasIcon(const QString& name) const
{
    return m_index.contains(name);
}

QIcon IKResourceLoader::loadIcon(const QString& names)
{
    const QStringList list = names.split(';');
    KSkinIconEngine::Variants variants;
    bool found = false;
    // Place i serves mode i, and places past the fourth are ignored. "a;;b" fills normal and
    // selected; the empty place is not reported as missing.
    for (int i = 0; i < std::min<int>(list.size(), variants.size()); ++i) {
        variants[i] = drawing(list[i]);
        found = found || variants[i];
    }
    return found ? QIcon(new KSkinIconEngine(list.first(), std::move(variants))) : QIcon();
}

std::shared_ptr<KSkinDrawing> IKResourceLoader::drawing(const QString& name)
{
    const auto entry = m_index.find(name);
    if (entry == m_index.end()) {
        if (!name.isEmpty())
            missingIconHandler()(name);
        return {};
    }
    if (!entry->drawing)
        entry->drawing = std::make_shared<KSkinDrawing>(entry->path);
    return entry->drawing;
}

void IKResourceLoader::setMissingIconHandler(std::function<void(const QString&)> handler)
{
    missingIconHandler() = std::move(handler);
}
