#pragma once

#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/program/remote_page.h"

#include <QProcess>

namespace test {

/// The sibling program, another module of the suite, spoken to a command a line. The pages of the windows that it
/// shows itself are reached as those of the program are.
class Sibling : public QProcess
{
public:
    explicit Sibling(const QStringList& arguments = {"--delegate"})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", RemotePage::remoteDebuggingAddress());
        environment.remove("QT_XCB_GL_INTEGRATION");
        setProcessEnvironment(environment);
        setProcessChannelMode(ForwardedErrorChannel);
        start(os::paths::program("narvbox-sibling"), arguments);
        waitForStarted();
    }
    ~Sibling() override
    {
        kill();
        waitForFinished();
    }

    void tell(const QString& command) { write(command.toUtf8() + '\n'); }

    /// Empty when no line comes in time.
    QString nextLine(int timeoutMs = 10000)
    {
        return waitFor([&] { return canReadLine(); }, timeoutMs) ? QString::fromUtf8(readLine().trimmed()) : QString();
    }

    /// The next line about a window, past the receipts of requests.
    QString nextEvent(int timeoutMs = 20000)
    {
        QString line = nextLine(timeoutMs);
        while (line.startsWith("sent ") || line.startsWith("unsent "))
            line = nextLine(timeoutMs);
        return line;
    }

    /// Asks for a window until a process that shows the shared windows has taken the request, as one does once the
    /// add-on has joined them.
    [[nodiscard]] bool show(const QString& typeAndArguments)
    {
        return waitFor(
            [&] {
                tell("show " + typeAndArguments);
                return nextLine().startsWith("sent ");
            },
            30000);
    }
};

} // namespace test
