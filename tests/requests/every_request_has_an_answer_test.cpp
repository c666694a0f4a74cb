#include "platform/cloud/online_notice.h"
#include "platform/os/paths.h"
#include "programs/service/commands/command_line.h"
#include "programs/service/service.h"
#include "support/base/runner.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <optional>

namespace {

/// The functions that send a request, and those that wrap them, whose first argument is the method. That of
/// commandLineRequest() is a command line, named by its first switch.
const char kRequestFunctions[] = "typedRequest|genericRequest|callObjRequest|listRequest|textRequest|"
                                 "commandLineRequest|taskRequest|folderListRequest|asynCallEx|asyncCall";

/// Where the method of a request is chosen while the program runs, with every method that it can send. A function
/// that passes on the method of its caller lists none: the calls of that function name it.
const QMap<QString, QStringList> kChosenAtRunTime = {
    {"platform/web/platform_calls.cpp", {"listFolder", "listVersions"}},
    {"src/core/cloud_svr.cpp", {"getDrelFeatureSupports"}},
    {"src/core/http_interface.cpp", {"getVipExpireInfo", "getVipUpgradeBtnRecommandInfo"}},
    {"src/features/folders/sharefolder/share_folder_creation.cpp", {"createOnlineDocument", "createProcessFlowFile"}},
    {"src/features/transfer/transfer_requests.cpp", {}}, // transfer::taskRequest()
    {"src/features/settings/cloud_disk_page_handler.cpp", {"getSpecialInfoList", "getInfoListFromServer"}},
    {"src/features/settings/other_settings_page_handler.cpp",
     {"getTransBubbleFrequncy", "getNarvBoxAutoRunStatus", "getNarvBoxMiniAutoRunStatus", "getNarvBoxStartWithNarv",
      "getNarvBoxMessageFlickStatus", "setNarvBoxAutoRunStatus", "setNarvBoxMiniAutoRunStatus",
      "setNarvBoxStartWithNarv", "setNarvBoxMessageFlickStatus"}},
    {"src/features/settings/windows_page_handler.cpp",
     {"getToDeleteFileSwitchStatus", "supportToDeleteFileWidget", "getToDeleteFileGuidePopStatus",
      "setToDeleteFileSwitchStatus", "setToDeleteFileGuidePopStatus", "setLocalBatchDeleteWidgetSwitchStatus"}},
    {"platform/os/desktop_notifications.cpp", {}}, // calls of the notification daemon, not of the service
    {"src/features/history/history_js_obj_operations.cpp",
     {"historyVersionSaveAs", "historyVersionRecover", "historyVersionUploadNewFile"}},
};

/// What Narvbox sends already for the features that are still to be built, and that the service does not answer yet,
/// by feature; command lines by their first switch. Each feature strikes its own off when it comes.
const QMap<QString, QStringList> kStillToCome = {};

QSet<QString> lowerCase(const QStringList& names)
{
    QSet<QString> lower;
    for (const QString& name : names)
        lower << name.toLower();
    return lower;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

/// What the sources of Narvbox and of the platform that it brings can ask of the service.
struct Sent
{
    QSet<QString> methods;
    /// By the first switch.
    QSet<QString> commandLines;
    /// Requests that choose their method while the program runs, where kChosenAtRunTime says nothing: file and line.
    QStringList unlisted;
    /// Methods that Narvbox answers itself, for a window that it has (KCloudSvrProxy::serveLocally).
    QSet<QString> servedLocally;

    static Sent read()
    {
        // The function, a template argument or none, then a literal method or anything up to the next argument.
        static const QRegularExpression call(
            QStringLiteral("\\b(%1)\\s*(?:<[^<>()]*>)?\\s*\\(\\s*(?:QStringLiteral\\(\\s*)?(?:\"([^\"]*)\"|([^,)]*))")
                .arg(kRequestFunctions));
        // Such as "const QString& method": the function itself, declared or defined.
        static const QRegularExpression parameter("^(const\\s+)?[A-Za-z_][\\w:<>]*\\s*[&*]*\\s+[A-Za-z_]\\w*$");

        Sent sent;
        const QDir root(NARVBOX_SOURCE_DIR);
        for (const char* folder : {"src", "platform"}) {
            QDirIterator files(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = root.relativeFilePath(files.next());
                // They define the request functions.
                if (path.startsWith("src/core/request."))
                    continue;
                QFile file(root.filePath(path));
                if (!file.open(QIODevice::ReadOnly))
                    QTest::qFail(qPrintable("cannot read " + path), __FILE__, __LINE__);
                sent.readFile(path, QString::fromUtf8(file.readAll()), call, parameter);
            }
        }
        return sent;
    }

    void readFile(const QString& path, const QString& text, const QRegularExpression& call,
                  const QRegularExpression& parameter)
    {
        static const QRegularExpression served(QStringLiteral("\\bserveLocally\\(\\s*\"([^\"]+)\""));
        for (auto matches = served.globalMatch(text); matches.hasNext();)
            servedLocally << matches.next().captured(1);
        for (auto matches = call.globalMatch(text); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            const bool named = match.capturedStart(2) >= 0;
            const QString name = match.captured(2);
            const QString argument = match.captured(3).trimmed();
            if (named && match.captured(1) == "commandLineRequest")
                commandLines << service::CommandLine(name).name();
            else if (named && name != "drelIpcCall")
                methods << name;
            else if (named || (!argument.isEmpty() && !parameter.match(argument).hasMatch()))
                chosenAtRunTime(path, text.left(match.capturedStart()).count('\n') + 1);
        }
    }

    void chosenAtRunTime(const QString& path, int line)
    {
        if (!kChosenAtRunTime.contains(path))
            unlisted << QStringLiteral("%1:%2").arg(path).arg(line);
        for (const QString& method : kChosenAtRunTime.value(path))
            methods << method;
    }
};

} // namespace

/// Every method and command line that Narvbox can send has an answer: the service's, or the notice of the proxy for
/// a window that only an online account has. The sources tell what is sent, the service's own tables what it
/// answers.
class EveryRequestHasAnAnswerTest : public QObject
{
    Q_OBJECT

    Sent m_sent;
    cloud::Server m_server;
    std::optional<service::Service> m_service;
    QSet<QString> m_methods;
    QSet<QString> m_commandLines;
    QSet<QString> m_comingMethods;
    /// By the first switch in lower case, as it is written.
    QMap<QString, QString> m_comingCommandLines;

private slots:
    void initTestCase()
    {
        m_sent = Sent::read();
        m_service.emplace(m_server, os::paths::dataDir());
        const QStringList methods = m_service->methods().names();
        m_methods = {methods.cbegin(), methods.cend()};
        m_commandLines = lowerCase(m_service->commands().names());
        for (const QStringList& names : kStillToCome) {
            for (const QString& name : names) {
                if (name.startsWith('/'))
                    m_comingCommandLines.insert(name.mid(1).toLower(), name);
                else
                    m_comingMethods << name;
            }
        }
    }

    void theSourcesAreReadWhole()
    {
        // A method of each way of sending, so that a pattern that no longer fits is noticed.
        for (const char* method : {"getSyncFolderList", "getStorageInfo", "getInfoList", "getGroupInfoList",
                                   "transOpenFile", "login", "listFolder"})
            QVERIFY2(m_sent.methods.contains(method), method);
        QVERIFY(m_sent.commandLines.contains("fileTransfer"));
        QVERIFY2(m_sent.unlisted.isEmpty(),
                 qPrintable("These requests choose their method while Narvbox runs; list what they can send: "
                            + m_sent.unlisted.join(", ")));
    }

    void everyMethodAndCommandLineIsAnswered()
    {
        QStringList unanswered;
        for (const QString& method : std::as_const(m_sent.methods)) {
            if (!m_methods.contains(method) && !cloud::onlineAccountWindows().contains(method)
                && !m_comingMethods.contains(method) && !m_sent.servedLocally.contains(method))
                unanswered << method;
        }
        for (const QString& commandLine : std::as_const(m_sent.commandLines)) {
            if (!m_commandLines.contains(commandLine.toLower())
                && !m_comingCommandLines.contains(commandLine.toLower()))
                unanswered << '/' + commandLine;
        }
        QVERIFY2(unanswered.isEmpty(), qPrintable("Nothing answers " + sorted(unanswered).join(", ")));
    }

    void whatIsStillToComeIsNeitherAnsweredNorUnsent()
    {
        QStringList current;
        for (const QString& method : std::as_const(m_comingMethods)) {
            if (m_methods.contains(method) || !m_sent.methods.contains(method))
                current << method;
        }
        const QSet<QString> sentCommandLines = lowerCase(m_sent.commandLines.values());
        for (auto coming = m_comingCommandLines.cbegin(); coming != m_comingCommandLines.cend(); ++coming) {
            if (m_commandLines.contains(coming.key()) || !sentCommandLines.contains(coming.key()))
                current << coming.value();
        }
        QVERIFY2(current.isEmpty(), qPrintable("Strike these off the list of what is to come: " + current.join(", ")));

        // The proxy refuses these before the service could answer them.
        QStringList refused;
        for (const QString& window : cloud::onlineAccountWindows()) {
            if (m_methods.contains(window))
                refused << window;
        }
        QVERIFY2(refused.isEmpty(),
                 qPrintable("The service answers windows of an online account: " + refused.join(", ")));
    }
};

NARVBOX_TEST(EveryRequestHasAnAnswerTest)
#include "every_request_has_an_answer_test.moc"
