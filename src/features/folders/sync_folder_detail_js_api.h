#pragma once

#include "schema/results_types.h"
#include "web/dialogs/common_web_dialog.h"

#include <QJsonValue>
#include <QPointer>

#include <functional>

class PageCall;
class SyncFolderDetailPage;

/// The object behind the page of one sync folder's details: it tells the page which folder to show, fetches the
/// folder's details, acts on it, passes the service's changes of this folder on, and asks for the window to close
/// when the folder stops syncing.
class SyncFolderDetailJsApi : public narvboxCommonwebJsApi
{
    Q_OBJECT

public:
    /// Makes the sync assistant's main-page handler for a detail page: a handler whose parent and JavaScript object is
    /// \a owner, and whose window is \a window, null once the window has gone.
    using MainWinHandlerMaker = std::function<KxWebViewJSApiHandler*(SyncFolderDetailJsApi* owner, QWidget* window)>;

    /// The sync assistant, which lies above this page, plugs its handler in here once; each detail page then serves it
    /// as "syncAssist.mainwin". Until then the page finds no such handler.
    static void setMainWinHandlerMaker(MainWinHandlerMaker maker);

    SyncFolderDetailJsApi(SyncFolderDetailPage* window, KxWebViewJsApiRunner* runner);

    /// Aims the page at the folder that \a params name: "fileName", "fileId" and "groupId".
    void setDetailParams(const QVariantMap& params);

    void initHandlers() override;

    QString fileId() const { return m_fileId; }
    /// As the service last reported it; empty until then.
    QString localPath() const { return m_localPath; }

signals:
    void sig_closeWindow();

public slots:
    void getSyncFolderDetailInfo(KxWebViewJSContext& context);
    void doSyncFolderAction(KxWebViewJSContext& context);
    void getElidedText(KxWebViewJSContext& context);
    void isCompanyAccount(KxWebViewJSContext& context);

    void slot_notifyActionsMapDefault(const QMap<QString, QString>& actions);

protected:
    /// Raises "SyncFolderDetail.Event.Notify".
    virtual void notifyWebEvent(const QString& notifyType, const QJsonValue& notifyData);

private:
    void onGetSyncFolderDetailInfo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onDetailChange(const QString& detailText);
    void onCancelFolderSync(const QString& cancelPath);

    QPointer<SyncFolderDetailPage> m_window;
    QPointer<KxWebViewJSApiHandler> m_mainWinHandler;
    QString m_fileId;
    QString m_groupId;
    QString m_fileName;
    QString m_localPath;
};
