#include "platform/os/end_signals.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/translators.h"
#include "programs/service/service.h"
#include "programs/service/store/document_reader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextCodec>

#include <csignal>
#include <iostream>

using namespace service;

namespace {

using namespace std::chrono_literals;

/// How long a service that holds the lock has to greet us, or to end, before this one gives up.
constexpr auto kHolderPatience = 7s;
/// How long the lock is waited for between two greetings asked of its holder.
constexpr auto kLockPatience = 100ms;

/// Keeps answering, so that a person learns what is wrong instead of the service being started over and over.
int refuseEveryCall(cloud::Server& server, const Failure& failure, std::chrono::milliseconds idleTimeout)
{
    logFailure(failure);
    KxLoggerLite::flush();
    std::cerr << qPrintable(failure.message) << '\n';

    QTimer idle;
    QObject::connect(&server, &cloud::Server::called, &idle,
                     [&](const cloud::Call& call) { call.fail(failure.message); });
    QObject::connect(&idle, &QTimer::timeout, &QCoreApplication::quit);
    idle.start(idleTimeout);
    QCoreApplication::exec();
    return EXIT_FAILURE;
}

/// A service that holds the lock is given way to as soon as it greets us, however late: two clients that found none
/// start one each, and the one that won may be slow to start. Once it has greeted its clients it may be told to end,
/// and this one must not then take its place, which would outlive the end that was asked for. A holder that goes
/// without ever answering is waited for, and this one takes its place. It is never reported as running when nobody
/// can reach it.
int claimOrGiveWay(cloud::Server& server)
{
    using Result = os::NamedLock::Result;
    const QDeadlineTimer deadline(kHolderPatience);
    Result claim = server.listen();
    while (claim == Result::HeldByAnother && !deadline.hasExpired()) {
        if (cloud::serviceAnswers(std::chrono::milliseconds(deadline.remainingTime()))) {
            std::cerr << "The service is running already.\n";
            return EXIT_SUCCESS;
        }
        claim = server.listen(kLockPatience);
    }
    switch (claim) {
    case Result::Acquired:
        return -1;
    case Result::HeldByAnother:
        std::cerr << "Another service holds this user's lock but does not answer on its socket.\n";
        return EXIT_FAILURE;
    case Result::Failed:
        break;
    }
    std::cerr << "The service's socket cannot be opened.\n";
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    // The service reads the person's documents in processes of this kind, apart from all that it holds.
    if (argc == 2 && qstrcmp(argv[1], DocumentReader::kSwitch) == 0)
        return DocumentReader::serve();
    // It outlives whichever client started it, and must not keep what that client holds open, such as the sockets
    // of its browser's helper processes, which would then outlive it too.
    os::closeInheritedDescriptors();
    KxLoggerLite::takeQtMessages();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(NARVBOX_VERSION);
    // The folders that the service makes for Narvbox, such as those of the radar's backups, bear the names that
    // Narvbox finds them by, in the translation that it uses.
    qzr::KAppTranslators translators;
    translators.installTranslation(os::paths::moduleDir() + "/mui/", {qzr::kNarvboxTranslation});
    // Stored names must reach the disk unchanged, whatever the locale of the process that started this one.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    // Neither a limit on file sizes nor a closed terminal is a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);

    QCommandLineParser parser;
    parser.setApplicationDescription("The local cloud service of Narvbox. Narvbox starts it when it is needed.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"idle-timeout", "End after this long without a client or a transfer.", "seconds", "60"});
    const cloud::Server::Patience patience;
    parser.addOption({"client-idle-timeout", "Drop a client that sends nothing for this long.", "seconds",
                      QString::number(std::chrono::duration<double>(patience.idle).count())});
    parser.addOption({"client-stall-timeout",
                      "Drop a client that leaves a message unfinished or its answers unread for this long.", "seconds",
                      QString::number(std::chrono::duration<double>(patience.stalled).count())});
    parser.process(application);
    const auto milliseconds = [&](const QString& option) {
        return std::chrono::milliseconds(std::max(qRound(parser.value(option).toDouble() * 1000), 100));
    };
    const std::chrono::milliseconds idleTimeout = milliseconds("idle-timeout");

    // Every client holds a descriptor, and so does each file of a transfer.
    if (!os::raiseOpenFileLimit())
        KxLoggerLite::writeWarning("service", "main: the limit of open files could not be raised");

    cloud::Server server;
    server.setPatience({.idle = milliseconds("client-idle-timeout"), .stalled = milliseconds("client-stall-timeout")});
    if (const int ended = claimOrGiveWay(server); ended >= 0)
        return ended;

    std::optional<Service> service;
    try {
        service.emplace(server, os::paths::dataDir());
    } catch (const Failure& failure) {
        return refuseEveryCall(server, failure, idleTimeout);
    }
    service->setIdleTimeout(idleTimeout);
    QObject::connect(&*service, &Service::ended, &QCoreApplication::quit);
    // A person or the system that tells the process to end is answered like a client that does: the clients learn
    // that the end is meant, and start no service in its place.
    os::endOnSignals(&*service, [&] { service->end(); });
    return QCoreApplication::exec();
}
