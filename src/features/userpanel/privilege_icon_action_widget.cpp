#include "features/userpanel/privilege_icon_action_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "core/usage_event.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/picture_download.h"
#include "features/userpanel/upgrade_link.h"
#include "platform/cloud/online_notice.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "routers/message_router.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/gradient_button.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStackedLayout>

using narvbox::NarvBoxHelper::setTextHighlightLinkColors;
using PyraLiteUi::KDrelUtil;
namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// The level of a company package that does not run out.
constexpr int kLastingPackage = 1000;
constexpr int kPageWidth = 240;
constexpr int kPopupRowHeight = 30;

struct PrivilegeIcon
{
    const char* icon;
    const char* type;
    const char* guide;
};

const PrivilegeIcon kPrivilegeIcons[] = {
    {"privilegeIcon_365G", "cloudspace", "cloud_space"},
    {"privilegeIcon_attachment_2G", "file", "share_folder"},
    {"privilegeIcon_desktopsync", "desksync", "sync_desktop"},
    {"privilegeIcon_syncfolder", "syncfolder", "sync_folder_pc"},
    {"privilegeIcon_more", "more", nullptr},
};

QString privilegePage(const PrivilegeIcon& icon)
{
    if (!icon.guide) {
        const QString site = userpanel::membershipSiteUrl();
        return site.isEmpty() ? QString() : site + "/privilege_page?csource=web_vipcenter_privilege_test&test=1";
    }
    return CloudModuleHlp::domainUrlWithPath("yunbiz",
                                             QStringLiteral("/guide_article/%1?source=cloudboxpanel&component="
                                                            "daziva_veverezepanel")
                                                 .arg(icon.guide));
}

} // namespace

NarvPrivilegeIconActionWidget::NarvPrivilegeIconActionWidget(QWidget* parent)
    : QWidget(parent)
{
    initUi();
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigGetCompanyVipInfoFinished, this,
            &NarvPrivilegeIconActionWidget::onGetCompanyVipInfoFinished);
    m_network = new QNetworkAccessManager(this);
}

void NarvPrivilegeIconActionWidget::initUi()
{
    auto* container = new QWidget(this);
    m_pages = new QStackedLayout(container);
    m_pages->setSpacing(0);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(createUpgradePage());
    m_pages->addWidget(createSuperMemberPage());
    m_pages->setCurrentIndex(SuperMemberPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(container);
    container->setVisible(true);
    if (userpanel::isCardBackgroundEnabled())
        return;
    QWidget* icons = createPrivilegeIconsWidget();
    layout->setContentsMargins(px(12), px(6), px(12), px(12));
    layout->setSpacing(px(8));
    layout->addWidget(icons);
}

QWidget* NarvPrivilegeIconActionWidget::createUpgradePage()
{
    auto* page = new QWidget;
    page->setFixedWidth(px(kPageWidth));
    const QString themeClass = metaObject()->className();
    m_hintLabel = new KLiteClickableLabel(page);
    m_hintLabel->setUnderlineMode(0);
    setTextHighlightLinkColors(m_hintLabel, Draw::getColorFromTheme(themeClass, "text-link"),
                               Draw::getColorFromTheme(themeClass, "text-link-hover"),
                               Draw::getColorFromTheme(themeClass, "text-link-pressed"));
    connect(m_hintLabel, &KLiteClickableLabel::labelClicked, this,
            &NarvPrivilegeIconActionWidget::onUpgradeHintLabelClicked);

    m_arrowButton = new KEasyFlatIconButton(this);
    m_arrowButton->installEventFilter(this);
    m_arrowButton->setCursor(Qt::PointingHandCursor);
    m_arrowButton->setFixedSize(px(20, 20));
    m_arrowButton->setIconSize(px(20, 20));
    m_arrowButton->setIcon(QIcon(":/icons_svg/userpane/arrow-down.svg"));
    m_arrowButton->hide();
    connect(m_arrowButton, &QAbstractButton::clicked, this, &NarvPrivilegeIconActionWidget::onShowMoreMemberInfo);

    m_upgradeButton = new KEasyFlatIconButton(page);
    connect(m_upgradeButton, &QAbstractButton::clicked, this, &NarvPrivilegeIconActionWidget::onUpgradeLinkClicked);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (userpanel::isCardBackgroundEnabled()) {
        m_hintLabel->setFixedHeight(px(22));
        m_upgradeButton->setFixedSize(px(72, 24));
        layout->addSpacing(px(12));
        layout->addWidget(m_hintLabel);
        layout->addWidget(m_arrowButton);
        layout->addStretch();
        auto* button = new QVBoxLayout;
        button->setContentsMargins(0, 0, 0, 0);
        button->setSpacing(0);
        button->addSpacing(px(5));
        button->addWidget(m_upgradeButton);
        button->addStretch();
        layout->addLayout(button);
        layout->addSpacing(px(16));
    } else {
        m_upgradeButton->setFixedSize(px(64, 22));
        layout->setSpacing(0);
        layout->addWidget(m_hintLabel);
        // The arrow stands right after the hint, for the further texts.
        m_arrowButton->setParent(page);
        m_arrowButton->hide();
        layout->addWidget(m_arrowButton);
        layout->addStretch();
        layout->addWidget(m_upgradeButton);
    }
    return page;
}

QWidget* NarvPrivilegeIconActionWidget::createSuperMemberPage()
{
    auto* page = new QWidget;
    page->setFixedWidth(px(kPageWidth));
    auto* label = new KLiteClickableLabel(page);
    setTextHighlightLinkColors(label, QColor("#444E63"), QColor("#444E63"), QColor("#444E63"));
    label->setText(tr("Super membership is more practical and versatile."));
    narvbox::NarvBoxHelper::setFontPixelSize(label, px(12));
    label->setWordWrap(true);
    m_viewButton = new NarvBoxGradientButton(page);
    m_viewButton->setSource("pc_cloud_sync_panel");
    m_viewButton->setCursor(Qt::PointingHandCursor);
    m_viewButton->setText(tr("View"));
    m_viewButton->setFixedSize(px(60, 24));
    // Without a membership site there is no page to view, and the text says so when it is clicked.
    const bool offered = !NarvBoxGradientButton::privilegePageUrl(m_viewButton->source()).isEmpty();
    m_viewButton->setVisible(offered);
    label->setHoverCursorMode(true);
    if (offered) {
        connect(label, &KLiteClickableLabel::labelPressed, m_viewButton, &QAbstractButton::click);
    } else {
        connect(label, &KLiteClickableLabel::labelPressed, this, [this] {
            emit hideMenu();
            cloud::showNotOffered(tr("Super membership"));
        });
    }
    auto* layout = new QHBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(px(12), 0, px(16), 0);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(m_viewButton);
    return page;
}

QWidget* NarvPrivilegeIconActionWidget::createPrivilegeIconsWidget()
{
    auto* strip = new QWidget(this);
    auto* layout = new QHBoxLayout(strip);
    layout->setSpacing(px(12));
    layout->setContentsMargins(0, 0, 0, 0);
    for (const PrivilegeIcon& icon : kPrivilegeIcons) {
        const QString page = privilegePage(icon);
        // An icon whose guide has no site would lead nowhere.
        if (!narvbox::NarvBoxHelper::isUrlWithHost(page))
            continue;
        auto* label = new KLiteClickableLabel(strip);
        label->setPixmap(Draw::loadIcon(icon.icon).pixmap(px(24, 24)));
        layout->addWidget(label);
        m_privilegeIcons << label;
        const QString type = icon.type;
        connect(label, &KLiteClickableLabel::labelClicked, this, [this, page, type] {
            narvbox::NarvBoxHelper::openUrlInHostBrowser(page);
            postEvent("cloud_officeassistant_personalpanel_privilegeicon_click", {{"type", type}});
        });
    }
    layout->addStretch();
    strip->setVisible(!m_privilegeIcons.isEmpty());
    return strip;
}

int NarvPrivilegeIconActionWidget::currentPage() const
{
    return m_pages->currentIndex();
}

void NarvPrivilegeIconActionWidget::showSuperMemberPage()
{
    m_pages->setCurrentIndex(SuperMemberPage);
}

void NarvPrivilegeIconActionWidget::postEvent(const QString& name, QHash<QString, QString> fields) const
{
    narvbox::postUsageEvent(name, std::move(fields));
}

void NarvPrivilegeIconActionWidget::setHintText(const QString& text)
{
    m_hintLabel->setText(text);
    m_hintLabel->setFixedWidth(QFontMetrics(m_hintLabel->font()).horizontalAdvance(text));
}

void NarvPrivilegeIconActionWidget::onGetCompanyVipInfoFinished(const QString& name, qulonglong expireTime, int level)
{
    if (name.isEmpty() || expireTime == 0)
        setHintText(tr("Failed to obtain enterprise package information"));
    else if (level == kLastingPackage)
        setHintText(name);
    else
        setHintText(
            QStringLiteral("%1(%2%3)")
                .arg(name, QDateTime::fromSecsSinceEpoch(qint64(expireTime)).toString("yyyy-MM-dd"), tr("run out")));
    // The package stands on the upgrade page, which shows it for a company's account alone.
    m_pages->setCurrentIndex(KDrelUtil::instance()->isCompanyAccount() ? UpgradePage : SuperMemberPage);
}

void NarvPrivilegeIconActionWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool company = KDrelUtil::instance()->isCompanyAccount();
    if (!company && m_material.isEmpty())
        m_pages->setCurrentIndex(SuperMemberPage);
    if (narvbox::cloudSvr()) {
        const QString userType = NarvBoxCloudSvr::userType();
        postEvent("narvbox_mainbox_selfpanel_upgradetextshow",
                  {{"text", m_hintLabel->text()}, {"usertype", userType}, {"source", m_source}});
    }
    m_upgradeButton->setVisible(!company && !m_material.isEmpty());
}

void NarvPrivilegeIconActionWidget::applyMirrowMaterial(const QVariantMap& material)
{
    m_material = material;
    m_pages->setCurrentIndex(UpgradePage);
    const QVariantList texts = material.value("text_list").toList();
    m_arrowButton->setProperty("text_list", texts);
    if (texts.isEmpty())
        return;
    const QVariantMap item = texts.first().toMap();
    if (const QString text = item.value("text").toString(); !text.isEmpty())
        setHintText(text);
    m_hintLabel->setProperty("urlParams", item);
    bindUpgradeHintLabel();
    m_arrowButton->setVisible(texts.size() > 1);
    if (const QString color = item.value("text_color").toString(); !color.isEmpty()) {
        const QColor parsed = userpanel::colorFromRgbaText(color);
        setTextHighlightLinkColors(m_hintLabel, parsed, parsed, parsed);
    }
    m_upgradeButton->show();
    m_upgradeButton->setProperty("urlParams", item);
    m_upgradeButton->setProperty("mkKey", material.value("mk_key"));
    m_upgradeButton->setText({});
    m_upgradeButton->setIconSize(px(72, 24));
    m_upgradeButton->setCursor(Qt::PointingHandCursor);
    if (const QString name = item.value("btn_name").toString(); !name.isEmpty()) {
        m_upgradeButton->setIcon(userpanel::userPaneStateIcon(name, px(72, 24)));
        return;
    }
    const QString picture = item.value("btn_picture").toString();
    if (picture.isEmpty()) {
        m_upgradeButton->hide();
        return;
    }
    setUpgradePicture(picture);
}

void NarvPrivilegeIconActionWidget::setUpgradePicture(const QString& url)
{
    const QString local = userpanel::privilegeResourceFilePath(url);
    if (local.isEmpty())
        return;
    if (QFileInfo::exists(local)) {
        m_upgradeButton->setIcon(QIcon(local));
        m_upgradeButton->setProperty("removePressStyle", true);
        return;
    }
    QNetworkReply* reply = userpanel::getPicture(m_network, url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { onUpgradeButtonPictureReply(reply, url); });
}

void NarvPrivilegeIconActionWidget::onUpgradeButtonPictureReply(QNetworkReply* reply, const QString& url)
{
    reply->deleteLater();
    const QString local = userpanel::privilegeResourceFilePath(url);
    if (!userpanel::storePicture(userpanel::pictureBody(reply), local))
        return;
    const QPixmap picture(local);
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
        icon.addPixmap(picture, mode, QIcon::Off);
    m_upgradeButton->setIcon(icon);
    m_upgradeButton->setProperty("removePressStyle", true);
}

void NarvPrivilegeIconActionWidget::bindUpgradeHintLabel()
{
    disconnect(m_hintLabel, &KLiteClickableLabel::labelClicked, this,
               &NarvPrivilegeIconActionWidget::onUpgradeHintLabelClicked);
    const QVariantList texts = m_material.value("text_list").toList();
    if (texts.isEmpty()) {
        m_hintLabel->setHoverCursorMode(false);
        return;
    }
    const QVariantMap item = texts.first().toMap();
    const int jumpType = item.value("jump_type").toInt();
    bool clickable = false;
    if (jumpType == NarvBoxUpgradeLink::WebLink)
        clickable = !item.value("link").toString().isEmpty();
    else if (jumpType == NarvBoxUpgradeLink::Purchase && item.contains("url_params"))
        clickable = !item.value("url_params").toMap().isEmpty();
    else if (jumpType == NarvBoxUpgradeLink::Purchase)
        return;
    m_hintLabel->setHoverCursorMode(clickable);
    if (clickable)
        connect(m_hintLabel, &KLiteClickableLabel::labelClicked, this,
                &NarvPrivilegeIconActionWidget::onUpgradeHintLabelClicked);
}

void NarvPrivilegeIconActionWidget::onUpgradeHintLabelClicked()
{
    const QVariantMap params = m_hintLabel->property("urlParams").toMap();
    if (!params.isEmpty()) {
        NarvBoxUpgradeLink::fromMaterial(params, {}).open();
        reportMirrowClick(m_material.value("channel_code").toString(), "text");
        emit hideMenu();
        return;
    }
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service || KDrelUtil::instance()->isCompanyAccount())
        return;
    QString payConfig = m_memberUpgradeStatus;
    if (userpanel::isCardBackgroundEnabled()) {
        const int flags = service->vipFlags();
        if (flags == NarvBoxCloudSvr::VipUnset || NarvBoxCloudSvr::isSuperVipFlag(flags))
            payConfig = "pc_svip_only";
        else if (NarvBoxCloudSvr::isNarvVipFlag(flags))
            payConfig = "pc_svip";
        else if (NarvBoxCloudSvr::isPlinthVipFlag(flags))
            payConfig = "common_svip";
        else
            payConfig = "pc_svip";
    }
    service->requestUpgradeVip(
        QStringLiteral("%1&position=upgrade_text&payconfig=%2&component=daziva_vevereze").arg(m_csource, payConfig),
        {});
    postEvent("narvbox_mainbox_selfpanel_upgradetext_click", {{"usertype", NarvBoxCloudSvr::userType()},
                                                              {"text", m_hintLabel->text()},
                                                              {"jump_mod", "pay_mode"},
                                                              {"source", m_source}});
    emit hideMenu();
}

void NarvPrivilegeIconActionWidget::onUpgradeLinkClicked()
{
    NarvBoxUpgradeLink::fromMaterial(m_upgradeButton->property("urlParams").toMap(),
                                     m_upgradeButton->property("mkKey").toString())
        .open();
    reportMirrowClick(m_material.value("channel_code").toString(), "button");
    postEvent("narvbox_mainbox_selfpanel_upgradebuttonclick",
              {{"text", m_hintLabel->text()}, {"usertype", NarvBoxCloudSvr::userType()}, {"source", m_source}});
    emit hideMenu();
}

void NarvPrivilegeIconActionWidget::onShowMoreMemberInfo()
{
    delete m_moreTexts;
    m_moreTexts = new QFrame(parentWidget());
    m_moreTexts->installEventFilter(this);
    m_moreTexts->setStyleSheet("border:1px solid rgba(38, 46, 62, 0.15);background:white;");
    auto* layout = new QVBoxLayout(m_moreTexts);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QVariantList texts = m_arrowButton->property("text_list").toList();
    int widest = 0;
    for (int index = 1; index < texts.size(); ++index) {
        auto* line = new KLiteClickableLabel(m_moreTexts);
        line->setFixedHeight(px(kPopupRowHeight));
        setTextHighlightLinkColors(line, QColor(68, 78, 99), QColor(114, 126, 150), QColor(38, 46, 62));
        line->setStyleSheet("background:white;color:black;border:none;border-bottom:1px solid grey;");
        line->setAlignment(Qt::AlignCenter);
        line->setHoverCursorMode(false);
        line->setText(texts[index].toMap().value("text").toString());
        widest = std::max(widest, QFontMetrics(line->font()).horizontalAdvance(line->text()));
        layout->addWidget(line);
    }
    m_moreTexts->setFixedSize(px(10) + widest,
                              px(5) + px(kPopupRowHeight) * int(std::max<qsizetype>(texts.size() - 1, 0)));
    QWidget* over = parentWidget() ? parentWidget() : this;
    m_moreTexts->move(m_hintLabel->mapTo(over, m_hintLabel->rect().bottomLeft()) + QPoint(0, px(5)));
    m_moreTexts->show();
    m_moreTexts->raise();
}

bool NarvPrivilegeIconActionWidget::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_arrowButton || watched == m_moreTexts) && event->type() == QEvent::Leave) {
        if (m_moreTexts)
            m_moreTexts->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
