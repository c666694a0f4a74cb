#include "programs/launcher/cache_folder.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/ui/file_dialog_look.h"
#include "schema/results_types.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWindow>

#include <memory>

namespace launcher {
namespace {

/// As the locator's page reads "currentState".
enum class MoveState { Moving = 1, Done = 2, Failed = 3 };

/// As the service pushes "cloudCacheMigrateState".
const char kMoveDone[] = "1";
const char kMoveFailed[] = "2";

void tellNarvbox(MoveState state, const QString& reason = {})
{
    const QJsonObject param{{"currentState", static_cast<int>(state)}, {"reason", reason}};
    const QByteArray encoded = QJsonDocument(param).toJson(QJsonDocument::Compact).toBase64();
    // Waited for, so that the running Narvbox hears the states in their order: a "moving" that came after "done"
    // would leave the guide waiting for a move that has ended.
    os::startAndWatch(os::paths::program("narvbox"),
                      {"/options=switchcachefinished", "/param=" + QString::fromLatin1(encoded)});
}

/// The chosen folder when it is empty; otherwise a new one in it, so that nothing there is in the way.
QString targetIn(const QString& chosen)
{
    if (QDir(chosen).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return chosen;
    return QDir(chosen).filePath(QObject::tr("Narvbox Cache"));
}

/// The folder that the person chooses, or empty. The dialog belongs to \a ownerWindow of another program, when it
/// names one: the window manager keeps it above that window and in its middle, rather than under a window that stays
/// on top.
QString askForFolder(quint64 ownerWindow)
{
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    zoreroz::prepareFileDialog(dialog, QObject::tr("Choose a New Place for the Cache"), {}, QDir::homePath());
    std::unique_ptr<QWindow> owner(ownerWindow ? QWindow::fromWinId(WId(ownerWindow)) : nullptr);
    if (owner) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner.get());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

Outcome moveCacheFolder(const QString& userId, quint64 ownerWindow)
{
    if (userId.isEmpty())
        return {Outcome::Refused, QObject::tr("The link names nobody whose cache could move.")};
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {Outcome::Failed, QObject::tr("A folder can be chosen only on the desktop.")};
    const QString chosen = askForFolder(ownerWindow);
    if (chosen.isEmpty())
        return {};

    KCloudSvrProxy service;
    QEventLoop waiting;
    MoveState state = MoveState::Moving;
    QString reason;
    QObject::connect(service.drelEventObject(), &KDrelEventObject::signal_notifyActionsMapDefault, &waiting,
                     [&](const QMap<QString, QString>& push) {
                         if (push.value("type") != "notifyCloudCacheMigrateStateChange")
                             return;
                         const QString moved = push.value("cloudCacheMigrateState");
                         if (moved != kMoveDone && moved != kMoveFailed)
                             return;
                         state = moved == kMoveDone ? MoveState::Done : MoveState::Failed;
                         reason = push.value("reason");
                         waiting.quit();
                     });
    QObject::connect(&service, &KCloudSvrProxy::userInfoChanged, &waiting, [&] {
        if (!service.isServiceLost())
            return;
        state = MoveState::Failed;
        reason = QObject::tr("The cloud service ended during the move; it settles the move when it starts again.");
        waiting.quit();
    });

    narv::drel::DrelIpcArg argument;
    argument.method = "switchCloudCacheLocation";
    argument.argMap = cloud::toStd({{"userId", userId}, {"cachePath", targetIn(chosen)}});
    service.asynCallEx("drelIpcCall", argument, {&waiting, [&](bool ok, const QString&, const DrelIpcResult& result) {
                                                     if (ok && result.state == ResultState::Ok) {
                                                         tellNarvbox(MoveState::Moving);
                                                         return;
                                                     }
                                                     state = MoveState::Failed;
                                                     reason = QString::fromStdString(result.message);
                                                     waiting.quit();
                                                 }});
    waiting.exec();
    tellNarvbox(state, reason);
    if (state == MoveState::Failed)
        return {Outcome::Failed, reason};
    return {};
}

} // namespace launcher
