// What the user menus and panels share: the card-background look, the add-on's folders, the cache of remote
// pictures, the colour texts of remote material and the three-state icons of the user pane.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace userpanel {

/// The newer look of the panels: the product's switch "cardBackgroundPersonlPanel", read once, and the configuration's
/// "TamselEnableCardBackground", read at every call.
bool isCardBackgroundEnabled();

/// The kinds of the add-on's folders.
enum class AddonDir { List = 0, ListVersion = 1, Pool = 2, Data = 3, Root = 4, Office = 8, ListV2 = 9 };

/// The folder of that kind relative to an add-on root; empty for a kind that has none.
QString addonRelativePath(int kind, const QString& name = {});
/// The absolute folder of that kind, made when \a create is true. Never ends with "/".
QString addonDirPath(int kind, bool create, const QString& name = {});

/// The name under which a remote picture is cached: the last segment of its address. Empty when that could name
/// anything but a file of the cache folder: empty, ".", ".." or holding a separator.
QString pictureCacheName(const QString& url);
/// The cached copy of a remote picture of the user menus, in the cache folder "kprivilegeresource", which is made
/// when missing. Empty when the address gives no usable file name (pictureCacheName), so that nothing is looked up
/// or downloaded for it.
QString privilegeResourceFilePath(const QString& url);

/// "rgba(r,g,b,a)" with an alpha from 0 to 1; an invalid colour for any other text.
QColor colorFromRgbaText(const QString& text);

/// The icon set \a name of the user pane, with its hovered and pressed looks, at \a size.
QIcon userPaneStateIcon(const QString& name, const QSize& size);

/// The membership site, the product's domain "vip"; empty when none is configured.
QString membershipSiteUrl();

} // namespace userpanel
