#include "core/helpers/module_paths.h"

#include "platform/os/paths.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/lite_style.h"

#include <QDir>

namespace narvbox::NarvBoxHelper {

QString moduleDirPath()
{
    return os::paths::moduleDir();
}

QString moduleBaseName()
{
    return "narvbox";
}

QString muiDirPath()
{
    return moduleDirPath() + "/mui/";
}

QString subthemeDirPath()
{
    return moduleDirPath() + "/res/subtheme";
}

QString skinFilePath(const QString& name)
{
    return QDir(moduleDirPath()).filePath(name);
}

QString localWebRoot()
{
    const bool belowFrameworks = moduleDirPath().startsWith(qzr::dirs::frameworks() + '/');
    return domainUrl("personallocal") + (belowFrameworks ? "/addons/narvbox/" : "/addons/drel/narvbox/");
}

QString localWebPageUrl(const QString& page)
{
    return localWebRoot() + page;
}

QString domainUrl(const QString& key)
{
    return KDomainMgr::instance()->getDomainUrl(key);
}

QStringList domainUrls(const QStringList& keys)
{
    QStringList urls;
    for (const QString& key : keys)
        urls.append(domainUrl(key));
    return urls;
}

QString gifResourcePath(const QString& name)
{
    return QString(":/gif/%1.gif").arg(name);
}

QString svgIcon40Path(const QString& name)
{
    return QString(":/icons_svg/40x40/%1.svg").arg(name);
}

QString hiDpiImageName(const QString& name)
{
    return KLiteStyle::dpi() >= 1.5 ? name + "X2" : name;
}

} // namespace narvbox::NarvBoxHelper
