/*
 * Shows a user's picture, name, id and company badge in one of two looks and keeps them in step
 * with the cloud service's login data. The constructor picks the look once: the classic one fills
 * m_idLabel, the card one m_idTextLabel and m_badgeRow, and the pointers of the look not built
 * stay null, which later methods test for. Each showing runs refreshUserInfo, while panel material
 * comes in through applyMirrowMaterial and may replace texts, colours and the icon strip. Clicks
 * on the picture or name open the user centre and emit hideMenu, which asks the surrounding menu
 * to close.
 */
#include "features/userpanel/user_info_action_widget.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "core/usage_event.h"
#include "features/userpanel/circle_icon_widget.h"
#include "features/userpanel/icon_toast.h"
#include "features/userpanel/member_icon_label.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/upgrade_link.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/easy_flat_icon_button.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

using narvbox::NarvBoxHelper::setFontPixelSize;
using narvbox::NarvBoxHelper::setTextHighlightLinkColors;

namespace {

constexpr int kNameWidth = 100;
// In milliseconds; used both before the copy is confirmed and before the id is hidden after the
// pointer leaves the picture.
constexpr int kCopyConfirmDelay = 200;
/// What the platform toast calls the look of this confirmation; it stands for no icon.
constexpr int kCopyToastType = 11;

const QColor kIdText(180, 184, 199, 255);
const QColor kIdHighlight(180, 184, 199, 153);
const QColor kLink(65, 127, 249, 255);

// Gives text, highlight and link the same colour, so the label does not change colour under the
// pointer.
void setAllColors(QWidget* label, const QColor& color)
{
    setTextHighlightLinkColors(label, color, color, color);
}

const QPixmap& defaultAvatar()
{
    // Built on the first call and kept for the rest of the run. It has to be a local static: Qt
    // needs a running GUI application before a QPixmap is made, and a global one would be
    // constructed too early.
    static const QPixmap avatar = QIcon(narvbox::NarvBoxHelper::svgIcon40Path("narvbox_default_avatar"))
                                      .pixmap(px(40, 40))
                                      .scaled(px(40, 40), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return avatar;
}

} // namespace

NarvBoxUserInfoActionWidget::NarvBoxUserInfoActionWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    QWidget* look;
    // The look is fixed here for the widget's lifetime. Exactly one of m_idLabel and m_idTextLabel
    // is set afterwards, so code that touches either must test it first.
    if (userpanel::isCardBackgroundEnabled()) {
        look = createCardLayout();
        layout->setContentsMargins(px(12), px(12), px(16), px(18));
    } else {
        look = createClassicLayout();
        layout->setContentsMargins(px(8), px(6), px(0), px(12));
    }
    layout->addWidget(look);
    // Must follow the look's creation, since it works on m_companyBadge, which both looks make
    // through createMemberBadge.
    onUserVipInfoUpdate();
}

QWidget* NarvBoxUserInfoActionWidget::createClassicLayout()
{
    auto* container = new QWidget(this);
    m_avatar = new NarvBoxCircleIconWidget(container);
    m_avatar->setFixedSize(px(40, 40));
    connect(m_avatar, &NarvBoxCircleIconWidget::clicked, this, &NarvBoxUserInfoActionWidget::onHeadIconClicked);

    m_nameLabel = new KLiteClickableLabel(container);
    setTextHighlightLinkColors(m_nameLabel, QColor(65, 75, 95, 255), QColor(65, 75, 95, 153), kLink);
    setFontPixelSize(m_nameLabel, px(14));
    connect(m_nameLabel, &KLiteClickableLabel::labelClicked, this, &NarvBoxUserInfoActionWidget::onUserNameClicked);

    createMemberBadge(container);

    m_idLabel = new KLiteClickableLabel(container);
    setTextHighlightLinkColors(m_idLabel, kIdText, kIdHighlight, kLink);
    m_idLabel->setToolTip(tr("Click to copy user Id"));
    setFontPixelSize(m_idLabel, px(12));
    connect(m_idLabel, &KLiteClickableLabel::labelClicked, this, &NarvBoxUserInfoActionWidget::onUserIdClicked);

    auto* badgeRow = new QHBoxLayout;
    badgeRow->setSpacing(px(2));
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addWidget(m_companyBadge);
    badgeRow->addStretch();
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(px(4));
    nameRow->addWidget(m_nameLabel);
    nameRow->addLayout(badgeRow);
    auto* texts = new QVBoxLayout;
    texts->addLayout(nameRow);
    texts->addWidget(m_idLabel);
    auto* outer = new QHBoxLayout(container);
    outer->setContentsMargins(px(4), px(8), 0, 0);
    outer->addWidget(m_avatar);
    outer->addSpacing(px(8));
    outer->addLayout(texts);
    return container;
}

// The look for a card background. Its second line, m_idTextLabel, shows the id, a company name or
// text from the panel material, and no click is connected to it, so the id is not copied here.
QWidget* NarvBoxUserInfoActionWidget::createCardLayout()
{
    auto* container = new QWidget(this);
    container->setFixedHeight(px(40));
    createMemberBadge(container);
    // Kept in a field, unlike the classic look's row, because applyMirrowMaterial later inserts
    // the product icons into it.
    m_badgeRow = new QHBoxLayout;
    m_badgeRow->setSpacing(px(2));
    m_badgeRow->addSpacing(px(5));
    m_badgeRow->addWidget(m_companyBadge);
    m_badgeRow->addStretch();

    m_nameLabel = new KLiteClickableLabel(container);
    setFontPixelSize(m_nameLabel, px(14));
    connect(m_nameLabel, &KLiteClickableLabel::labelClicked, this, &NarvBoxUserInfoActionWidget::onUserNameClicked);

    m_idTextLabel = new KLiteClickableLabel(container);
    m_idTextLabel->setHoverCursorMode(false);
    m_idTextLabel->setUnderlineMode(0);
    setTextHighlightLinkColors(m_idTextLabel, kIdText, kIdHighlight, kLink);
    setFontPixelSize(m_idTextLabel, px(12));
    // The line may hold a long company name or material text, so it is capped and shortened;
    // refreshCompanyText then offers the full text as a tooltip.
    m_idTextLabel->setMaximumSize(px(165, 16));
    m_idTextLabel->setAutoElide(true);

    m_avatar = new NarvBoxCircleIconWidget(container);
    m_avatar->setFixedSize(px(36, 36));
    connect(m_avatar, &NarvBoxCircleIconWidget::clicked, this, &NarvBoxUserInfoActionWidget::onHeadIconClicked);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(px(2));
    nameRow->addWidget(m_nameLabel);
    nameRow->addLayout(m_badgeRow);
    nameRow->addStretch();
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(px(2));
    texts->addLayout(nameRow);
    texts->addStretch();
    texts->addWidget(m_idTextLabel);
    auto* outer = new QHBoxLayout(container);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(px(12));
    outer->addWidget(m_avatar);
    outer->addLayout(texts);
    return container;
}

// Both looks must call this before they lay out their rows, since they add m_companyBadge to them.
// The badge's events and clicks are passed on as this widget's own signals, so the menu needs no
// connection to the badge.
void NarvBoxUserInfoActionWidget::createMemberBadge(QWidget* parent)
{
    m_companyBadge = new NarvBoxMemberIconLabel(parent);
    m_companyBadge->setFixedSize(px(16, 16));
    m_companyBadge->setIcons("member_enterprise_company", "member_enterprise_company");
    connect(m_companyBadge, &NarvBoxMemberIconLabel::sigPostGeneralEvent, this,
            &NarvBoxUserInfoActionWidget::sigPostGeneralEvent);
    connect(m_companyBadge, &NarvBoxMemberIconLabel::clicked, this, &NarvBoxUserInfoActionWidget::hideMenu);
}

void NarvBoxUserInfoActionWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshUserInfo();
}

// A click that no row takes goes on to the menu, which runs the row and closes: the id's is taken here, as copying the
// id keeps the menu open.
void NarvBoxUserInfoActionWidget::mousePressEvent(QMouseEvent* event)
{
    // In the card look m_idLabel is null, so each press goes on to the menu.
    if (m_idLabel && childAt(event->pos()) == m_idLabel)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void NarvBoxUserInfoActionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_idLabel && childAt(event->pos()) == m_idLabel)
        event->accept();
    else
        QWidget::mouseReleaseEvent(event);
}

// Copies the login data into the labels and the picture. It runs on each showing, so changes made
// while the widget was hidden are picked up then; without a cloud service, what is shown stays as
// it was.
void NarvBoxUserInfoActionWidget::refreshUserInfo()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    if (m_idTextLabel) {
        setAllColors(m_nameLabel, QColor(58, 66, 82));
        setAllColors(m_idTextLabel, QColor(162, 170, 186));
    }
    const KDrelIpcLoginCache& login = service->loginInfo();
    if (m_nameLabel->text() != login.userName) {
        m_nameLabel->setToolTip(login.userName);
        const QFontMetrics metrics(m_nameLabel->font());
        const int width = metrics.horizontalAdvance(login.userName);
        // With px(kNameWidth) at 100, a name measured at 140 gets a width of 100 and is shortened
        // by the label, while one measured at 60 gets exactly 60, so the badges follow right
        // behind it.
        if (width >= px(kNameWidth)) {
            m_nameLabel->setFixedWidth(px(kNameWidth));
            m_nameLabel->setText(login.userName);
            m_nameLabel->setAutoElide(true);
        } else {
            m_nameLabel->setAutoElide(false);
            m_nameLabel->setText(login.userName);
            m_nameLabel->setFixedWidth(width);
        }
    }
    const QString idText = tr("ID : %1").arg(login.userId);
    // After an account switch, the previous account's id or company must not stay.
    const bool accountChanged = login.userId != m_shownUser || login.companyName != m_shownCompany;
    m_shownUser = login.userId;
    m_shownCompany = login.companyName;
    if (m_idLabel && m_idLabel->text() != idText)
        m_idLabel->setText(idText);
    // This line may hold material text instead of the id, so it is rewritten only when it is empty
    // or the account changed. Writing it on each showing would wipe the material's sub_text.
    if (m_idTextLabel && (m_idTextLabel->text().isEmpty() || accountChanged))
        m_idTextLabel->setText(idText);

    QPixmap picture;
    // A file that exists but cannot be decoded leaves the picture null as well, and so ends at the
    // default avatar just like a missing path.
    if (!login.avatarPath.isEmpty() && QFileInfo::exists(login.avatarPath))
        picture.load(login.avatarPath);
    if (picture.isNull())
        picture = defaultAvatar();
    // The picture is stretched to the avatar's square without keeping its proportions: 200 by 100
    // becomes 36 by 36 when the card look is drawn at normal scale.
    if (!picture.isNull())
        m_avatar->setAvatar(picture.scaled(m_avatar->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // Comes after the id text is set, because a company name replaces that text and the tooltip
    // has to be judged by the final one.
    if (m_idTextLabel)
        refreshCompanyText();
}

// Card look only: it uses m_idTextLabel without a test, so the caller must check it. For a company
// account among several accounts, the company's name takes the place of the id or the material
// text.
void NarvBoxUserInfoActionWidget::refreshCompanyText()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (service && service->isCompanyAccountInMultiAccount()) {
        KCompanyInfoCache company;
        service->getUserCompanyInfo(company);
        m_idTextLabel->setText(company.companyName);
    }
    // The empty string matters as much as the text: it removes the tooltip of an earlier, longer
    // text once the new one fits.
    m_idTextLabel->setToolTip(m_idTextLabel->isTextElided() ? m_idTextLabel->text() : QString());
}

void NarvBoxUserInfoActionWidget::onUserVipInfoUpdate()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // Unset flags mean the membership is not known yet, so the badge keeps its present state
    // instead of being hidden or shown on a guess.
    if (!service || service->vipFlags() == NarvBoxCloudSvr::VipUnset)
        return;
    m_companyBadge->setVisible(NarvBoxCloudSvr::isCompanyUserFlag(service->vipFlags()));
}

// Sends the user type under two keys, along with the source last given to setSource.
void NarvBoxUserInfoActionWidget::postCardEvent(const QString& name)
{
    const QString userType = NarvBoxCloudSvr::userType();
    narvbox::postUsageEvent(name, {{"_user_type", userType}, {"usertype", userType}, {"source", m_source}});
}

// The page opens in any case, but the usage event and the closing of the menu depend on the cloud
// service being there. onUserNameClicked follows the same order.
void NarvBoxUserInfoActionWidget::onHeadIconClicked()
{
    narvbox::NarvBoxHelper::openUserCenterPage();
    if (!narvbox::cloudSvr())
        return;
    postCardEvent("narvbox_mainbox_selfpanel_avatarclick");
    emit hideMenu();
}

void NarvBoxUserInfoActionWidget::onUserNameClicked()
{
    narvbox::NarvBoxHelper::openUserCenterPage();
    if (!narvbox::cloudSvr())
        return;
    postCardEvent("narvbox_mainbox_selfpanel_usernameclick");
    emit hideMenu();
}

// Copies the id and, unlike the picture and the name, emits no hideMenu, so the menu is still
// there when the confirmation appears. The usage event is posted even if no clipboard is
// available.
void NarvBoxUserInfoActionWidget::onUserIdClicked()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    if (QClipboard* clipboard = QApplication::clipboard()) {
        clipboard->setText(service->loginInfo().userId, QClipboard::Clipboard);
        // The timer has this widget as its context, so the call is dropped if the widget is
        // destroyed within the delay.
        QTimer::singleShot(kCopyConfirmDelay, this, &NarvBoxUserInfoActionWidget::onCopyUserIdOk);
    }
    postCardEvent("narvbox_mainbox_selfpanel_useridclick");
}

void NarvBoxUserInfoActionWidget::onCopyUserIdOk()
{
    if (!m_idLabel)
        return;
    if (!userpanel::isCardBackgroundEnabled()) {
        QToolTip::showText(QCursor::pos(), tr("copy user id success"), m_idLabel);
        return;
    }
    auto* toast = new KIconToast(this, kCopyToastType);
    toast->setText(tr("copy user id success"));
    toast->applyShadow(px(20));
    toast->showAnchored(200, 1000, 200);
}

void NarvBoxUserInfoActionWidget::onHeadIconHoverOff()
{
    QTimer::singleShot(kCopyConfirmDelay, this, &NarvBoxUserInfoActionWidget::onIdLabelHide);
}

void NarvBoxUserInfoActionWidget::onIdLabelHide()
{
    if (m_avatar && m_idLabel)
        m_idLabel->hide();
}

// Writes the id itself because refreshUserInfo leaves a filled line alone while the account is the
// same, and the material's text would otherwise stay.
void NarvBoxUserInfoActionWidget::resetMaterial()
{
    setAllColors(m_nameLabel, QColor("#36425A"));
    if (m_idTextLabel && narvbox::cloudSvr())
        m_idTextLabel->setText(tr("ID : %1").arg(narvbox::cloudSvr()->loginInfo().userId));
}

// Each key is optional: a missing or empty text or colour leaves the label as it is. The whole map
// is kept, since a click on a product icon later needs its channel_code.
void NarvBoxUserInfoActionWidget::applyMirrowMaterial(const QVariantMap& material)
{
    m_material = material;
    const QString subText = material.value("sub_text").toString();
    if (!subText.isEmpty() && m_idTextLabel)
        m_idTextLabel->setText(subText);
    // The classic look has no line under the name to colour.
    if (const QString color = material.value("sub_text_color").toString(); !color.isEmpty() && m_idTextLabel)
        setAllColors(m_idTextLabel, userpanel::colorFromRgbaText(color));
    if (const QString color = material.value("name_color").toString(); !color.isEmpty() && m_nameLabel)
        setAllColors(m_nameLabel, userpanel::colorFromRgbaText(color));
    // Without the feature, or when the material has no icon_list at all, the present strip stays.
    // An icon_list that is there but empty replaces it with a strip without buttons.
    if (!qzr::kcmc::support("NarvBoxUserInfoSkuWidget") || !material.contains("icon_list"))
        return;
    // The old strip goes before a new one is made, so strips never pile up, and the pointer is
    // cleared so that skuContainer() returns null if the classic look ends the method below.
    delete m_skuContainer;
    m_skuContainer = nullptr;
    if (!m_badgeRow)
        return;
    m_skuContainer = createSkuContainer(material.value("icon_list").toList(), material.value("mk_key").toString());
    // Position 0 puts the icons before the row's leading gap and the company badge; the layout
    // also takes over the strip as a child of its own widget.
    m_badgeRow->insertWidget(0, m_skuContainer);
}

QWidget* NarvBoxUserInfoActionWidget::createSkuContainer(const QVariantList& items, const QString& mkKey)
{
    auto* strip = new QWidget(this);
    strip->setObjectName("SKUcontainer");
    strip->setFixedHeight(px(16));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(1));
    layout->setAlignment(Qt::AlignLeft);
    layout->addSpacing(px(6));
    // An entry that is not a map turns into an empty map and still gets a button.
    for (const QVariant& value : items) {
        const QVariantMap item = value.toMap();
        auto* button = new KEasyFlatIconButton(strip);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(px(16, 16));
        button->setIcon(userpanel::userPaneStateIcon(item.value("icon_name").toString(), px(16, 16)));
        button->setIconSize(px(16, 16));
        layout->addWidget(button);
        // The item and key are captured by value because the lists are gone by the time of a
        // click. m_material is read only then, so the report carries the channel code of the
        // latest material.
        connect(button, &QAbstractButton::clicked, this, [this, item, mkKey] {
            NarvBoxUpgradeLink::fromMaterial(item, mkKey).open();
            reportMirrowClick(m_material.value("channel_code").toString(), "icon");
            emit hideMenu();
        });
    }
    return strip;
}
