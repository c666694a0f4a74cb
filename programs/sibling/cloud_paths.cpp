/*
 * Asks the cloud service which file a path names and fills in the arguments that identify it,
 * blocking the caller in a local event loop until the answer comes or 30 seconds pass.
 */
#include "programs/sibling/cloud_paths.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "schema/results_types.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <optional>

namespace {

constexpr int kPatienceMs = 30000;

} // namespace

bool resolveCloudPath(QMap<QString, QString>& arguments)
{
    if (!arguments.contains("path"))
        return true;
    // Taken out, so that "path" itself never reaches a window.
    QString path = arguments.take("path");
    // A relative path that exists under the working directory becomes absolute; another, such as
    // "Reports/a.docx", is sent as it stands, for the cloud documents.
    if (QFileInfo(path).isAbsolute() || QFileInfo::exists(path))
        path = QFileInfo(path).absoluteFilePath();

    static KCloudSvrProxy* const service = new KCloudSvrProxy;
    narv::drel::DrelIpcArg request;
    request.method = "findCloudFile";
    request.argMap = {{"path", path.toStdString()}};
    QEventLoop loop;
    std::optional<DrelIpcResult> answer;
    QObject receiver;
    service->asynCallEx("drelIpcCall", request,
                        cloud::Reply(&receiver, [&](bool ok, const QString&, const DrelIpcResult& result) {
                            if (ok && result.state == ResultState::Ok)
                                answer = result;
                            loop.quit();
                        }));
    QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!answer) {
        QTextStream(stderr) << "No cloud file lies at " << path << Qt::endl;
        return false;
    }
    for (const char* key : {"fileId", "groupId", "fileName"}) {
        // What the caller gave explicitly wins over the answer.
        if (!arguments.contains(key))
            arguments.insert(key, cloud::entry(answer->resultMap, key));
    }
    return true;
}
