#pragma once

#include "schema/results_types.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QStringList>

/// Keeps people's pictures by user id. When the cloud service says that a picture is on disk, it loads it once for
/// each tag of the picture and hands it to whoever waits for that person.
class NarvBoxUserAvatarMgr : public QObject
{
    Q_OBJECT

public:
    explicit NarvBoxUserAvatarMgr(QObject* parent = nullptr);

    /// Puts \a userId on the waiting list: the next picture for that person comes as sigUserAvatarArrive.
    void addWaitingUser(const QString& userId) { m_waiting << userId; }
    bool isWaiting(const QString& userId) const { return m_waiting.contains(userId); }
    /// The cached picture; null when there is none.
    QPixmap cachedAvatar(const QString& userId) const { return m_pictures.value(userId); }

    /// A copy of the default picture at 40 by 40 pixels, scaled.
    static QPixmap defaultAvatar();

public slots:
    void onNotifyUserThumbnail(const NotifyUserThumbnailArg& arg);
    void onGetUserThumbnail(bool ok, const QString& callId, const GetUserThumbnailResult& result);

signals:
    void sigUserAvatarArrive(const QString& userId, QPixmap avatar);

private:
    void update(const UserThumbnailItem& item);

    QMap<QString, QString> m_tags;
    QMap<QString, QPixmap> m_pictures;
    QStringList m_waiting;
};
