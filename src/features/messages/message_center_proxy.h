#pragma once

#include "features/messages/msg_center_view_switch.h"

#include <QPointer>

/// Binds the object that a plug-in publishes under a name, when it appears, and lets go of it when the application
/// quits.
class KPluginApiObjBase : public QObject
{
    Q_OBJECT

public:
    KPluginApiObjBase(QObject* parent, const QString& objName);
    ~KPluginApiObjBase() override;

    QObject* apiObject() const { return m_apiObj; }

    virtual void onPluginInstanceObjectRegisted(const QString& name);
    virtual void onUpdateApiInstanceObj();
    virtual void onAppAboutToQuit();

signals:
    void apiObjInit();

protected:
    virtual void connectApiObj() { }
    virtual void disconnectApiObj() { }

    QPointer<QObject> m_apiObj;
    QString m_objName;
};

/// The suite's message-centre service, when it runs: whether Narvbox's message entry and its red point show, whether
/// the service has messages not shown yet and whether its new message centre is on, all answered from memory; and a
/// way to show its panel. Without the service each keeps the value of the configuration.
class KMessagecenterProxy : public KPluginApiObjBase
{
    Q_OBJECT

public:
    static KMessagecenterProxy* instance();

    bool hasUnshownMsg() const { return m_hasUnshownMsg; }
    bool isMsgCenterV2Enable() const { return m_msgCenterV2Enable; }
    bool isMsgIconEnable() const { return m_viewSwitch->isEntryEnable(); }
    bool isMsgIconPointEnable() const { return m_viewSwitch->isEntryPointEnable(); }
    bool isMsgEntryVisible() const;
    /// Queued to the service; nothing without it.
    void showMsgPanel(const QString& source, const QJsonObject& params);

    void onUserLoginStatusChange();
    void onApiObjInit();

public slots:
    // The service's signals reach these by name.
    void onMsgViewConfigChanged(const QJsonObject& config);
    void onMsgCenterV2SwitchChanged(bool enable);
    void onUnshownMsgFlagChanged(bool unshown);

signals:
    void unshownMsgFlagChanged(bool unshown);
    void msgCenterV2SwitchChanged(bool enable);
    void msgIconEnableChanged(bool enable);
    void msgIconPointEnableChanged(bool enable);

protected:
    void connectApiObj() override;
    void disconnectApiObj() override;

private:
    explicit KMessagecenterProxy(QObject* parent);

    static bool readV2Switch();
    void queryUnshownMsg();

    KMsgCenterViewSwitch* m_viewSwitch;
    bool m_msgCenterV2Enable = false;
    bool m_hasUnshownMsg = false;
    QList<QMetaObject::Connection> m_apiConnections;
};
