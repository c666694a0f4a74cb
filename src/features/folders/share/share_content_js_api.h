#pragma once

#include "platform/web/js_object.h"
#include "schema/results_types.h"
#include "web/calls/page_call.h"

#include <map>

class KxWebViewContainer;

/// The object "clientAPI" of the share page: it opens and locates the files that the person shares, shares them
/// and stops sharing them through the cloud service, and tells the page the file types, switches and limits that it
/// needs. The page hears of membership changes and of the dialog's showing again as events.
class KShareContentJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// \a parent is the page's widget.
    KShareContentJsApi(QWidget* parent, KxWebViewContainer* container);
    ~KShareContentJsApi() override;

    /// The dialog shows again over a page that has loaded.
    void notifyRefreshOnShow();

    /// Lower-case suffixes of the files whose visits are recorded, read once.
    static QStringList supportTypeList();
    /// Whether a company account may be offered an upgrade, read once.
    static bool isEnableCorpVipUpgrade();

public slots:
    void openFile(KxWebViewJSContext& context);
    void openFilePosition(KxWebViewJSContext& context);
    void shareFile(KxWebViewJSContext& context);
    void cancelShareFile(KxWebViewJSContext& context);
    void multiPersonEdit(KxWebViewJSContext& context);
    void upgradeVip(KxWebViewJSContext& context);
    void getSupportTypeList(KxWebViewJSContext& context);
    void getEnableCorpVipUpgrade(KxWebViewJSContext& context);
    void getShareVisitGt3Share(KxWebViewJSContext& context);
    /// The files and folders that the person shares, which the page lists.
    void getFileShareList(KxWebViewJSContext& context);

    void onUserVipInfoUpdate();
    void onUserLoginStatusChange(bool loggedIn);

private:
    void onCancelFileShare(int keptId, bool ok, const CancelFileShareResult& result);

    /// Cancellations that wait for the service, by a number of their own. Sign-out answers them.
    std::map<int, PageCall> m_keptCalls;
    int m_lastKeptId = 0;
};
