#include "mainwindow/header/user_info_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/widgets.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/userpanel/member_icon_label.h"
#include "mainwindow/header/avatar.h"
#include "mainwindow/header/head_button.h"
#include "mainwindow/header/vip_expiry_tracker.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"

#include <QHBoxLayout>
#include <QLabel>

using PyraLiteUi::KDrelUtil;

namespace {

/// The name is cut to the width that this text takes.
const QString kNameWidthSample(14, 'A');
const QHash<QString, QString> kLoginType = {{"type", "login"}};
constexpr int kButtonWidth = 72;
constexpr int kButtonPadding = 8;
constexpr int kBadgeSize = 16;

struct Membership
{
    const char* name;
    const char* icon;
    const char* payConfig;
    const char* memberType;
};

const Membership kSuper{"narvbox_labelSvipIcon", "member_svip", "pc_svip", "super"};
const Membership kNarv{"narvbox_labelVipIcon", "member_vip", "pc_vip", "narv"};
const Membership kPlinth{"narvbox_labelPlinthIcon", "member_plinth", "pc_plinth", "plinth"};

NarvBoxMainWindowBase* followedMainWindow(QWidget* widget)
{
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        return window;
    return qobject_cast<NarvBoxMainWindowBase*>(widget->window());
}

} // namespace

NarvBoxLoginWidget::NarvBoxLoginWidget(QWidget* parent)
    : QWidget(parent)
    , m_avatar(new NarvBoxAvatar(this))
    , m_nameLabel(new QLabel(this))
    , m_superBadge(makeBadge(kSuper.name, kSuper.icon, QString(kSuper.icon) + "_disabled_notify;" + kSuper.icon))
    , m_narvBadge(makeBadge(kNarv.name, kNarv.icon, QString(kNarv.icon) + "_disabled_notify;" + kNarv.icon))
    , m_plinthBadge(makeBadge(kPlinth.name, kPlinth.icon, QString(kPlinth.icon) + "_disabled_notify;" + kPlinth.icon))
    , m_companyIcon(makeBadge("narvbox_labelCompanyIcon", "member_enterprise_company", "member_enterprise_company"))
    , m_showsName(qzr::kcmc::support("NarvBoxHeaderBarCompanyIconAndUserName"))
{
    const std::pair<NarvBoxMemberIconLabel*, const Membership&> memberships[] = {
        {m_superBadge, kSuper}, {m_narvBadge, kNarv}, {m_plinthBadge, kPlinth}};
    for (const auto& [badge, membership] : memberships) {
        badge->setPayConfig(membership.payConfig);
        badge->setMemberType(membership.memberType);
        badge->setEventName("narvbox_mainbox_membericonclick");
        badge->setPosition("icon_out");
        badge->setCursor(Qt::PointingHandCursor);
    }

    m_avatar->setProperty("qtspyName", "narvbox_avatar");
    connect(m_avatar, &NarvBoxAvatar::avatarHovered, this, &NarvBoxLoginWidget::avatarHovered);

    m_nameLabel->setProperty("qtspyName", "narvbox_labelName");
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    narvbox::NarvBoxHelper::setFontPixelSize(m_nameLabel, px(12));
    m_nameLabel->setFixedHeight(px(16));

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(px(2));
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_showsName) {
        layout->addWidget(m_companyIcon);
        layout->addWidget(m_nameLabel);
        layout->addWidget(m_avatar);
        for (QWidget* badge : {m_superBadge, m_narvBadge, m_plinthBadge})
            badge->hide();
    } else {
        layout->addWidget(m_avatar);
        layout->addSpacing(px(6));
        for (QWidget* badge : {m_superBadge, m_narvBadge, m_plinthBadge})
            layout->addWidget(badge);
        m_nameLabel->hide();
        m_companyIcon->hide();
    }
}

NarvBoxMemberIconLabel* NarvBoxLoginWidget::makeBadge(const char* name, const QString& litIcon,
                                                      const QString& unlitIcon)
{
    auto* badge = new NarvBoxMemberIconLabel(this);
    badge->setProperty("qtspyName", QLatin1String(name));
    badge->setFixedSize(px(kBadgeSize, kBadgeSize));
    badge->setIcons(unlitIcon, litIcon);
    connect(badge, &NarvBoxMemberIconLabel::sigPostGeneralEvent, this, &NarvBoxLoginWidget::onPostGeneralEvent);
    connect(badge, &NarvBoxMemberIconLabel::sigMouseEnter, this, &NarvBoxLoginWidget::avatarHovered);
    return badge;
}

void NarvBoxLoginWidget::onPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields)
{
    narvbox::postUsageEvent(name, fields);
}

void NarvBoxLoginWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    emit avatarHovered();
}

NarxBoxUnloginWidget::NarxBoxUnloginWidget(QWidget* parent)
    : QWidget(parent)
    , m_loginButton(new NarvBoxLoginButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_loginButton->setText(tr("Login Account"));
    m_loginButton->setCursor(Qt::PointingHandCursor);
    narvbox::NarvBoxHelper::setFontPixelSize(m_loginButton, px(12));
    // Wide enough for its text in this font, whose letters may be wider than the size was made for.
    const int textWidth =
        m_loginButton->fontMetrics().horizontalAdvance(m_loginButton->text()) + px(2 * kButtonPadding);
    m_loginButton->setFixedSize(std::max(px(kButtonWidth), textWidth), px(24));
    connect(m_loginButton, &NarbBoxHeadButton::mouseHovered, this, &NarxBoxUnloginWidget::onAvatarHovered);
    connect(m_loginButton, &QAbstractButton::clicked, this, &NarxBoxUnloginWidget::loginClicked);
    layout->addWidget(m_loginButton);
}

void NarxBoxUnloginWidget::onAvatarHovered()
{
    narvbox::postUsageEvent("cloud_officeassistant_personaltip_show", kLoginType);
}

void NarxBoxUnloginWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    narvbox::postUsageEvent("cloud_officeassistant_personalpanel_out_show", kLoginType);
}

NarvBoxUserInfoWidget::NarvBoxUserInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_loginWidget(new NarvBoxLoginWidget(this))
    , m_unloginWidget(new NarxBoxUnloginWidget(this))
    , m_expiryTracker(new KNarvBoxVipExpiryTracker(followedMainWindow(this), this))
{
    connect(m_loginWidget, &NarvBoxLoginWidget::avatarHovered, this, &NarvBoxUserInfoWidget::onLoginWidgetHovered);
    connect(m_unloginWidget, &NarxBoxUnloginWidget::loginClicked, this, &NarvBoxUserInfoWidget::onLoginBtnClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(8, 0, 0, 0));
    layout->addWidget(m_unloginWidget);
    layout->addWidget(m_loginWidget);
    layout->addSpacing(px(6));
    // Until the first report of the sign-in state.
    m_loginWidget->hide();

    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &NarvBoxUserInfoWidget::onLoginStatusChanged);
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::vipInfoUpdated, this, &NarvBoxUserInfoWidget::onUserVipInfoUpdate);
    onUserVipInfoUpdate();
}

void NarvBoxUserInfoWidget::onLoginStatusChanged()
{
    const bool signedIn = narvbox::isSignedIn();
    m_unloginWidget->setVisible(!signedIn);
    m_loginWidget->setVisible(signedIn);
}

void NarvBoxUserInfoWidget::onUserVipInfoUpdate()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service || service->vipFlags() == NarvBoxCloudSvr::VipUnset)
        return;
    const int flags = service->vipFlags();
    m_loginWidget->narvBadge()->setLighted(NarvBoxCloudSvr::isNarvVipFlag(flags));
    m_loginWidget->superBadge()->setLighted(NarvBoxCloudSvr::isSuperVipFlag(flags));
    m_loginWidget->plinthBadge()->setLighted(NarvBoxCloudSvr::isPlinthVipFlag(flags));
    if (!m_loginWidget->showsName())
        return;
    m_loginWidget->companyIcon()->setVisible(NarvBoxCloudSvr::isCompanyUserFlag(flags));
    QLabel* label = m_loginWidget->nameLabel();
    const QFontMetrics metrics(label->font());
    label->setText(metrics.elidedText(KDrelUtil::instance()->getUserName(), Qt::ElideRight,
                                      metrics.horizontalAdvance(kNameWidthSample)));
    label->adjustSize();
    label->update();
}

void NarvBoxUserInfoWidget::onLoginBtnClicked()
{
    narvbox::postUsageEvent("narvbox_mainbox_click", {{"target", "loginbtn"}});
    KDrelUtil::instance()->login();
    narvbox::postUsageEvent("cloud_officeassistant_personalpanel_out_click", kLoginType);
}

void NarvBoxUserInfoWidget::onLoginWidgetHovered()
{
    m_expiryTracker->reportExpiry();
    emit avatarHovered();
}
