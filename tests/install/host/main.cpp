// Another program of the suite, built against the installed Narvbox package alone. It is a module that asks for
// Narvbox's shared windows, prints Narvbox's version, and runs each line of its standard input in Narvbox, on its own
// event loop, until "quit".

#include "app/exports.h"
#include "platform/runtime/host_interface.h"
#include "sharedwindows/api/export_object.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

class Module : public IKNarvBoxExportObjectBase
{
public:
    using IKNarvBoxExportObjectBase::IKNarvBoxExportObjectBase;

private:
    int getUserLevel() override { return 0; }
    bool getAllowOpenOuterWindow() override { return false; }
    bool getAllowOpenWindowByOuter() override { return false; }
    bool prepareShowWindow(bool, KSharedWindowType::WindowType, const QMap<QString, QString>&, QWidget*&,
                           QVariantMap&) override
    {
        return true;
    }
    void notifyWindowMessage(KSharedWindowType::WindowType, const QMap<QString, QString>&,
                             KSharedWindowsDef::KSharedWindowNotifyMsgType, const QMap<QString, QString>&) override
    {
    }
    void handleWindowShowFailed(QWidget*, KSharedWindowType::WindowType, const QMap<QString, QString>&) override { }
    bool usesHostSkin() override { return false; }
    void applyHostSkin(const QString&, const QString&) override { }
    void releaseHostSkin(const QString&) override { }
    void reservedForModule() override { }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    Module module(1);
    module.init();
    std::printf("narvbox %s\n", qPrintable(narvboxFeatureVersion()));
    std::fflush(stdout);

    QFile input;
    input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty() || line.trimmed() == "quit")
            QApplication::quit();
        else
            execNarvBox(QString::fromUtf8(line).trimmed());
    });
    return QApplication::exec();
}
