#include "platform/runtime/libraries.h"

#include "platform/runtime/logger.h"
#include "platform/runtime/runtime.h"

#include <QFileInfo>
#include <QLibrary>

KLibraries::KLibraries() = default;

KLibraries::~KLibraries() = default;

QString KLibraries::fileOf(const QString& relativePath)
{
    // The suite names its add-ons by their Windows files; here each is a shared object among the frameworks.
    const QString baseName = QFileInfo(relativePath).completeBaseName();
    if (baseName.isEmpty() || relativePath.contains(QLatin1String("..")))
        return {};
    return qzr::dirs::frameworks(qzr::getLibFileName(baseName));
}

bool KLibraries::load(const QString& relativePath, const QString& version)
{
    if (m_loaded.contains(relativePath))
        return true;
    const QString file = fileOf(relativePath);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    auto library = version.isEmpty() ? std::make_shared<QLibrary>(file) : std::make_shared<QLibrary>(file, version);
    if (!library->load()) {
        KxLoggerLite::writeWarning("KLibraries", library->errorString());
        return false;
    }
    m_loaded.insert(relativePath, std::move(library));
    return true;
}

QLibrary* KLibraries::item(const QString& relativePath) const
{
    return m_loaded.value(relativePath).get();
}
