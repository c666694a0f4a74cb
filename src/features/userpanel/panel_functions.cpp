/*
 * Gives the user panel its helpers for add-on folders, cached pictures, colours, icons and the
 * membership site. The path of a privilege picture is put together from two of them:
 * pictureCacheName() takes the file name from the address and addonDirPath() provides the folder.
 * Failure is told by an empty value: an empty string, an invalid colour or an icon without files,
 * which callers have to check.
 */
#include "features/userpanel/panel_functions.h"

#include "core/helpers/module_paths.h"
#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace userpanel {
namespace {

/// The platform folder of the add-on's lists.
const QString kPlatform = QStringLiteral("linux-x64");
const QString kPictureFolder = QStringLiteral("kprivilegeresource");

// Worked out on the first call and kept for the life of the process; "narv" stands in when nothing
// is configured.
QString productName()
{
    static const QString name = [] {
        const QString configured = qzr::kcmc::value("PluginPlatformProductName", "value");
        return configured.isEmpty() ? QStringLiteral("narv") : configured;
    }();
    return name;
}

} // namespace

// The product switch is read once and kept, while the second condition is asked on each call as
// long as the switch is on.
bool isCardBackgroundEnabled()
{
    static const bool product = qzr::product::getFuncSwitchState("cardBackgroundPersonlPanel", true);
    return product && qzr::kcmc::support("TamselEnableCardBackground");
}

// For List with version 1.2.0 and the name "box" this gives "/addons/list/linux-x64/1.2.0/box"; an
// empty name becomes the application's. The other kinds ignore the name. A number outside the
// enumeration matches no case and yields an empty string.
QString addonRelativePath(int kind, const QString& name)
{
    const QString version = QCoreApplication::applicationVersion();
    switch (static_cast<AddonDir>(kind)) {
    case AddonDir::List:
        return "/addons/list/" + kPlatform + '/' + version + '/'
               + (name.isEmpty() ? QCoreApplication::applicationName() : name);
    case AddonDir::ListVersion:
        return "/addons/list/" + kPlatform + '/' + version;
    case AddonDir::Pool:
        return "/addons/pool/" + kPlatform;
    case AddonDir::Data:
        return "/addons/data/" + kPlatform;
    case AddonDir::Root:
        return "/addons";
    case AddonDir::Office:
        return "/addons/list/" + kPlatform + '/' + version + "/narvoffice";
    case AddonDir::ListV2:
        return "/addons/listV2/" + kPlatform + '/' + version;
    }
    return {};
}

// Root lies with the installed frameworks, the other kinds below the user's home folder and the
// product name. An unknown kind returns an empty path before anything is created. The result of
// mkpath() is not looked at, so a returned path is no proof that the folder exists.
QString addonDirPath(int kind, bool create, const QString& name)
{
    QString path;
    if (kind == static_cast<int>(AddonDir::Root))
        path = qzr::dirs::frameworks() + "/addons";
    else if (const QString relative = addonRelativePath(kind, name); !relative.isEmpty())
        path = qzr::dirs::localCorvellHome() + '/' + productName() + relative;
    if (path.isEmpty())
        return {};
    // Callers append "/" and a name themselves, so the path must not end in a slash.
    while (path.endsWith('/'))
        path.chop(1);
    if (create)
        QDir().mkpath(path);
    return path;
}

// "pictures/crown.png" gives "crown.png", and an address that ends in "/" gives nothing. The other
// refused names would not stand for a plain file once joined to a folder. Addresses with the same
// last part share one name.
QString pictureCacheName(const QString& url)
{
    const QString name = url.section('/', -1);
    if (name.isEmpty() || name == "." || name == ".." || name.contains('\\') || name.contains(QChar::Null))
        return {};
    return name;
}

// Creates the folder but not the file, so the caller can write to the path straight away or test
// whether the picture is there.
QString privilegeResourceFilePath(const QString& url)
{
    const QString name = pictureCacheName(url);
    if (name.isEmpty())
        return {};
    const QString folder = addonDirPath(static_cast<int>(AddonDir::Data), true) + '/' + kPictureFolder;
    QDir().mkpath(folder);
    return folder + '/' + name;
}

// "rgba(255,128,0,0.5)" gives 255, 128, 0 and an alpha of 127, since 0.5 * 255 = 127.5 is cut to a
// whole number. A part that is not a number counts as 0; anything but four parts gives an invalid
// colour.
QColor colorFromRgbaText(const QString& text)
{
    QString inner = text;
    inner.remove("rgba(").remove(')');
    const QStringList parts = inner.split(',');
    if (parts.size() != 4)
        return {};
    const auto part = [&](int index, double factor = 1) { return static_cast<int>(parts[index].toDouble() * factor); };
    QColor color;
    color.setRgb(part(0), part(1), part(2), part(3, 255));
    return color;
}

// The pressed look is stored under Selected and the hover look under Active, so whoever paints the
// icon has to ask for those modes. If no file of the set exists, the icon stays null.
QIcon userPaneStateIcon(const QString& name, const QSize& size)
{
    static const std::pair<const char*, QIcon::Mode> kModes[] = {
        {"_light_click", QIcon::Selected}, {"_light_hover", QIcon::Active}, {"_light_normal", QIcon::Normal}};
    QIcon icon;
    for (const auto& [suffix, mode] : kModes) {
        // Material may name a set that this version does not have.
        if (const QString file = QStringLiteral(":/icons_svg/userpane/%1%2.svg").arg(name, suffix); QFile::exists(file))
            icon.addFile(file, size, mode, QIcon::Off);
    }
    return icon;
}

QString membershipSiteUrl()
{
    return narvbox::NarvBoxHelper::domainUrl("vip");
}

} // namespace userpanel
