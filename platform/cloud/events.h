#pragma once

#include "schema/results_types.h"

#include <QMap>
#include <QObject>
#include <QVariant>
#include <QVector>

/// The cloud service's pushes, as signals. The service raises one with cloud::Server::push().
class KDrelEventObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Emits the signal of that name. False for an unknown name or a payload that does not fit it.
    bool deliver(const std::string& name, const std::string& payload);

signals:
    void SocketConnected();
    void SocketDisConnected();

    void signal_eventNotify(const QString& event);
    void signal_notifyActionsMapDefault(const QMap<QString, QString>& actions);
    void signal_notifyActionsMapForReadMessage(const QMap<QString, QString>& actions);
    void signal_notifyCloudEventsChanged(const NotifyCloudEventsArg& arg);
    void signal_notifyFileAction(const NotifyFileActionArg& arg);
    void signal_notifyFileCreation(const NotifyFileCreationArg& arg);
    void signal_notifyFilePropertyChanged(const NotifyFilePropertyArg& arg);
    void signal_notifyFileStateChanged(const NotifyFileStateListArg& arg);
    void signal_notifyGetCloudEventsPath(const NotifyGetCloudEventsPathArg& arg);
    void signal_notifyGroupCreation(const NotifyGroupCreationArg& arg);
    void signal_notifyGroupDeletion(const NotifyGroupDeletionArg& arg);
    void signal_notifyGroupPropertyChanged(const NotifyGroupPropertyArg& arg);
    /// Messages were read or deleted.
    void signal_notifyMsgStatusChanged(const NotifyMsgStatusChangedArg& arg);
    /// One JSON text for each new message.
    void signal_notifyNewMsgList(const QStringList& messages);
    void signal_notifyRecentFileListChanged();
    void signal_notifyRecentFileStateChanged(const QVector<narv::drel::CloudItem>& items);
    void signal_notifyRecycleBinChanged(const NotifyRecycleBinArg& arg);
    void signal_notifyRecycleBinClear();
    void signal_notifyShareDiscussion(const QMap<QString, QString>& discussion);
    void signal_notifyUserThumbnail(const NotifyUserThumbnailArg& arg);
    void signal_vipInfoChanged(const QVariant& info);
};
