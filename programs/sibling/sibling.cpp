/*
 * Drives the shared windows from text commands and prints what becomes of them. runSibling()
 * builds one Sibling from the options, gives it the command line as its first command, and then
 * each line of standard input from within the event loop. Sibling::obey() turns words into calls
 * of the base class, whose callbacks come back through the overrides and are printed by report().
 */
#include "programs/sibling/sibling.h"

#include "programs/sibling/cloud_paths.h"

#include "sharedwindows/api/export_object.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

using KSharedWindowsDef::KSharedWindowUserProperty;
using KSharedWindowType::WindowType;
using Arguments = QMap<QString, QString>;

namespace {

// Commands and reports leave this prefix out: obey() puts it before the typed name and report()
// removes it again.
const QString kTypePrefix = QStringLiteral("KSharedWindowType_");

const char kUsage[] = R"(Asks for Narvbox's shared windows as another module of the suite would.

Commands, one on the command line and one a line on standard input:
  show TYPE [KEY=VALUE...]    prints "sent", or "unsent" while there is no server yet
  notify TYPE [KEY=VALUE...]  prints "taken" or "untaken"
  close TYPE
  quit
TYPE is HistoryDlg, FileConflictDlg, RestroreHistoryVersionDlg or HistoryVersionGuideDlg.
In place of fileId, groupId and fileName, path=PATH names a file in the cloud documents, such as path=Reports/a.docx,
or a file of the cloud drive on this computer.
A window is reported as "shown" or "failed" with its arguments, and as "closed" with its result.)";

// Prints one line, such as "shown HistoryDlg fileId=7", with the details in the order of their
// keys, as the map sorts them. Qt::endl flushes, so that a reader at the other end of a pipe gets
// the line at once.
void report(const QString& event, WindowType type, const Arguments& details = {})
{
    QStringList words{event, windowTypeToName(type).remove(kTypePrefix)};
    for (auto it = details.begin(); it != details.end(); ++it)
        words << it.key() + '=' + it.value();
    QTextStream(stdout) << words.join(' ') << Qt::endl;
}

class Sibling : public IKNarvBoxExportObjectBase
{
public:
    Sibling(int callFrom, const KSharedWindowUserProperty& property)
        : IKNarvBoxExportObjectBase(callFrom)
        , m_property(property)
    {
    }

    /// False when \a words are no command.
    bool obey(const QStringList& words)
    {
        // value() gives an empty string for a word that is missing, so "quit" needs no type and an
        // empty list is no error.
        const QString command = words.value(0);
        const WindowType type = KSharedWindowType::windowTypeFromName(kTypePrefix + words.value(1));
        Arguments arguments;
        // Split at the first "=" alone: "path=a=b.docx" gives the key "path" and the value
        // "a=b.docx". A word without "=" becomes a key with an empty value.
        for (const QString& pair : words.mid(2))
            arguments.insert(pair.section('=', 0, 0), pair.section('=', 1));

        // The command was understood and its failure is already printed, so it is dropped without
        // being called unknown.
        if (!resolveCloudPath(arguments))
            return true;
        // Queued, because the first command is obeyed before exec() runs, and a direct quit()
        // would then have no effect.
        if (command == "quit")
            QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        else if (command == "show" && isSharedWindow(type))
            report(showSharedWindow(type, nullptr, arguments) ? "sent" : "unsent", type);
        else if (command == "notify" && isSharedWindow(type))
            report(notifyExistWindow(type, arguments) ? "taken" : "untaken", type);
        else if (command == "close" && isSharedWindow(type))
            closeSelfWindow(type);
        else if (!words.isEmpty())
            return false;
        // Also reached with no words at all: a blank line, the end of the input or a start without
        // a command.
        return true;
    }

private:
    int getUserLevel() override { return m_property.level; }
    bool getAllowOpenOuterWindow() override { return m_property.allowOpenOuterWindow; }
    bool getAllowOpenWindowByOuter() override { return m_property.allowOpenWindowByOuter; }
    /// A module that carries out the conflict dialog's choice itself, or embeds it, says so among its arguments.
    bool prepareShowWindow(bool, WindowType, const Arguments& arguments, QWidget*&,
                           QVariantMap& creationArguments) override
    {
        // Both flags go from text to bool: an empty value, "0" and "false" become false, other
        // text true. An argument that was not given adds no entry.
        for (const char* key : {"handlerResultByCaller", "component"}) {
            if (arguments.contains(key))
                creationArguments.insert(key, QVariant(arguments.value(key)).toBool());
        }
        return true;
    }

    void notifyWindowMessage(WindowType type, const Arguments& arguments,
                             KSharedWindowsDef::KSharedWindowNotifyMsgType message, const Arguments& result) override
    {
        // Every message other than WindowShown is printed as the end of the window, with the
        // result in place of the arguments.
        if (message == KSharedWindowsDef::NotifyMsg_WindowShown)
            report("shown", type, arguments);
        else
            report("closed", type, result);
    }

    void handleWindowShowFailed(QWidget*, WindowType type, const Arguments& arguments) override
    {
        report("failed", type, arguments);
    }

    // This module has no skin of its own.
    bool usesHostSkin() override { return false; }
    void applyHostSkin(const QString&, const QString&) override { }
    void releaseHostSkin(const QString&) override { }
    void reservedForModule() override { }

    const KSharedWindowUserProperty m_property;
};

} // namespace

int runSibling()
{
    const QCommandLineOption caller("caller", "The module's caller id.", "id", "1");
    const QCommandLineOption level("level", "The module's priority, from 0 to 30.", "level", "0");
    const QCommandLineOption delegate("delegate", "Let other processes show this module's windows.");
    const QCommandLineOption serve("serve", "Show windows for other processes.");
    QCommandLineParser parser;
    parser.setApplicationDescription(kUsage);
    parser.addHelpOption();
    parser.addOptions({caller, level, delegate, serve});
    parser.addPositionalArgument("command", "The first command.", "[command...]");
    parser.process(*qApp);

    // toInt() gives 0 for text that is no number, so a mistyped caller or level counts as 0.
    Sibling sibling(parser.value(caller).toInt(),
                    {parser.value(level).toInt(), parser.isSet(delegate), parser.isSet(serve)});
    sibling.init();
    // showHelp() ends the process, here with exit code 2. Later lines that are no command get a
    // warning and the program goes on.
    if (!sibling.obey(parser.positionalArguments()))
        parser.showHelp(2);

    // Unbuffered, so that a line which is not yet read still wakes the notifier.
    QFile input;
    input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const QString line = QString::fromLocal8Bit(input.readLine());
        // readLine() returns nothing at the end of the input, while a blank line still holds its
        // line break. Without the switch-off, the notifier would fire without pause on a closed
        // input.
        notifier.setEnabled(!line.isEmpty());
        // splitCommand() honours double quotes, so a path with spaces can be one word: path="My
        // report.docx".
        if (!sibling.obey(QProcess::splitCommand(line)))
            qWarning("Not a command: %s", qPrintable(line.trimmed()));
    });

    // Other processes may still need this one, as their server or to show a window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The notifier and its handler use the locals above by reference, which live until this loop
    // returns.
    return QApplication::exec();
}
