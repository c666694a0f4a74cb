#pragma once

#include "platform/ui/lite_style.h"
#include "support/base/shots.h"

#include <QCoreApplication>
#include <QProcess>

namespace test {

/// Saves the picture under \a name, with "@2x" added at scale 2.
inline void scaledShot(const QPixmap& picture, const QString& name)
{
    shot(picture, KLiteStyle::dpi() > 1 ? name + "@2x" : name);
}

/// Takes the pictures of \a testName once more at scale 2, in a run of its own: the scale is settled once a process.
/// Runs only the test functions \a functions when it names some. True in that run itself.
inline bool shootAtScaleTwo(const QString& testName, const QStringList& functions = {})
{
    if (KLiteStyle::dpi() > 1)
        return true;
    QProcess again;
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NARVBOX_SCALE", "2");
    again.setProcessEnvironment(environment);
    again.start(QCoreApplication::applicationFilePath(), QStringList{testName} + functions);
    return again.waitForFinished(300000) && again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0;
}

} // namespace test
