#include "features/search/search_body.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/usage_event.h"
#include "features/search/record_panel.h"
#include "features/search/search_ctrl.h"
#include "features/search/search_list_view.h"
#include "features/search/search_state.h"
#include "features/search/search_state_widget.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QStackedWidget>

using PyraLiteUi::KDrelUtil;
using namespace SearchState;
using State = NarvBoxMiniSearchStateWidget;

namespace {

constexpr int kBodyHeight = 390;
/// Company users who are neither NARV nor super members have no content search to try.
constexpr int kMemberBits = 0x1A;
constexpr int kCompanyOnly = 0x10;

NarvBoxMiniSearchCtrl* controller()
{
    return NarvBoxMiniSearchCtrl::instance();
}

bool isLoggedIn()
{
    return KDrelUtil::instance()->isLogined();
}

QString loggedInText()
{
    return isLoggedIn() ? "true" : "false";
}

} // namespace

void NarvBoxMiniTabBtnAreaWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(0, height() - 1, width(), 1, QColor(238, 239, 245));
}

NarvBoxMiniSearchBodyWidget::NarvBoxMiniSearchBodyWidget(QWidget* parent, const QString& entryTag)
    : QWidget(parent)
    , m_entryTag(entryTag)
    , m_pages(new QStackedLayout(this))
    , m_records(new NarvBoxMiniSearchRecordWidget(this))
    , m_results(new QWidget(this))
    , m_globalPage(new QWidget(this))
    , m_globalState(new NarvBoxMiniSearchStateWidget(m_globalPage, false))
    , m_tabStack(new QStackedWidget(m_results))
{
    setFixedSize(px(640, kBodyHeight));
    auto* globalLayout = new QVBoxLayout(m_globalPage);
    globalLayout->setContentsMargins(0, px(32), 0, 0);
    globalLayout->addWidget(m_globalState);

    auto* strip = new NarvBoxMiniTabBtnAreaWidget(m_results);
    strip->setFixedHeight(px(37));
    strip->setAutoFillBackground(true);
    QPalette stripColours = strip->palette();
    stripColours.setColor(QPalette::Window, QColor(245, 249, 253));
    strip->setPalette(stripColours);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(px(8));
    stripLayout->setContentsMargins(px(16, 0, 16, 0));
    m_tabs[int(ResultTab::Content)].button = makeTabButton(tr("Content Search"));
    m_tabs[int(ResultTab::Cloud)].button = makeTabButton(tr("Cloud File"));
    m_tabs[int(ResultTab::Local)].button = makeTabButton(tr("Local File"));
    for (ResultTab which : {ResultTab::Content, ResultTab::Cloud, ResultTab::Local})
        stripLayout->addWidget(tab(which).button, 0, Qt::AlignTop);
    stripLayout->addStretch();
    tab(ResultTab::Content).button->hide();
    tab(ResultTab::Cloud).button->setSelected(true);
    connect(tab(ResultTab::Content).button, &QAbstractButton::clicked, this,
            &NarvBoxMiniSearchBodyWidget::onContentDocBtnClicked);
    connect(tab(ResultTab::Cloud).button, &QAbstractButton::clicked, this,
            &NarvBoxMiniSearchBodyWidget::onCloudDocBtnClicked);
    connect(tab(ResultTab::Local).button, &QAbstractButton::clicked, this,
            &NarvBoxMiniSearchBodyWidget::onLocalDocBtnClicked);
    for (const Tab& each : m_tabs)
        connect(each.button, &QAbstractButton::clicked, KSearchStateManager::instance(),
                &KSearchStateManager::onCallStateChange);

    makeTab(ResultTab::Cloud, "cloudtab", {});
    makeTab(ResultTab::Local, "localtab", tr("Click Here To Start The Local Search Service."));
    makeTab(ResultTab::Content, "retrieval", tr("Refresh Content Search Status."));
    m_tabStack->setCurrentIndex(int(ResultTab::Cloud));

    auto* resultsLayout = new QVBoxLayout(m_results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    resultsLayout->addWidget(strip);
    resultsLayout->addWidget(m_tabStack);

    m_pages->addWidget(m_records);
    m_pages->addWidget(m_results);
    m_pages->addWidget(m_globalPage);
    m_pages->setCurrentWidget(m_records);

    connect(KSearchStateManager::instance(), &KSearchStateManager::StateChange, this,
            &NarvBoxMiniSearchBodyWidget::onSearchStateChange);
    connect(controller(), &NarvBoxMiniSearchCtrl::changeToLocalTab, this,
            &NarvBoxMiniSearchBodyWidget::onChangeToLocalTab);
    connect(controller(), &NarvBoxMiniSearchCtrl::contentSearchStatusChange, this,
            &NarvBoxMiniSearchBodyWidget::onContentSearchStatusChange);
    connect(this, &NarvBoxMiniSearchBodyWidget::tryInitPlinthsoso, controller(),
            &NarvBoxMiniSearchCtrl::onTryInitPlinthsoso);
    connect(this, &NarvBoxMiniSearchBodyWidget::tryOpenContentSearch, controller(),
            &NarvBoxMiniSearchCtrl::onContentSearchOpenBtnClicked);
    connect(this, &NarvBoxMiniSearchBodyWidget::refreshContentSearchStatus, controller(),
            &NarvBoxMiniSearchCtrl::onRefreshContentSearchStatus);
    KSearchStateManager::instance()->setState(0);
}

NarvBoxMiniSearchDocButton* NarvBoxMiniSearchBodyWidget::makeTabButton(const QString& text)
{
    auto* button = new NarvBoxMiniSearchDocButton(this);
    button->setCursor(Qt::PointingHandCursor);
    button->setText(text);
    button->setToolTip(text);
    button->setBorderRadius(px(4));
    const QColor down =
        PyraLiteUi::KDrawHelper::getColorFromTheme(metaObject()->className(), "tabBtn-text-down", QColor(65, 127, 249));
    button->setTextColors({68, 78, 99}, {38, 46, 62}, down, down);
    button->setBackgroundColors(QColor(198, 206, 214, 0), QColor(198, 206, 214, 66), QColor(198, 206, 214, 102),
                                QColor(198, 206, 214, 77));
    QFont font = button->font();
    font.setPixelSize(px(12));
    button->setFont(font);
    if (qzr::i18n::internationalUi())
        button->setFixedSize(QFontMetrics(font).horizontalAdvance(text) + px(4), px(24));
    else
        button->setFixedSize(px(64, 24));
    return button;
}

void NarvBoxMiniSearchBodyWidget::makeTab(ResultTab which, const QString& name, const QString& linkText)
{
    Tab& each = m_tabs[int(which)];
    each.page = new QStackedWidget(m_tabStack);
    auto* container = new QWidget(each.page);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    each.list = new NarvboxMiniSearchListView(container);
    each.list->setTabName(name);
    NarvBoxMiniSearchCtrl* ctrl = controller();
    NarvBoxMiniSearchListModel* models[] = {ctrl->cloudModel(), ctrl->localModel(), ctrl->contentModel()};
    each.list->setSearchModel(models[int(which)]);
    each.list->setSearchDelegate(new NarvBoxMiniSearchListDelegate(each.list, each.list));
    layout->addWidget(each.list);
    each.state = new NarvBoxMiniSearchStateWidget(each.page, true);
    each.state->setLinkText(linkText);
    connect(each.state, &NarvBoxMiniSearchStateWidget::buttonClicked, this,
            &NarvBoxMiniSearchBodyWidget::onStateWidgetLinkLabelClicked);
    each.page->addWidget(container);
    each.page->addWidget(each.state);
    m_tabStack->insertWidget(int(which), each.page);
}

NarvBoxMiniSearchBodyWidget::ResultTab NarvBoxMiniSearchBodyWidget::currentTab() const
{
    return ResultTab(m_tabStack->currentIndex());
}

QWidget* NarvBoxMiniSearchBodyWidget::currentPage() const
{
    return m_pages->currentWidget();
}

QWidget* NarvBoxMiniSearchBodyWidget::recordPage() const
{
    return m_records;
}

NarvBoxMiniSearchStateWidget* NarvBoxMiniSearchBodyWidget::statePage(ResultTab which) const
{
    return tab(which).state;
}

bool NarvBoxMiniSearchBodyWidget::showsList(ResultTab which) const
{
    return tab(which).page->currentIndex() == 0;
}

NarvBoxMiniSearchDocButton* NarvBoxMiniSearchBodyWidget::tabButton(ResultTab which) const
{
    return tab(which).button;
}

void NarvBoxMiniSearchBodyWidget::selectTab(ResultTab which)
{
    for (int i = 0; i < 3; ++i)
        m_tabs[i].button->setSelected(i == int(which));
    m_tabStack->setCurrentIndex(int(which));
}

void NarvBoxMiniSearchBodyWidget::onContentSearchStatusChange(int status)
{
    NarvBoxMiniSearchDocButton* button = tab(ResultTab::Content).button;
    if (status == NarvBoxMiniSearchCtrl::ContentOff) {
        button->hide();
        if (currentTab() == ResultTab::Content)
            selectTab(ResultTab::Cloud);
    } else if (status == NarvBoxMiniSearchCtrl::ContentIndexing || status == NarvBoxMiniSearchCtrl::ContentOn) {
        button->show();
    }
}

void NarvBoxMiniSearchBodyWidget::onSearchStateChange(int state)
{
    if (state == 0) {
        m_pages->setCurrentWidget(m_records);
        setFixedHeight(m_records->isEmpty() ? 0 : m_records->height());
        return;
    }
    setFixedHeight(px(kBodyHeight));
    if (state == AllSearching) {
        m_pages->setCurrentWidget(m_globalPage);
        m_globalState->setState(State::Searching);
        return;
    }
    m_pages->setCurrentWidget(m_results);
    evaluateLocal(state);
    evaluateCloud(state);
    evaluateContent(state);
}

void NarvBoxMiniSearchBodyWidget::showState(ResultTab which, int state, const QString& linkText)
{
    const Tab& each = tab(which);
    each.state->setState(state);
    if (!linkText.isEmpty())
        each.state->setLinkText(linkText);
    each.page->setCurrentWidget(each.state);
}

void NarvBoxMiniSearchBodyWidget::showList(ResultTab which)
{
    tab(which).page->setCurrentIndex(0);
}

void NarvBoxMiniSearchBodyWidget::evaluateLocal(int state)
{
    NarvBoxMiniSearchCtrl* ctrl = controller();
    const int unavailable =
        ctrl->isLocalEngineInitialising() ? State::LocalServiceInitialising : State::LocalServiceNotRunning;
    if (state & LocalSearching)
        showState(ResultTab::Local, ctrl->isLocalEngineReady() ? int(State::Searching) : unavailable);
    else if (!ctrl->isLocalEngineReady())
        showState(ResultTab::Local, unavailable);
    else if (ctrl->localResultCount() == 0)
        showState(ResultTab::Local, State::Nothing);
    else
        showList(ResultTab::Local);
}

void NarvBoxMiniSearchBodyWidget::evaluateCloud(int state)
{
    NarvBoxMiniSearchCtrl* ctrl = controller();
    if (state & CloudSearching) {
        showState(ResultTab::Cloud, State::Searching);
    } else if (!isLoggedIn()) {
        showState(ResultTab::Cloud, State::NotLoggedIn, tr("Click Here To Start The Cloud Search Service."));
    } else if (ctrl->isCloudResultNetworkError()) {
        showState(ResultTab::Cloud, State::NetworkError);
    } else if (ctrl->cloudResultCount() == 0) {
        const NarvBoxCloudSvr* cloud = narvbox::cloudSvr();
        const bool companyOnly = cloud && (cloud->vipFlags() & kMemberBits) == kCompanyOnly;
        if (companyOnly)
            showState(ResultTab::Cloud, State::Nothing);
        else
            showState(ResultTab::Cloud, State::NothingWithLink, tr("Try Content Search."));
    } else {
        showList(ResultTab::Cloud);
    }
}

void NarvBoxMiniSearchBodyWidget::evaluateContent(int state)
{
    if (tab(ResultTab::Content).button->isHidden())
        return;
    NarvBoxMiniSearchCtrl* ctrl = controller();
    if (state & ContentSearching)
        showState(ResultTab::Content, State::Searching);
    else if (!isLoggedIn())
        showState(ResultTab::Content, State::NotLoggedIn, tr("Click Here To Start The Cloud Search Service."));
    else if (ctrl->isContentResultNetworkError())
        showState(ResultTab::Content, State::NetworkError);
    else if (!ctrl->contentRefusal().isEmpty()) {
        showState(ResultTab::Content, State::Refused);
        tab(ResultTab::Content).state->setMessage(ctrl->contentRefusal());
    } else if (ctrl->contentResultCount() == 0 && ctrl->contentSearchStatus() == NarvBoxMiniSearchCtrl::ContentIndexing)
        showState(ResultTab::Content, State::CreatingContentIndex, tr("Refresh Status"));
    else if (ctrl->contentResultCount() == 0)
        showState(ResultTab::Content, State::Nothing);
    else
        showList(ResultTab::Content);
}

void NarvBoxMiniSearchBodyWidget::onStateWidgetLinkLabelClicked(int state)
{
    switch (state) {
    case State::NothingWithLink: {
        if (controller()->contentSearchStatus() != NarvBoxMiniSearchCtrl::ContentOff) {
            selectTab(ResultTab::Content);
            KSearchStateManager::instance()->onCallStateChange();
            return;
        }
        const QString source = m_entryTag == "mainbox"      ? "narvbox_tryfulltext"
                               : m_entryTag == "miniwidget" ? "narvbox_mini_tryfulltext"
                                                            : QString();
        emit tryOpenContentSearch(source);
        narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_startretrieval_click",
                                {{"islogined", loggedInText()}, {"position", "cloudtab"}});
        return;
    }
    case State::NotLoggedIn:
        KDrelUtil::instance()->login("Home");
        narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_resultpage_loginclick");
        return;
    case State::LocalServiceNotRunning:
        emit tryInitPlinthsoso();
        narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_resultpage_startlocalsearch",
                                {{"islogined", loggedInText()}});
        return;
    case State::CreatingContentIndex:
        emit refreshContentSearchStatus();
        return;
    default:
        return;
    }
}
