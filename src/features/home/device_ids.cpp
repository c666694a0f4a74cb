#include "features/home/device_ids.h"

#include "core/settings/setting.h"

namespace home {
namespace {

// The values that the receivers of the ids unscramble with.
const narvbox::Setting<int> guidKey(narvbox::Store::Addon, "homePage/guidKey", 0x5B);
const narvbox::Setting<int> hdidKey(narvbox::Store::Addon, "homePage/hdidKey", 0x3D);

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
    return {{"guid", scrambled(guid, guidKey.value())}, {"hdid", scrambled(hdid, hdidKey.value())}};
}

} // namespace home
