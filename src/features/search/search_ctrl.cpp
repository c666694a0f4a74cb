#include "features/search/search_ctrl.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/account_privileges.h"
#include "features/search/local_search_wrapper.h"
#include "features/search/result_records.h"
#include "features/search/search_state.h"
#include "platform/cloud/account_sdk.h"
#include "schema/task_codes.h"

using PyraLiteUi::KDrelUtil;
using namespace SearchState;

namespace {

constexpr char kFullTextRight[] = "full_text_search";
constexpr char kOrderField[] = "mtime";
constexpr char kOrder[] = "desc";

KSearchStateManager* states()
{
    return KSearchStateManager::instance();
}

KNarvBoxMiniEverythingSearchWrapper* engine()
{
    return KNarvBoxMiniEverythingSearchWrapper::instance();
}

bool isLoggedIn()
{
    return KDrelUtil::instance()->isLogined();
}

} // namespace

NarvBoxMiniSearchCtrl* NarvBoxMiniSearchCtrl::instance()
{
    static NarvBoxMiniSearchCtrl* const controller = new NarvBoxMiniSearchCtrl;
    return controller;
}

NarvBoxMiniSearchCtrl::NarvBoxMiniSearchCtrl()
    : m_cloudModel(new NarvBoxMiniSearchListModel(this))
    , m_localModel(new NarvBoxMiniSearchListModel(this))
    , m_contentModel(new NarvBoxMiniSearchListModel(this))
{
    for (NarvBoxMiniSearchListModel* model : {m_cloudModel, m_localModel, m_contentModel})
        model->setPageSize(kPageSize);
    m_statusTimer.setInterval(kStatusPollMs);
    connect(&m_statusTimer, &QTimer::timeout, this, &NarvBoxMiniSearchCtrl::onRefreshContentSearchStatus);

    auto* wrapper = engine();
    connect(wrapper, &KNarvBoxMiniEverythingSearchWrapper::sig_localSearchInited, this,
            &NarvBoxMiniSearchCtrl::on_sig_localSearchInited);
    connect(wrapper, &KNarvBoxMiniEverythingSearchWrapper::sig_localSearchFinshed, this,
            &NarvBoxMiniSearchCtrl::on_sig_localSearchFinshed);
    connect(wrapper, &KNarvBoxMiniEverythingSearchWrapper::sig_localSearchResult, this,
            &NarvBoxMiniSearchCtrl::on_sig_localSearchResult);

    KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::userLoginStatusChange, this, &NarvBoxMiniSearchCtrl::onUserLoginStatusChanged);
    connect(util, &KDrelUtil::companyGroupSearchFinished, this, &NarvBoxMiniSearchCtrl::onGroupSearchFinished);
    connect(util, &KDrelUtil::cloudDocSearchFinished, this, &NarvBoxMiniSearchCtrl::onCloudDocSearchFinished);
    connect(util, &KDrelUtil::contentSearchFinished, this, &NarvBoxMiniSearchCtrl::onContentDocSearchFinished);
    connect(util, &KDrelUtil::getContentSearchStatusFinished, this,
            &NarvBoxMiniSearchCtrl::onGetContentSearchStatusFinished);
    connect(util, &KDrelUtil::changeContentSearchStatusFinished, this,
            &NarvBoxMiniSearchCtrl::onChangeContentSearchStatusFinished);
    connect(util, &KDrelUtil::changeContentSearchStatusError, this,
            &NarvBoxMiniSearchCtrl::onChangeContentSearchStatusError);

    followAccountPrivileges();

    connect(m_cloudModel, &NarvBoxMiniSearchListModel::fetchMoreData, this,
            &NarvBoxMiniSearchCtrl::onFetchMoreCloudData);
    connect(m_localModel, &NarvBoxMiniSearchListModel::fetchMoreData, this,
            &NarvBoxMiniSearchCtrl::onFetchMoreLocalData);
    connect(m_contentModel, &NarvBoxMiniSearchListModel::fetchMoreData, this,
            &NarvBoxMiniSearchCtrl::onFetchMoreContentData);

    if (!engine()->isEngineReady())
        initLocalEngine();
}

bool NarvBoxMiniSearchCtrl::isLocalEngineReady() const
{
    return engine()->isEngineReady();
}

void NarvBoxMiniSearchCtrl::initLocalEngine()
{
    // Only an initialisation that began will be answered; otherwise the window offers to try again.
    if (engine()->initEngine())
        m_localEngineInitialising = true;
    states()->onCallStateChange();
}

void NarvBoxMiniSearchCtrl::onStartSearch(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    m_keyword = text;
    startCloudSearch();
    startLocalSearch();
    startContentSearch();
    emit onAddSearchRecord(m_keyword);
}

void NarvBoxMiniSearchCtrl::onClearSearchRecord()
{
    states()->setState(0);
}

void NarvBoxMiniSearchCtrl::onTryInitPlinthsoso()
{
    if (!engine()->isEngineReady())
        initLocalEngine();
}

// ---- Cloud documents and company groups

void NarvBoxMiniSearchCtrl::dropParkedItems()
{
    qDeleteAll(m_parkedCloudItems);
    m_parkedCloudItems.clear();
}

void NarvBoxMiniSearchCtrl::startCloudSearch()
{
    m_cloudOffset = 0;
    m_cloudModel->clearAll();
    m_groupSearchPending = false;
    m_cloudBusy = true;
    m_cloudResultState = 0;
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    const QString companyId = login.companyId;
    if (KDrelUtil::instance()->isCompanyCloudDrive() && companyId.toULongLong() != 0 && login.companyAccount)
        m_groupSearchPending = true;
    dropParkedItems();
    if (!isLoggedIn()) {
        m_cloudBusy = false;
        m_groupSearchPending = false;
        return;
    }
    states()->addState(SearchActive | CloudSearching);
    sendCloudSearch();
    if (m_groupSearchPending)
        m_groupCallId = KDrelUtil::instance()->companyGroupSearch(m_keyword, companyId, 0, 0);
}

void NarvBoxMiniSearchCtrl::sendCloudSearch()
{
    KDrelUtil::instance()->cloudDocSearch(m_keyword, m_cloudOffset, m_cloudModel->pageSize(), {}, kOrderField, kOrder);
}

void NarvBoxMiniSearchCtrl::showPage(NarvBoxMiniSearchListModel* model, int& offset,
                                     const QList<QStandardItem*>& records)
{
    const int received = records.size();
    model->setTotalCount(received < model->pageSize() ? offset + received : kOpenTotal);
    offset += received;
    model->appendItems(records);
    model->setLoadedCount(offset);
}

void NarvBoxMiniSearchCtrl::onCloudDocSearchFinished(bool ok, const QString&, const CloudDocSearchResult& result)
{
    m_cloudBusy = false;
    // A call that failed on the way carries no state of its own, and is a network error to the person.
    m_cloudResultState = ok ? result.state : kNetworkError;
    QList<QStandardItem*> records;
    for (const CloudDocSearchItem& item : result.items)
        records << SearchRecords::cloudRecord(item, false);
    if (m_groupSearchPending) {
        m_parkedCloudItems << records;
        return;
    }
    showPage(m_cloudModel, m_cloudOffset, records);
    states()->removeState(CloudSearching);
    if (!isLoggedIn())
        emit changeToLocalTab();
}

void NarvBoxMiniSearchCtrl::onGroupSearchFinished(const QString& callId,
                                                  const narv::drel::CompanyGroupSearchResult& result)
{
    if (callId != m_groupCallId)
        return;
    m_groupSearchPending = false;
    if (result.state == 0) {
        QList<QStandardItem*> groups;
        for (const narv::drel::CompanyGroupItem& group : result.groups)
            groups << SearchRecords::groupRecord(group);
        m_cloudModel->appendItems(groups);
    }
    if (m_cloudBusy)
        return; // The documents come later, and are shown as they come.
    // The documents that waited for the groups get the steps of a page shown at once.
    const QList<QStandardItem*> parked = m_parkedCloudItems;
    m_parkedCloudItems.clear();
    showPage(m_cloudModel, m_cloudOffset, parked);
    states()->removeState(CloudSearching);
}

void NarvBoxMiniSearchCtrl::onFetchMoreCloudData(int)
{
    if (m_cloudBusy)
        return;
    m_cloudBusy = true;
    sendCloudSearch();
}

// ---- Local files

void NarvBoxMiniSearchCtrl::startLocalSearch()
{
    if (!engine()->isEngineReady())
        initLocalEngine();
    m_localOffset = 0;
    m_localModel->clearAll();
    m_localBusy = true;
    states()->addState(SearchActive | LocalSearching);
    engine()->search(m_keyword);
}

void NarvBoxMiniSearchCtrl::on_sig_localSearchFinshed(bool ok)
{
    if (!m_localBusy)
        return;
    m_localBusy = false;
    const int hits = engine()->resultCount();
    if (ok && hits > 0) {
        m_localModel->setTotalCount(std::min(hits, kOpenTotal));
        m_localBusy = true;
        engine()->requestResults(m_localOffset, m_localModel->nextFetchCount());
        return;
    }
    if (ok) {
        m_localModel->setTotalCount(0);
        m_localModel->setLoadedCount(0);
    } else {
        m_localModel->clearAll();
    }
    states()->removeState(LocalSearching);
}

void NarvBoxMiniSearchCtrl::on_sig_localSearchResult(int start, int count, const QList<KSearchResultInfo>& hits)
{
    m_localBusy = false;
    if (start != m_localOffset)
        return;
    m_localOffset += count;
    QList<QStandardItem*> records;
    for (const KSearchResultInfo& hit : hits) {
        const int at = hit.path.lastIndexOf(hit.name);
        const QString folder = at < 0 ? hit.path : hit.path.left(at);
        if (folder.isEmpty() || hit.name.isEmpty())
            continue;
        records << SearchRecords::localRecord(hit, folder);
    }
    m_localModel->appendItems(records);
    m_localModel->setLoadedCount(m_localOffset);
    if (records.isEmpty() && m_localModel->nextFetchCount() > 0) {
        m_localBusy = true;
        engine()->requestResults(m_localOffset, m_localModel->nextFetchCount());
        return;
    }
    states()->removeState(LocalSearching);
}

void NarvBoxMiniSearchCtrl::onFetchMoreLocalData(int count)
{
    if (m_localBusy)
        return;
    m_localBusy = true;
    engine()->requestResults(m_localOffset, count);
}

void NarvBoxMiniSearchCtrl::on_sig_localSearchInited(bool ok)
{
    m_localEngineInitialising = false;
    if (!ok) {
        m_localOffset = 0;
        m_localModel->clearAll();
        states()->removeState(LocalSearching);
        m_localBusy = false;
        return;
    }
    if (states()->has(SearchActive))
        startLocalSearch();
    engine()->setEngineOption(kLocalOrder);
    engine()->setEngineLimit(kLocalLimit);
}

// ---- Content

void NarvBoxMiniSearchCtrl::startContentSearch()
{
    m_contentOffset = 0;
    m_contentModel->clearAll();
    m_contentBusy = true;
    m_contentResultState = 0;
    m_contentRefusal.clear();
    if (m_contentSearchStatus != ContentOn) {
        m_contentBusy = false;
        states()->addState(SearchActive);
        if (m_contentSearchStatus == ContentIndexing)
            m_statusTimer.start();
        return;
    }
    states()->addState(SearchActive | ContentSearching);
    sendContentSearch();
}

void NarvBoxMiniSearchCtrl::sendContentSearch()
{
    KDrelUtil::instance()->cloudDocContentSearch(m_keyword, m_contentOffset, m_contentModel->pageSize(), {},
                                                 kOrderField, kOrder);
}

void NarvBoxMiniSearchCtrl::onContentDocSearchFinished(bool ok, const QString&,
                                                       const CloudDocContentSearchResult& result)
{
    m_contentBusy = false;
    m_contentResultState = ok ? result.state : kNetworkError;
    // A refusal comes with the service's reason, which is what the person can act on; only a call that did not get
    // through is a network error.
    m_contentRefusal = !ok && result.state == int(service::ErrorCode::InvalidArgument)
                           ? QString::fromStdString(result.message)
                           : QString();
    QList<QStandardItem*> records;
    for (const CloudDocSearchItem& item : result.items)
        records << SearchRecords::cloudRecord(item, true);
    showPage(m_contentModel, m_contentOffset, records);
    states()->removeState(ContentSearching);
    if (!isLoggedIn())
        emit changeToLocalTab();
}

void NarvBoxMiniSearchCtrl::onFetchMoreContentData(int)
{
    if (m_contentBusy)
        return;
    m_contentBusy = true;
    sendContentSearch();
}

void NarvBoxMiniSearchCtrl::onGetContentSearchStatusFinished(int status)
{
    onChangeContentSearchStatusFinished(true, status);
}

void NarvBoxMiniSearchCtrl::onChangeContentSearchStatusFinished(bool, int status)
{
    m_contentSearchStatus = status;
    m_statusTimer.stop();
    emit contentSearchStatusChange(status);
    if (states()->has(SearchActive))
        startContentSearch();
}

void NarvBoxMiniSearchCtrl::onRefreshContentSearchStatus()
{
    if (m_contentSearchStatus != ContentIndexing || !isLoggedIn()) {
        m_statusTimer.stop();
        return;
    }
    KDrelUtil::instance()->getContentSearchStatus();
}

void NarvBoxMiniSearchCtrl::onChangeContentSearchStatusError(int)
{
    emit showChangeContentSearchErrorMsgBox();
}

void NarvBoxMiniSearchCtrl::onPrivilegeInfoChanged()
{
    const bool hasRight = narvbox::NarvBoxHelper::accountQueryCoversAll({kFullTextRight});
    emit privilegeInfoForFullSearchChanged(hasRight);
    if (!hasRight) {
        m_contentSearchStatus = ContentOff;
        emit contentSearchStatusChange(ContentOff);
        return;
    }
    KDrelUtil::instance()->getContentSearchStatus();
}

void NarvBoxMiniSearchCtrl::onUserLoginStatusChanged(bool loggedIn)
{
    if (!loggedIn) {
        m_cloudOffset = 0;
        m_cloudModel->clearAll();
        m_groupSearchPending = false;
        m_contentOffset = 0;
        m_contentModel->clearAll();
        m_contentBusy = false;
        dropParkedItems();
        states()->removeState(CloudSearching | ContentSearching);
    } else if (states()->has(SearchActive)) {
        startCloudSearch();
    }
    followAccountPrivileges();
    onPrivilegeInfoChanged();
}

void NarvBoxMiniSearchCtrl::followAccountPrivileges()
{
    if (auto* account = kacctoutsdk::KAccountSdkProxy::instance())
        connect(account, &kacctoutsdk::KAccountSdkProxy::privilegeInfoChanged, this,
                &NarvBoxMiniSearchCtrl::onPrivilegeInfoChanged, Qt::UniqueConnection);
}
