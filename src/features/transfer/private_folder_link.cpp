#include "features/transfer/private_folder_link.h"

#include "core/settings/private_folder.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace transfer {
namespace {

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
    return "zykdrel://type=zyklaunch&cmd=" + base64(command, false)
           + "&token=" + narvbox::settings::privateFolderLaunchToken.value() + "&ext=" + base64(ext, true);
}

} // namespace transfer
