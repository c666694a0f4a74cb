#pragma once

#include "platform/cloud/codec.h"
#include "platform/web/js_object.h"
#include "schema/results_types.h"

#include <QPointer>

namespace narvbox {

/// "userframe.api": the account corner of the compact window's page, with its membership, its cloud space and the
/// sign-in state. Replies reach the page as events, whether or not the page asked.
class KUserFrameJsHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// \a owner is the window of the page, the parent of the purchase window; it may be null.
    KUserFrameJsHandler(QObject* parent, KxWebViewAsynJSObject* jsObject, QWidget* owner);

public slots:
    void getVipType(KxWebViewJSContext& context);
    void upgradeVip(KxWebViewJSContext& context);
    void getCloudSpaceSize(KxWebViewJSContext& context);
    void getVipExpiredInfoList(KxWebViewJSContext& context);

    void onNotifyActionsMapDefault(const QMap<QString, QString>& actions);
    void onLoginStatusChanged(bool isLogin);
    void onUserVipInfoUpdate();

private:
    void onGetCloudStorageFinished(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetVipExpireInfoExFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void noticeVipExpiry(const QMap<QString, QString>& entries);

    QPointer<QWidget> m_owner;
};

} // namespace narvbox
