#include "platform/os/command_text.h"
#include "platform/os/paths.h"
#include "platform/os/tab_names.h"
#include "programs/host/transmission.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

#include <dlfcn.h>

namespace {

const char kUsageHead[] = R"(Usage: narvbox [SWITCH...]

Shows a person's cloud documents. A second start hands its switches to the Narvbox that runs.

A switch is /key=value, /key:value or /key, with - in place of / if you like; keys have no letter case.
A value with blanks is quoted as a whole: "/param=a b". Without switches, Narvbox opens on its messages.

  /tab=NAME             the tab or window to open, one of:
)";

const char kUsageRest[] = R"(  /from=SOURCE          where the request comes from, such as tray or desktop
  /source=TEXT          the source that the tab reports
  /options=A|B          showNarvBox, settings, folderselector, sharefolder, companyprivilege, cachelocator,
                        switchcachefinished, cachemigrate, showsyncfolderlist
  /param=TEXT           the parameter of an option; folderselector needs it
  /privilege=TEXT       what companyprivilege shows, which it needs
  /action=ACTION        exit, exitdlg or switchSceneModel
  /hidemain[=opendesktopsync]
                        keep the main window hidden
  /radarid=N /page=P    the file radar's source and page
  /groupid=ID           the team folder to browse
  /category=C /msgid=M  the message to select in the message channel

Whatever is not understood is named on the error stream, and passed over.

  -h, --help            shows this text
  -v, --version         shows the version
)";

/// The tabs come from the list by which the command is read, so that the help names what a person can open.
void printUsage()
{
    std::fputs(kUsageHead, stdout);
    for (const os::TabName& tab : os::tabNames())
        std::printf("                          %-19s %s\n", tab.word, tab.opens);
    std::fputs(kUsageRest, stdout);
}

using EntryPointFunction = int (*)(std::uintptr_t, std::uintptr_t, const wchar_t*);
using VersionFunction = QString (*)();

void* loadAddOn()
{
    const QByteArray path = QFile::encodeName(os::paths::moduleDir() + "/libnarvbox.so");
    // Lazily where a library leaves it so. Ours and the distribution's Qt libraries are linked to be bound whole as
    // they load, so that the linker's tables are read-only from then on; of the start's binding, ours is a small part.
    void* library = ::dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        std::fprintf(stderr, "narvbox: %s\n", ::dlerror());
    return library;
}

} // namespace

/// The channels through which a second start reaches the first.
extern "C" __attribute__((visibility("default"))) void GetHostInterface(HostInterface** host)
{
    static KHostTransmission transmission("narvbox");
    *host = &transmission;
}

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString only = arguments.size() == 1 ? arguments.first() : QString();
    if (only == "--help" || only == "-h") {
        printUsage();
        return 0;
    }

    void* library = loadAddOn();
    if (!library)
        return 1;
    if (only == "--version" || only == "-v") {
        const auto version = reinterpret_cast<VersionFunction>(::dlsym(library, "_Z21narvboxFeatureVersionv"));
        std::printf("narvbox %s\n", version ? qPrintable(version()) : "unknown");
        return version ? 0 : 1;
    }

    const auto entryPoint = reinterpret_cast<EntryPointFunction>(::dlsym(library, "EntryPoint"));
    if (!entryPoint) {
        std::fprintf(stderr, "narvbox: %s\n", ::dlerror());
        return 1;
    }
    return entryPoint(0, 0, os::joinCommandText(arguments).toStdWString().c_str());
}
