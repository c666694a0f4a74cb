#pragma once

#include <QString>

/// The names of the special folders of a person's cloud documents, by the node types of the cloud service, for the
/// add-on and the service alike: the folders that one makes, the other finds under the same names.
namespace qzr::cloudnodes {

/// The node types that more than one program names.
enum Node : int {
    MyCloud = 0,
    Apps = 13,
    RadarBackups = 301,
    DesktopBackup = 302,
    WechatReceived = 303,
    QQReceived = 304,
    DownloadsBackup = 305,
};

/// In the translation in use where the product's configuration supports "CloudNodeTranslation", else the fixed name;
/// empty for a type without a name.
QString name(int type);
/// The name that does not depend on the language, by which the cloud service knew the folder before.
QString fixedName(int type);

} // namespace qzr::cloudnodes
