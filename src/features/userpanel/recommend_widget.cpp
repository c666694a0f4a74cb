/*
 * Shows the held recommendation as a link and carries out its click. The manager's update signal
 * decides whether the tip appears; m_shown remembers that decision, so that hiding it during a
 * search can be undone. m_dataDay holds the day of the last accepted answer, and a tip shown on
 * another day hides itself and asks again. Logging in asks for a recommendation, logging out drops
 * it.
 */
#include "features/userpanel/recommend_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "features/userpanel/recommend_mgr.h"
#include "features/userpanel/recommend_web_wnd.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/easy_flat_icon_button.h"

#include <QDate>
#include <QHBoxLayout>
#include <QUrl>

using PyraLiteUi::KDrelUtil;
namespace Draw = PyraLiteUi::KDrawHelper;

NarvBoxRecommendWidget::NarvBoxRecommendWidget(QWidget* parent)
    : QWidget(parent)
{
    NarvBoxRecommendMgr* manager = NarvBoxRecommendMgr::instance();
    connect(manager, &NarvBoxRecommendMgr::sigRecommendDataUpdate, this,
            &NarvBoxRecommendWidget::onRecommendDataUpdate);
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &NarvBoxRecommendWidget::onUserLoginStatusChange);
    initUi();
}

void NarvBoxRecommendWidget::initUi()
{
    const QString themeClass = metaObject()->className();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_linkLabel = new KLiteClickableLabel(this);
    narvbox::NarvBoxHelper::setTextHighlightLinkColors(m_linkLabel,
                                                       Draw::getColorFromTheme(themeClass, "text-link-normal"),
                                                       Draw::getColorFromTheme(themeClass, "text-link-hover"),
                                                       Draw::getColorFromTheme(themeClass, "text-link-active"));
    m_linkLabel->setFont(Draw::getFontFromTheme(themeClass, "text-link", m_linkLabel->font()));
    connect(m_linkLabel, &KLiteClickableLabel::labelClicked, this, &NarvBoxRecommendWidget::onRecommendTextClicked);

    // The holder keeps its width while the button is hidden, so the link does not shift when the
    // pointer enters or leaves.
    auto* holder = new QWidget(this);
    holder->setFixedWidth(px(16));
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, px(2), 0, 0);
    holderLayout->setSpacing(0);
    m_closeButton = new KEasyFlatIconButton(holder);
    m_closeButton->setFixedSize(px(16, 16));
    m_closeButton->setIconSize(px(16, 16));
    m_closeButton->setIcon(Draw::loadThemeIcon("icon_close_normal;icon_close_hover;icon_close_active", this));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->hide();
    connect(m_closeButton, &QAbstractButton::clicked, this, &NarvBoxRecommendWidget::onCloseBtnClicked);
    holderLayout->addWidget(m_closeButton);

    layout->addWidget(m_linkLabel);
    layout->addWidget(holder);
}

QString NarvBoxRecommendWidget::today()
{
    return QDate::currentDate().toString("yyyyMMdd");
}

void NarvBoxRecommendWidget::onRecommendDataUpdate(bool accepted, bool changed)
{
    if (!accepted || qzr::kcmc::support("NarvBoxRecommendWidgetShowOnDataUpdate")) {
        hide();
        m_shown = false;
        return;
    }
    // The day must be stored before show(): showEvent() compares it with today and would otherwise
    // hide the tip and send another request.
    m_dataDay = today();
    // An unchanged answer leaves the label as it is, since the text already belongs to the held
    // recommendation.
    if (changed)
        m_linkLabel->setText(NarvBoxRecommendMgr::instance()->recommendInfo().btn_msg);
    show();
    m_shown = true;
}

void NarvBoxRecommendWidget::onUserLoginStatusChange(bool loggedIn)
{
    if (loggedIn) {
        NarvBoxRecommendMgr::instance()->requestRecommend();
        return;
    }
    // With the record emptied, the next answer is compared with an empty one and not with that of
    // the former login.
    NarvBoxRecommendMgr::instance()->clearRecommendInfo();
    hide();
    m_shown = false;
}

void NarvBoxRecommendWidget::onRecommendTextClicked()
{
    NarvBoxRecommendMgr* manager = NarvBoxRecommendMgr::instance();
    // Posted before the branches, so a click is reported even when its jump mode is unknown.
    manager->postRecommendEvent("narvbox_mainbox_precisionlinktext_click", true);
    const PreciseRecommendInfo info = manager->recommendInfo();
    if (info.jump_mod == QLatin1String("pay_mode")) {
        if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
            service->requestUpgradeVip(QStringLiteral("pc_cloudbox&position=%1&payconfig=%2&component=daziva_vevereze")
                                           .arg(info.seceneid, info.pay_config),
                                       {});
    } else if (info.jump_mod == QLatin1String("pane_mode")) {
        if (!m_webWindow)
            m_webWindow = new NarvBoxRecommendWebWnd(info.link + "&position=box_top_tips&component=public");
        m_webWindow->loadPage();
        m_webWindow->show();
        m_webWindow->activateWindow();
        manager->postRecommendEvent("narvbox_mainbox_precisionwindow_show", false);
    } else if (info.jump_mod == QLatin1String("browser_mode")) {
        // Base64 keeps the link's own "?" and "&" from mixing with those of the plugin address.
        narvbox::NarvBoxHelper::openShellPage("plugin://pageBrowser?"
                                              + QString::fromLatin1(info.link.toUtf8().toBase64()));
    } else {
        KxLoggerLite::writeInfo("narvbox", QStringLiteral("error jump mod : %1").arg(info.jump_mod));
    }
}

void NarvBoxRecommendWidget::onCloseBtnClicked(bool)
{
    hide();
    m_shown = false;
    NarvBoxRecommendMgr* manager = NarvBoxRecommendMgr::instance();
    // The service is told of the dismissal here only; the other places that hide the tip do not
    // count as one.
    manager->notifyRecommendClose();
    manager->postRecommendEvent("narvbox_mainbox_precisionlinktext_close", true);
}

void NarvBoxRecommendWidget::OnSearchCtrlEditStateChanged(bool editing)
{
    // Without this check the end of a search would bring back a tip that was closed or never had
    // data. Showing it again passes through showEvent(), so the day is checked once more.
    if (m_shown)
        setVisible(!editing);
}

void NarvBoxRecommendWidget::OnNarvBoxClosed()
{
    // The window was made without a parent, so it does not close along with this widget.
    if (m_webWindow)
        m_webWindow->close();
}

void NarvBoxRecommendWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (m_closeButton->isHidden())
        m_closeButton->show();
}

void NarvBoxRecommendWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!m_closeButton->isHidden())
        m_closeButton->hide();
}

void NarvBoxRecommendWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag is never reset: however often the tip reappears, this widget reports its showing
    // once.
    if (!m_showReported) {
        m_showReported = true;
        NarvBoxRecommendMgr::instance()->postRecommendEvent("narvbox_mainbox_precisionlinktext_show", true);
    }
    // Before the first accepted answer m_dataDay is empty and differs from every date, so the
    // first showing also leads to a request. m_shown stays untouched, as hiding here says nothing
    // about the data.
    if (today() != m_dataDay) {
        hide();
        NarvBoxRecommendMgr::instance()->requestRecommend();
    }
}
