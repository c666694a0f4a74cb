#include "programs/launcher/sync_folders.h"

#include "platform/os/command_switches.h"
#include "platform/ui/file_dialog_look.h"
#include "programs/launcher/commands.h"
#include "programs/launcher/service.h"

#include <QApplication>
#include <QFileDialog>

namespace launcher {
namespace {

Outcome outcomeOf(const ServiceReply& reply)
{
    return reply.ok ? Outcome() : Outcome{Outcome::Failed, reply.message};
}

/// The caller may have put the value in quotation marks, which then reach us whole.
QString unquoted(const QString& value)
{
    return value.size() >= 2 && value.startsWith('"') && value.endsWith('"') ? value.mid(1, value.size() - 2) : value;
}

} // namespace

Outcome addSyncFolder(const QStringList& arguments)
{
    if (arguments.size() > 1 || os::isCommandSwitch(arguments.value(0)))
        return unknownCommand();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {Outcome::Failed, QObject::tr("A folder can be chosen only on the desktop.")};

    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    zoreroz::prepareFileDialog(dialog, QObject::tr("Choose a Folder to Sync"), QObject::tr("Sync"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString folder = dialog.selectedFiles().constFirst();
    return outcomeOf(askService("addSyncFolder", {{"localPath", folder}, {"callFrom", arguments.value(0)}}));
}

Outcome cancelFolderSync(const QStringList& arguments)
{
    const QStringList known{"folderpath", "appname", "from"};
    for (const QString& argument : arguments) {
        if (!os::isCommandSwitch(argument) || !known.contains(os::splitCommandSwitch(argument).key))
            return unknownCommand();
    }
    const QMap<QString, QString> switches = os::commandSwitches(arguments);
    const QString folder = unquoted(switches.value("folderpath"));
    if (folder.isEmpty())
        return unknownCommand();
    return outcomeOf(askService("cancelSyncFolder", {{"localPath", folder}, {"callFrom", switches.value("from")}}));
}

} // namespace launcher
