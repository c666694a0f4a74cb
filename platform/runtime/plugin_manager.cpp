/*
 * Looks for a plug-in's folder in several places in turn, and keeps a table of the objects that
 * plug-ins publish, announcing each by a signal.
 */
#include "platform/runtime/plugin_manager.h"

#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"

#include <QFileInfo>

KPluginManager* KPluginManager::instance()
{
    static KPluginManager manager;
    return &manager;
}

namespace {

bool isPluginName(const QString& name)
{
    // Keeps a name to a single path component, so that ".." or "a/b" cannot lead out of the
    // plug-in folders.
    return !name.isEmpty() && !name.startsWith('.') && !name.contains('/');
}

} // namespace

QString KPluginManager::userPluginFolder(const QString& name)
{
    return isPluginName(name) ? qzr::dirs::officeHome() + "/plugins/" + name : QString();
}

QString KPluginManager::getPluginPath(const QString& name) const
{
    if (!isPluginName(name))
        return {};
    // The first existing folder wins: the configured one, then the shipped one, then the user's
    // own.
    for (const QString& folder :
         {qzr::kcmc::value("Plugins", name), qzr::dirs::frameworks("addons/" + name), userPluginFolder(name)}) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // A plug-in may also be a lone library among the frameworks, whose folder is then the answer.
    return QFileInfo::exists(qzr::dirs::frameworks(qzr::getLibFileName(name))) ? qzr::dirs::frameworks() : QString();
}

void KPluginManager::registerPluginInstanceObject(const QString& name, QObject* object)
{
    // Inserted before the signal, so that a slot can already fetch the object. The table does not
    // own it.
    m_objects.insert(name, object);
    emit pluginInstanceObjectRegisted(name);
}
