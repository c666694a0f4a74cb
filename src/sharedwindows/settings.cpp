#include "sharedwindows/settings.h"

#include "core/settings/shared_windows.h"

using narvbox::Setting;
using namespace narvbox::settings;

namespace sharedwindows {
namespace {

int positive(const Setting<int>& setting)
{
    const int value = setting.value();
    return value > 0 ? value : setting.defaultValue();
}

} // namespace

int serverKeySerial()
{
    sharedWindowsServerKeySerial.sync();
    return sharedWindowsServerKeySerial.value();
}

void setServerKeySerial(int serial)
{
    sharedWindowsServerKeySerial.set(serial);
    sharedWindowsServerKeySerial.sync();
}

int getMaxConnectTimes()
{
    static const int times = positive(sharedWindowsMaxConnectTimes);
    return times;
}

std::chrono::milliseconds taskTimeout()
{
    static const std::chrono::milliseconds timeout(positive(sharedWindowsTaskTimeout));
    return timeout;
}

} // namespace sharedwindows
