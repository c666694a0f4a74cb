#include "features/transfer/private_folder_link.h"

#include "core/settings/setting.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace transfer {
namespace {

/// What the launcher expects of a link that it is to run; the suite's installation may give another.
const narvbox::Setting<QString> launchToken(narvbox::Store::Addon, "privateFolderLaunchToken",
                                            "5c1e0f7a9b3d4e2f8a6c0b1d3e5f7a9c");

QString base64(const QByteArray& bytes, bool padded)
{
    return QString::fromLatin1(bytes.toBase64(padded ? QByteArray::Base64Encoding : QByteArray::OmitTrailingEquals));
}

} // namespace

QString privateFolderLink()
{
    // In this order, as the start page reads it.
    const QByteArray start = QByteArrayLiteral("{\"action\":\"loadCloudFiles\",\"path\":\"")
                             + QStringLiteral("我的云文档\\\\私密文件夹").toUtf8()
                             + QByteArrayLiteral("\",\"ids\":\"0@virutal_item\\\\0@-2\"}");
    const QByteArray command = "/velarium plugin://pageStartPage?" + base64(start, false).toLatin1();
    const QByteArray ext = QJsonDocument(QJsonObject{{"source", "transmission_detail"}, {"type", "openSecretFolder"}})
                               .toJson(QJsonDocument::Compact);
    return "zykdrel://type=zyklaunch&cmd=" + base64(command, false) + "&token=" + launchToken.value()
           + "&ext=" + base64(ext, true);
}

} // namespace transfer
