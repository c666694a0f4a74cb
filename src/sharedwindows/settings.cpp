#include "sharedwindows/settings.h"

#include "core/settings/setting.h"

using narvbox::Setting;
using narvbox::Store;

namespace sharedwindows {
namespace {

const Setting<int> keySerial(Store::Cloud, "SharedWindowsManager/SharedWindowsServerKeySerialNum");

int positiveOr(const char* path, int fallback)
{
    const int value = Setting<int>(Store::Cloud, path).value();
    return value > 0 ? value : fallback;
}

void syncWithFile()
{
    narvbox::registryKey(Store::Cloud).syncedFile();
}

} // namespace

int serverKeySerial()
{
    syncWithFile();
    return keySerial.value();
}

void setServerKeySerial(int serial)
{
    keySerial.set(serial);
    syncWithFile();
}

int getMaxConnectTimes()
{
    static const int times = positiveOr("SharedWindowsManager/maxConnectTimes", 10);
    return times;
}

std::chrono::milliseconds taskTimeout()
{
    static const std::chrono::milliseconds timeout(positiveOr("KSharedWindowsTaskTimeout", 5000));
    return timeout;
}

} // namespace sharedwindows
