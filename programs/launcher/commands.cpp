#include "programs/launcher/commands.h"

#include "platform/os/command_switches.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "programs/launcher/documents.h"
#include "programs/launcher/links.h"
#include "programs/launcher/service.h"
#include "programs/launcher/shell_pages.h"
#include "programs/launcher/sync_folders.h"

#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace launcher {
namespace {

bool isWord(const QString& argument, const char* word)
{
    return argument.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

Outcome startAddOn(const QStringList& arguments)
{
    // With a leading "-", Qt or the browser engine might take a switch for one of their own.
    QStringList switches;
    for (const QString& argument : arguments) {
        if (os::isCommandSwitch(argument))
            switches << '/' + argument.mid(1);
    }
    if (!qzr::ksafe::KProcess::StartDetach(os::paths::program("narvbox"), switches))
        return {Outcome::Failed, QObject::tr("Narvbox could not be started.")};
    return {};
}

Outcome openDocument(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return unknownCommand();
    return isSuiteLink(arguments.first()) ? openSuiteLink(arguments.first()) : openLocalDocument(arguments.first());
}

Outcome viewPicture(const QStringList& arguments)
{
    return isWord(arguments.value(0), "/view") ? openDocument(arguments.mid(1)) : unknownCommand();
}

Outcome showShellPage(const QStringList& arguments)
{
    return arguments.isEmpty() ? unknownCommand() : openShellPage(arguments.first());
}

/// "/showtransmission[:LIST] [autologin]": the transfers, in Narvbox. The service signs in by itself.
Outcome showTransfers(const QStringList& arguments)
{
    if (!std::ranges::all_of(arguments, [](const QString& argument) { return isWord(argument, "autologin"); }))
        return unknownCommand();
    return startAddOn({"/tab=FileTransfer"});
}

/// "/openvirtualclouddisk [/startfrom=SOURCE]": the cloud drive's folder on this computer, which the service shows.
Outcome openCloudDrive(const QStringList& arguments)
{
    const os::CommandSwitch from = os::splitCommandSwitch(arguments.value(0));
    if (arguments.size() > 1 || (!arguments.isEmpty() && from.key != QLatin1String("startfrom")))
        return unknownCommand();
    const ServiceReply reply = askService("openVirtualCloudDisk", {{"openFrom", from.value}});
    return reply.ok ? Outcome() : Outcome{Outcome::Failed, reply.message};
}

/// No program here has such an icon, so it is hidden already.
Outcome hideMessageTrayIcon(const QStringList&)
{
    return {};
}

/// "/kdesktop [/StartFrom=SOURCE]": the desktop organiser, when it is installed.
Outcome startDesktopOrganiser(const QStringList& arguments)
{
    const os::CommandSwitch from = os::splitCommandSwitch(arguments.value(0));
    if (arguments.size() > 1 || (!arguments.isEmpty() && from.key != QLatin1String("startfrom")))
        return unknownCommand();
    const QString folder = KPluginManager::instance()->getPluginPath("kdesktop");
    const QString program = folder.isEmpty() ? QString() : folder + "/kdesktop";
    if (!os::isTrustedProgram(program))
        return {Outcome::Unavailable, QObject::tr("The desktop organiser is not installed.")};
    if (!qzr::ksafe::KProcess::StartDetach(program, arguments))
        return {Outcome::Failed, QObject::tr("The desktop organiser could not be started.")};
    return {};
}

/// The suite's tools that run as plug-ins, by their instance, with the program that runs each here.
struct PlugIn
{
    const char* instance;
    const char* program;
};

constexpr PlugIn kPlugIns[] = {
    {"zeradadereroveru", "narvbox-diagnostic"},
};

/// "/InstanceId=NAME LIBRARY SWITCH...": runs an installed plug-in's program with the switches, when the library is
/// that plug-in's own as installed.
Outcome runPlugIn(const QStringList& arguments)
{
    const os::CommandSwitch first = os::splitCommandSwitch(arguments.value(0));
    const QString instance = first.key == "instanceid" ? first.value : QString();
    const auto known =
        std::ranges::find_if(kPlugIns, [&](const PlugIn& plugIn) { return instance == plugIn.instance; });
    const QString folder = KPluginManager::instance()->getPluginPath(instance);
    const QFileInfo installed(folder + '/' + qzr::getLibFileName(instance));
    if (known == std::end(kPlugIns) || folder.isEmpty() || !installed.exists())
        return {Outcome::Unavailable, QObject::tr("This tool is not part of this installation.")};
    if (QFileInfo(arguments.value(1)).canonicalFilePath() != installed.canonicalFilePath())
        return unknownCommand();
    QStringList switches;
    for (const QString& argument : arguments.mid(2)) {
        if (!os::isCommandSwitch(argument))
            return unknownCommand();
        switches << argument;
    }
    if (!qzr::ksafe::KProcess::StartDetach(os::paths::program(known->program), switches))
        return {Outcome::Failed, QObject::tr("The tool could not be started.")};
    return {};
}

struct Command
{
    const char* name;
    /// Is given what follows the name.
    Outcome (*run)(const QStringList& arguments);
    /// The name may also come with a value, as "/name:value", which the command passes over.
    bool takesValue = false;

    bool isNamed(const QString& word) const
    {
        if (isWord(word, name))
            return true;
        const os::CommandSwitch entry = os::splitCommandSwitch(word);
        return takesValue && !entry.value.isEmpty() && isWord(word.left(1) + entry.key, name);
    }
};

constexpr Command kCommands[] = {
    {"/narvbox", startAddOn},
    {"/narv", openDocument},
    {"/qvw", openDocument},
    {"/ux", openDocument},
    {"/pdf", openDocument},
    {"/photo", viewPicture},
    {"/velarium", showShellPage},
    {"/hidemessagetrayicon", hideMessageTrayIcon},
    {"/showtransmission", showTransfers, true},
    {"/openvirtualclouddisk", openCloudDrive},
    {"/addsyncfolderfromnarvbox", addSyncFolder},
    {"/cancelfoldersync", cancelFolderSync},
    {"/kdesktop", startDesktopOrganiser},
    {"Run", runPlugIn},
};

} // namespace

Outcome runCommand(QStringList arguments)
{
    // The launcher serves the team-office application's commands itself, and the service signs in by itself.
    for (const char* prefix : {"/tessary", "autologin"}) {
        if (isWord(arguments.value(0), prefix))
            arguments.removeFirst();
    }

    const QString name = arguments.value(0);
    if (isSuiteLink(name))
        return openSuiteLink(name);
    for (const Command& command : kCommands) {
        if (command.isNamed(name))
            return command.run(arguments.mid(1));
    }
    return unknownCommand();
}

Outcome unknownCommand()
{
    return {Outcome::Refused, QObject::tr("Narvbox does not know this command, so nothing was done.")};
}

} // namespace launcher
