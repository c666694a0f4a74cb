#include "platform/os/command_switches.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "programs/diagnostic/diagnosis.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>

namespace {

const char kUsage[] = R"(Usage: narvbox-diagnostic [/source=SOURCE] [/randomCode=CODE] [SWITCH...]

Looks for what keeps Narvbox's local cloud service from syncing, and repairs what it safely can: it starts the
service again when it does not answer, makes the cache folder when it is missing and makes it writable for its owner
when it is not. A file that bears the cache folder's name is kept: it is moved aside, beside the folder, with
"moved aside" added to its name. It checks that the database can be read and is not held locked, that the disk has
room, and that the sync folders are there. It never removes or changes a person's file.

Narvbox has the launcher run it after sync tasks fail, with these switches:
  /source=SOURCE              who asked
  /feedbackParams=BASE64      the asker's feedback id and title
  /randomCode=CODE            the code that the answer repeats, so that the asker knows it for its own
  /autoRepair=true, /silentStart=true, /skipUac=true|false
                              a repair without asking, as the asker wants it

The answer goes to the programs of the service as a notice; the findings are printed as well.

  -h, --help                  shows this text
  -v, --version               shows the version

It ends with 0 when the answer was delivered, and 1 when the service could not be reached.
)";

} // namespace

int main(int argc, char** argv)
{
    os::closeInheritedDescriptors();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(NARVBOX_VERSION);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString first = arguments.value(0);
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    if (first == "--version" || first == "-v") {
        std::printf("narvbox-diagnostic %s\n", NARVBOX_VERSION);
        return EXIT_SUCCESS;
    }
    if (first.startsWith("--")) {
        std::fprintf(stderr, "narvbox-diagnostic: unknown option: %s\nTry 'narvbox-diagnostic --help'.\n",
                     qUtf8Printable(first));
        return EXIT_FAILURE;
    }
    const QMap<QString, QString> switches = os::commandSwitches(arguments);
    const diagnostic::Diagnosis diagnosis = diagnostic::diagnose();
    const QByteArray findings = QJsonDocument(QJsonObject{{"source", switches.value("source")},
                                                          {"detected", diagnosis.detected},
                                                          {"repaired", diagnosis.repaired}})
                                    .toJson(QJsonDocument::Compact);
    KxLoggerLite::writeInfo("diagnostic", QString::fromUtf8(findings));
    std::printf("%s\n", findings.constData());
    return diagnostic::answer(switches.value("randomcode"), diagnosis) ? EXIT_SUCCESS : EXIT_FAILURE;
}
