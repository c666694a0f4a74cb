#include "features/home/device_ids.h"

#include "core/settings/home.h"

namespace home {
namespace {

QString scrambled(const QString& id, int key)
{
    QByteArray bytes = id.toUtf8();
    for (char& byte : bytes)
        byte = static_cast<char>(static_cast<quint8>(byte) ^ static_cast<quint8>(key));
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

QJsonObject scrambledDeviceIds(const QString& guid, const QString& hdid)
{
    using namespace narvbox::settings;
    return {{"guid", scrambled(guid, deviceGuidKey.value())}, {"hdid", scrambled(hdid, deviceHdidKey.value())}};
}

} // namespace home
