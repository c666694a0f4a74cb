/*
 * Draws a membership badge and handles its click. A release of the left button emits clicked(),
 * which the constructor ties to onLabelClicked(); that reports the click and then splits on the
 * lit state. An unlit badge asks the cloud service for an upgrade, a lit one goes through
 * openPrivilegePage(). Pay config and member type have to be set beforehand, or a click has no
 * effect.
 */
#include "features/userpanel/member_icon_label.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "core/protocol_links.h"
#include "core/settings/user_panels.h"
#include "features/userpanel/panel_functions.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/process.h"
#include "uikit/draw/draw_helper.h"

#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// The pages of the lit badges on the membership site, by member type.
const QHash<QString, QString> kPrivilegePages = {
    {"super", "/zt/supermember?csource=pc_cloudbox&position=svip_icon"},
    {"narv", "/privilege_page/?from=pc_cloudbox&position=narv_icon"},
};

// The command travels as Base64 inside the link. Signing comes last because it takes the complete
// link, token included, and the signed form is the one that is checked and opened. If the check
// fails, nothing opens.
void openMemberCenter()
{
    const QString command = QStringLiteral("/velarium  plugin://pageUserCenter?method=redirectUrl");
    const QString link = "zykdrel://type=zyklaunch&cmd=" + QString::fromLatin1(command.toUtf8().toBase64())
                         + "&token=" + narvbox::settings::memberCenterLaunchToken.value();
    const QString signedLink = qzr::links::signProtocolLink(link);
    if (qzr::ksafe::KProcess::checkUrl(signedLink))
        ProtocolLinkHlp::openLink(signedLink, "narvbox::NarvBoxMemberIconLabel::onLabelClicked");
}

} // namespace

NarvBoxMemberIconLabel::NarvBoxMemberIconLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_Hover);
    connect(this, &NarvBoxMemberIconLabel::clicked, this, &NarvBoxMemberIconLabel::onLabelClicked);
}

void NarvBoxMemberIconLabel::setLighted(bool lighted)
{
    m_lighted = lighted;
    update();
}

void NarvBoxMemberIconLabel::setIcons(const QString& unlitIcon, const QString& litIcon)
{
    m_unlitIcon = Draw::loadIcon(unlitIcon);
    m_litIcon = Draw::loadIcon(litIcon);
}

// Begins with the bare source value, not with a key: a pay config of "abc" and the defaults give
// "pc_cloudbox&position=icon&payconfig=abc" and then the component. The values are filled in by
// one arg() call, so a "%2" inside one of them is not replaced in turn.
QString NarvBoxMemberIconLabel::upgradeText() const
{
    return QStringLiteral("%1&position=%2&payconfig=%3&component=daziva_vevereze")
        .arg(m_csource, m_position, m_payConfig);
}

void NarvBoxMemberIconLabel::onLabelClicked()
{
    if (m_payConfig.isEmpty() || m_memberType.isEmpty())
        return;
    // Sent before the split below, so clicks on lit and unlit badges are both counted, each with
    // its state.
    emit sigPostGeneralEvent(m_eventName,
                             {{"icon", m_memberType}, {"lighted", m_lighted ? QStringLiteral("true") : "false"}});
    // Drops the hover look at once, though the pointer may still be over the badge; paintEvent()
    // reads this attribute through underMouse().
    setAttribute(Qt::WA_UnderMouse, false);
    update();
    if (!m_lighted) {
        if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
            service->requestUpgradeVip(upgradeText(), {});
        return;
    }
    openPrivilegePage();
}

// The user centre page is the fallback when card backgrounds are off, when the type has no entry
// in kPrivilegePages or when the membership site is not configured. "plinth" has a route of its
// own and needs no entry there. For "narv" the address is the site followed by
// "/privilege_page/?from=pc_cloudbox&position=narv_icon".
void NarvBoxMemberIconLabel::openPrivilegePage() const
{
    if (!userpanel::isCardBackgroundEnabled()) {
        narvbox::NarvBoxHelper::openUserCenterPage();
        return;
    }
    if (m_memberType == QLatin1String("plinth")) {
        openMemberCenter();
        return;
    }
    const QString path = kPrivilegePages.value(m_memberType);
    const QString site = userpanel::membershipSiteUrl();
    if (path.isEmpty() || site.isEmpty()) {
        narvbox::NarvBoxHelper::openUserCenterPage();
        return;
    }
    // Base64 keeps the "?" and "&" of the page address apart from those of the plugin link that
    // carries it.
    const QJsonObject page{{"url", site + path}, {"toolbar", false}};
    const QString encoded = QString::fromLatin1(JsonHelper::convertQJsonToString(page).toUtf8().toBase64());
    narvbox::NarvBoxHelper::openShellPage("plugin://pageBrowser?" + encoded, narvbox::NarvBoxHelper::ShowToFront::Yes);
}

void NarvBoxMemberIconLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void NarvBoxMemberIconLabel::enterEvent(QEvent* event)
{
    QLabel::enterEvent(event);
    emit sigMouseEnter();
}

// Repaints so that the hover look goes away with the pointer.
void NarvBoxMemberIconLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    update();
}

// Does not call QLabel's painting, so a text or pixmap set on the label would not appear; the icon
// for the lit state fills the whole rectangle.
void NarvBoxMemberIconLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (underMouse())
        option.state |= QStyle::State_MouseOver;
    Draw::drawIcon(&painter, rect(), m_lighted ? m_litIcon : m_unlitIcon, &option);
}
