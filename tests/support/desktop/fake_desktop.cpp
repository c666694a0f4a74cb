/*
 * Puts a shell script in the place of a real program and reads back how it was started. Test and
 * script talk only through files beside the script: the script appends to .starts, the test writes
 * .code and .hold, and the script renames .hold to .held until the test removes it. FakeDesktop
 * gets its script found through PATH, FakeLauncher through a configuration value, and both change
 * that setting back when they are destroyed.
 */
#include "support/desktop/fake_desktop.h"

#include "platform/runtime/product.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace test {
namespace {

/// Each start appends the count of its arguments and the arguments, all ended by a null character, in one write. A
/// start that finds the program held takes the hold and ends only once it is let go.
constexpr char kScript[] = "#!/bin/sh\n"
                           "printf '%s\\0' \"$#\" \"$@\" >> \"$0.starts\"\n"
                           "read -r code < \"$0.code\"\n"
                           "if mv \"$0.hold\" \"$0.held\" 2>/dev/null; then\n"
                           "    while [ -e \"$0.held\" ]; do sleep 0.05; done\n"
                           "fi\n"
                           "exit \"$code\"\n";

QString freshProgramPath(const QString& name)
{
    // A number of its own for each program keeps the records of two recorders of the same name
    // apart.
    static int count = 0;
    return homePath(QStringLiteral("../recorders/%1/%2").arg(++count).arg(name));
}

} // namespace

Recorder::Recorder(const QString& path)
    : m_path(writeFile(path, kScript))
{
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script reads this file at each start, so it has to be there before the first one.
    setExitCode(0);
}

QList<QStringList> Recorder::starts() const
{
    QByteArrayList fields = readFile(m_path + ".starts").split('\0');
    // What follows the last null character is empty or a field still being written, so it is
    // dropped.
    fields.removeLast();
    QList<QStringList> starts;
    // A start with a and b gives the fields 2, a, b: 2 is less than 3, so it is whole. With only
    // 2, a there so far, it is left for a later call.
    while (!fields.isEmpty() && fields.first().toInt() < fields.size()) {
        QStringList arguments;
        for (int count = fields.takeFirst().toInt(); count > 0; --count)
            arguments << QString::fromUtf8(fields.takeFirst());
        starts << arguments;
    }
    return starts;
}

QStringList Recorder::next()
{
    if (waitFor([this] { return starts().size() > m_taken; }))
        return starts().at(m_taken++);
    // qFail only notes the failure and does not leave the function, so the caller goes on with an
    // empty list.
    QTest::qFail(qPrintable(QFileInfo(m_path).fileName() + " was not started"), __FILE__, __LINE__);
    return {};
}

void Recorder::setExitCode(int code)
{
    writeFile(m_path + ".code", QByteArray::number(code) + '\n');
}

void Recorder::holdNextStart()
{
    writeFile(m_path + ".hold", {});
}

void Recorder::letGo()
{
    // Before a start has taken the hold there is no such file, and the hold stays for the next
    // start.
    QFile::remove(m_path + ".held");
}

FakeDesktop::FakeDesktop()
    : m_formerPath(qgetenv("PATH"))
    , m_opener(freshProgramPath("xdg-open"))
{
    // The first match in PATH wins. The former folders stay behind it, as the script itself needs
    // mv and sleep.
    qputenv("PATH", QFile::encodeName(QFileInfo(m_opener.path()).path()) + ':' + m_formerPath);
}

FakeDesktop::~FakeDesktop()
{
    qputenv("PATH", m_formerPath);
}

QStringList FakeDesktop::opened() const
{
    QStringList targets;
    for (const QStringList& arguments : m_opener.starts())
        targets << arguments.value(0);
    return targets;
}

void FakeDesktop::holdNextOpening()
{
    m_opener.holdNextStart();
}

void FakeDesktop::letGo()
{
    m_opener.letGo();
}

void FakeDesktop::refuseEverything()
{
    constexpr int kNoProgramFound = 3;
    // The script notes its arguments before it ends, so opened() lists refused targets too.
    m_opener.setExitCode(kNoProgramFound);
}

FakeLauncher::FakeLauncher()
    : Recorder(freshProgramPath("launcher"))
{
    qzr::configs::overrideValue("Programs/Launcher", path());
}

FakeLauncher::~FakeLauncher()
{
    qzr::configs::overrideValue("Programs/Launcher", {});
}

QString FakeLauncher::nextBrowserPage()
{
    static const QString prefix = QStringLiteral("plugin://pageBrowser?");
    const QStringList started = next();
    // value() gives an empty string for an argument that is not there, so a start with too few
    // ends up here as well.
    if (started.value(0) != "/velarium" || !started.value(1).startsWith(prefix)) {
        QTest::qFail(qPrintable("Not a page of the browser: " + started.join(' ')), __FILE__, __LINE__);
        return {};
    }
    const QByteArray page = QByteArray::fromBase64(started.value(1).mid(prefix.size()).toLatin1());
    return QJsonDocument::fromJson(page).object().value("url").toString();
}

} // namespace test
