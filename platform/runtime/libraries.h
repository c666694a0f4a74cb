#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QLibrary;

/// The suite's add-on libraries, known by the relative paths under which the suite installs them on any system. Each
/// is loaded once and stays loaded while the registry lives.
class KLibraries
{
public:
    KLibraries();
    ~KLibraries();

    /// Loads the add-on at \a relativePath; \a version, when not empty, must be the library's version. True when it is
    /// loaded, also from before.
    bool load(const QString& relativePath, const QString& version);
    /// The loaded add-on, or null.
    QLibrary* item(const QString& relativePath) const;

    /// The file that \a relativePath stands for on this system, such as "addons/x/x.dll" for lib/narvbox/libx.so.
    static QString fileOf(const QString& relativePath);

private:
    QHash<QString, std::shared_ptr<QLibrary>> m_loaded;
};
