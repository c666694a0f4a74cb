#pragma once

#include <QString>

namespace os {

/// Whether this machine's OpenGL can only be drawn in software: no graphics device that a driver could draw with
/// can be opened below \a devices, or the person has asked the drivers for software drawing. Then OpenGL costs a
/// compiler's worth of memory and start-up and draws no faster than a program's own software drawing.
bool openGLIsSoftwareOnly(const QString& devices = QStringLiteral("/dev"));

} // namespace os
