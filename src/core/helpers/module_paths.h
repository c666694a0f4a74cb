#pragma once

#include <QStringList>

// Where Narvbox's own files, pages and images are.
namespace narvbox::NarvBoxHelper {

QString moduleDirPath();
/// The library's file name without "lib" and its suffix.
QString moduleBaseName();
/// The folder of translations and pages, with a closing slash.
QString muiDirPath();
QString subthemeDirPath();
/// A file or folder relative to the module folder. An absolute name comes back unchanged.
QString skinFilePath(const QString& name);

/// The address below which the local pages lie, with a closing slash. By default it is a plain absolute path.
QString localWebRoot();
QString localWebPageUrl(const QString& page);
/// Empty for a key that is not configured.
QString domainUrl(const QString& key);
QStringList domainUrls(const QStringList& keys);

QString gifResourcePath(const QString& name);
QString svgIcon40Path(const QString& name);
/// The name of an image's double-size form on a screen scaled by 1.5 or more.
QString hiDpiImageName(const QString& name);

} // namespace narvbox::NarvBoxHelper
