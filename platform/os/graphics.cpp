#include "platform/os/graphics.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace os {
namespace {

bool opens(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

} // namespace

bool openGLIsSoftwareOnly(const QString& devices)
{
    // The drivers' own switches for it, which they read as a flag.
    if (const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE"); !software.isEmpty() && software != "0")
        return true;
    // The free drivers draw through a render node of the kernel's graphics devices; the proprietary one of a vendor
    // through a device of its own.
    const QDir graphics(devices + "/dri");
    for (const QString& node : graphics.entryList({"renderD*"}, QDir::Files | QDir::System)) {
        if (opens(graphics.filePath(node)))
            return false;
    }
    return !opens(devices + "/nvidiactl");
}

} // namespace os
