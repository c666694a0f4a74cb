#pragma once

#include "features/search/search_list_model.h"
#include "platform/runtime/local_search_engine.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QDialog>
#include <QModelIndex>
#include <QObject>
#include <QTimer>

/// The logic behind the mini search window: one typed text searches local files, cloud documents by name with the
/// company's groups, and cloud documents by content, into one paged model per result tab. GUI thread only.
class NarvBoxMiniSearchCtrl : public QObject
{
    Q_OBJECT

public:
    static NarvBoxMiniSearchCtrl* instance();

    /// A state code of a result that the window shows as a network error.
    static constexpr int kNetworkError = 3;
    /// The largest total that a list announces while full pages keep coming.
    static constexpr int kOpenTotal = 5000;
    static constexpr int kPageSize = 50;
    static constexpr int kLocalOrder = 8;
    static constexpr int kLocalLimit = 5000;
    static constexpr int kStatusPollMs = 2000;

    /// The account's content search: off, its index being built, or on.
    enum ContentStatus { ContentOff = 0, ContentIndexing = 1, ContentOn = 2 };

    QString keyword() const { return m_keyword; }
    NarvBoxMiniSearchListModel* cloudModel() const { return m_cloudModel; }
    NarvBoxMiniSearchListModel* localModel() const { return m_localModel; }
    NarvBoxMiniSearchListModel* contentModel() const { return m_contentModel; }
    int cloudResultCount() const { return m_cloudModel->rowCount(); }
    int localResultCount() const { return m_localModel->rowCount(); }
    int contentResultCount() const { return m_contentModel->rowCount(); }
    int contentSearchStatus() const { return m_contentSearchStatus; }
    bool isCloudResultNetworkError() const { return m_cloudResultState == kNetworkError; }
    bool isContentResultNetworkError() const
    {
        return m_contentResultState == kNetworkError && m_contentRefusal.isEmpty();
    }
    /// Why the service refused the content search as it was asked, such as for too many words; empty otherwise.
    QString contentRefusal() const { return m_contentRefusal; }
    bool isLocalEngineInitialising() const { return m_localEngineInitialising; }
    bool isLocalEngineReady() const;

signals:
    void setRecordToSearch(const QString& text);
    void onAddSearchRecord(const QString& text);
    void changeToLocalTab();
    void contentSearchStatusChange(int status);
    void showEnableContentSearchMsgBox();
    void showChangeContentSearchErrorMsgBox();
    void privilegeInfoForFullSearchChanged(bool hasRight);

public slots:
    void onStartSearch(const QString& text);
    void onSetRecordToSearch(const QString& text) { emit setRecordToSearch(text); }
    void onClearSearchRecord();
    void onTryInitPlinthsoso();
    void onSearchWidgetInitFinish() { onPrivilegeInfoChanged(); }
    void onItemDoubleClick(const QString& tab, const QModelIndex& index);
    void onItemIconClick(const QModelIndex& index);
    void onContentSearchOpenBtnClicked(const QString& source);
    void onShowEnableContentSearchMsgBoxReturn(QDialog::DialogCode code);

    void onRefreshContentSearchStatus();
    void on_sig_localSearchInited(bool ok);
    void on_sig_localSearchFinshed(bool ok);
    void on_sig_localSearchResult(int start, int count, const QList<KSearchResultInfo>& hits);
    void onUserLoginStatusChanged(bool loggedIn);
    void onPrivilegeInfoChanged();
    void onGroupSearchFinished(const QString& callId, const narv::drel::CompanyGroupSearchResult& result);
    void onCloudDocSearchFinished(bool ok, const QString& callId, const CloudDocSearchResult& result);
    void onContentDocSearchFinished(bool ok, const QString& callId, const CloudDocContentSearchResult& result);
    void onGetContentSearchStatusFinished(int status);
    void onChangeContentSearchStatusFinished(bool ok, int status);
    void onChangeContentSearchStatusError(int state);
    void onFetchMoreLocalData(int count);
    void onFetchMoreCloudData(int count);
    void onFetchMoreContentData(int count);

private:
    NarvBoxMiniSearchCtrl();

    void startCloudSearch();
    void startLocalSearch();
    void startContentSearch();
    /// Starts the local engine, or a failed one again, and says so to the window.
    void initLocalEngine();
    void sendCloudSearch();
    void sendContentSearch();
    /// Shows a page of cloud or content records with its total, offset and loaded count.
    void showPage(NarvBoxMiniSearchListModel* model, int& offset, const QList<QStandardItem*>& records);
    void dropParkedItems();
    /// Hears of changes to the account's privileges from the account of the process's link to the service, looked for
    /// again at each change of sign-in: there may be no link yet as the controller is made.
    void followAccountPrivileges();

    QString m_keyword;
    int m_contentSearchStatus = ContentOff;
    bool m_localEngineInitialising = false;
    bool m_groupSearchPending = false;
    bool m_cloudBusy = false;
    bool m_localBusy = false;
    bool m_contentBusy = false;
    int m_localOffset = 0;
    int m_cloudOffset = 0;
    int m_contentOffset = 0;
    QString m_groupCallId;
    QList<QStandardItem*> m_parkedCloudItems;
    NarvBoxMiniSearchListModel* m_cloudModel;
    NarvBoxMiniSearchListModel* m_localModel;
    NarvBoxMiniSearchListModel* m_contentModel;
    int m_cloudResultState = 0;
    int m_contentResultState = 0;
    QString m_contentRefusal;
    QTimer m_statusTimer;
};
