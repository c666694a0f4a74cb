/*
 * Reads the desktop's program entries into a table of applications and starts their programs. The
 * first getInstance() call begins a background read: readEntries() turns entry files into plain
 * DesktopEntry values, and the handler in reload() makes a KAppObj of each, then announces
 * loadFinished(). A launch calls load(), waits for its signal, then calls openContext(), which
 * fills the file into the command through arguments(). Until loadFinished() the table is empty.
 */
#include "features/home/recapps/app_platform.h"

#include "core/helpers/open_local.h"
#include "platform/os/command_text.h"
#include "platform/runtime/background.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

namespace {

struct DesktopEntry
{
    QString id;
    QString name;
    QStringList command;
};

/// The name in the language of the interface, where the entry has one.
QString localName(const QHash<QString, QString>& keys)
{
    // A locale "de_DE" tries "Name[de_DE]", then "Name[de]", and falls back to the plain "Name".
    const QString locale = QLocale().name();
    for (const QString& key : {"Name[" + locale + "]", "Name[" + locale.section('_', 0, 0) + "]"}) {
        if (keys.contains(key))
            return keys.value(key);
    }
    return keys.value("Name");
}

/// The keys of the group "Desktop Entry" that say how to start the program; nothing for anything else.
std::optional<DesktopEntry> readEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QHash<QString, QString> keys;
    bool inEntry = false;
    QTextStream stream(&file);
    for (QString line; stream.readLineInto(&line);) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Other groups, such as those for a program's extra actions, have an Exec and a Name
            // of their own. Leaving them out keeps them from replacing the main ones in the hash,
            // where a later key overwrites an earlier one.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // The first equals sign splits the line, so "Exec=run --mode=x" keeps "run --mode=x" whole
        // as its value.
        const qsizetype equals = line.indexOf('=');
        if (inEntry && equals > 0 && !line.startsWith('#'))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    const QStringList command = os::splitCommandText(keys.value("Exec"));
    // An empty command is refused here because KAppObj takes m_command.first() without a check.
    if (keys.value("Type") != "Application" || keys.value("Hidden") == "true" || command.isEmpty())
        return std::nullopt;
    return DesktopEntry{QFileInfo(path).completeBaseName(), localName(keys), command};
}

/// The first entry of an id counts, as the folders come in the order of precedence.
QList<DesktopEntry> readEntries()
{
    QList<DesktopEntry> entries;
    QSet<QString> ids;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.desktop"}, QDir::Files)) {
            // completeBaseName() cuts just the last suffix: "org.sample.Tool.desktop" gives
            // "org.sample.Tool", where baseName() would give "org".
            const QString id = file.completeBaseName();
            if (ids.contains(id))
                continue;
            if (const auto entry = readEntry(file.filePath())) {
                ids << id;
                entries << *entry;
            }
        }
    }
    return entries;
}

} // namespace

KAppObj::KAppObj(const QString& id, const QString& name, const QStringList& command, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_command(command)
{
    setProperty("name", name);
}

bool KAppObj::isLoaded() const
{
    return !QStandardPaths::findExecutable(m_command.first()).isEmpty();
}

void KAppObj::load()
{
    // The outcome is settled now but signalled from the event loop, so a caller may still connect
    // after this call.
    QTimer::singleShot(0, this, isLoaded() ? &KAppObj::loadSuccess : &KAppObj::loadFailed);
}

bool KAppObj::openContext(const std::shared_ptr<KAppContext>& context)
{
    // The program is looked up again, as it may have gone since load().
    const QString program = QStandardPaths::findExecutable(m_command.first());
    if (program.isEmpty() || !context)
        return false;
    const QString file = context->parameters.value("file").toString();
    // The file and the program pass the checks of every file and program that Narvbox opens.
    if (file.isEmpty())
        return narvbox::NarvBoxHelper::openFile(arguments({}), program);
    const QString path = QFileInfo(file).absoluteFilePath();
    return narvbox::NarvBoxHelper::openLocalFileWith(path, program, arguments(path), context->parent);
}

QStringList KAppObj::arguments(const QString& file) const
{
    QStringList arguments;
    for (const QString& argument : m_command.mid(1)) {
        // A code that stands alone is the file, or nothing without one; within a text it is the file's path.
        if (QStringList{"%f", "%F", "%u", "%U"}.contains(argument)) {
            if (!file.isEmpty())
                arguments << file;
            continue;
        }
        QString expanded;
        for (int i = 0; i < argument.size(); ++i) {
            // Takes a percent sign and the character after it as one code. With "/a/b.pdf",
            // "--in=%f" becomes "--in=/a/b.pdf" and "100%%" becomes "100%"; an unknown code
            // vanishes, and a lone percent sign at the end stays.
            const QChar code = argument[i] == '%' && i + 1 < argument.size() ? argument[++i] : QChar();
            if (code.isNull())
                expanded += argument[i];
            else if (code == '%')
                expanded += '%';
            else if (QStringLiteral("fFuU").contains(code))
                expanded += file;
        }
        if (!expanded.isEmpty())
            arguments << expanded;
    }
    return arguments;
}

bool KAppRunner::startApp(KAppObj* app, const std::shared_ptr<KAppContext>& context)
{
    // Nothing is started here; the program runs from openContext().
    return app && context;
}

KAppMgr* KAppMgr::getInstance()
{
    static KAppMgr* manager = new KAppMgr;
    return manager;
}

KAppMgr::KAppMgr()
{
    reload();
}

void KAppMgr::reload()
{
    qzr::runInBackground(this, readEntries, [this](const QList<DesktopEntry>& entries) {
        // Deletes the former KAppObj objects, so a pointer from getApp() must not be kept
        // unguarded across a reload. The hash is emptied first, so that it never holds a deleted
        // object.
        qDeleteAll(std::exchange(m_apps, {}));
        for (const DesktopEntry& entry : entries)
            m_apps.insert(entry.id, new KAppObj(entry.id, entry.name, entry.command, this));
        // Set before the signal, because KRecAppManager::init() asks isLoaded() again when the
        // signal calls it.
        m_loaded = true;
        emit loadFinished();
    });
}
