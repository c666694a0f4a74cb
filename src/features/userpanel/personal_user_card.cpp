/*
 * Shows who is signed in and fills the membership card from remote material. The constructor
 * builds the widgets, asks for the material and listens for changes of login and privileges, which
 * for a personal account lead to a new request after a delay. A reply passes through
 * onMirrowConfigReply() to the parse methods, which store links, texts and picture URLs; the
 * pictures are then loaded and onPromotionPicturesLoaded() puts the result on the promotion card.
 * A failed or empty reply brings back the default card. Name and avatar take another path: they
 * are read from the login information whenever the card is shown.
 */
#include "features/userpanel/personal_user_card.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "core/usage_event.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/panel_picture_cache.h"
#include "features/userpanel/personal_promotion_widget.h"
#include "platform/cloud/account_sdk.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/privilege_resource.h"
#include "uikit/draw/draw_helper.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

using userpanel::logPersonalPanel;

namespace {

// Wait between a change of login or privileges and the request it causes; the request at
// construction goes out at once.
constexpr int kRequestDelayMs = 2000;
constexpr int kNameWidth = 180;

QPixmap defaultAvatar()
{
    return QIcon(narvbox::NarvBoxHelper::svgIcon40Path("narvbox_default_avatar")).pixmap(px(48, 48));
}

// Falls back to the default picture when there is no path, when the file is gone and when it
// cannot be decoded, so an unreadable avatar does not leave the circle empty.
QPixmap personAvatar()
{
    const QString path = narvbox::loginInfo().avatarPath;
    QPixmap avatar;
    if (!path.isEmpty() && QFileInfo::exists(path) && avatar.load(path))
        return avatar;
    return defaultAvatar();
}

} // namespace

// ---- The circle icon

void KUserCircleIconWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    update();
    QWidget::mousePressEvent(event);
}

// A release counts as a click only after a press on this widget. m_pressed is cleared after the
// signal, so a slot must not delete the widget.
void KUserCircleIconWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed)
        emit clicked();
    m_pressed = false;
    update();
    QWidget::mouseReleaseEvent(event);
}

// The frame covers the full 48 and is painted first, without a clip. The avatar then goes on top,
// cut to a circle of 40 with a margin of 4 around it: 4 + 40 + 4 = 48. The sizes are static, so
// they keep the scale that held at the first painting.
void KUserCircleIconWidget::paintEvent(QPaintEvent* event)
{
    static const int inner = px(40);
    static const int margin = px(4);
    static const int outer = px(48);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    if (!frame.isNull())
        painter.drawPixmap(QRect(0, 0, outer, outer), frame);
    painter.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.addEllipse(QRect(margin, margin, inner, inner));
    painter.setClipPath(clip);
    if (!avatar.isNull())
        painter.drawPixmap(QRect(margin, margin, inner, inner), avatar);
    painter.setClipRect(rect());
    QWidget::paintEvent(event);
}

// ---- The card

KPersonalUserInfoWidget::KPersonalUserInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    // The widgets come first, because initConnections() sends the request whose reply writes into
    // them.
    initUi();
    initConnections();
}

KPersonalUserInfoWidget::~KPersonalUserInfoWidget()
{
    userpanel::clearPanelPictureCache();
}

// Index 0 is fixed by the order in which createBottomWidget() fills the stack: the promotion card
// at 0, the default card at 1. onMirrowConfigReply() and parseMaterial() use the same numbers.
KPersonalPromotionWidget* KPersonalUserInfoWidget::promotionCard() const
{
    return m_stack ? qobject_cast<KPersonalPromotionWidget*>(m_stack->widget(0)) : nullptr;
}

void KPersonalUserInfoWidget::initUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headPart = createHeadWidget();
    layout->addWidget(m_headPart);
    layout->addSpacing(px(3));
    m_bottomPart = createBottomWidget();
    layout->addWidget(m_bottomPart);
}

QWidget* KPersonalUserInfoWidget::createHeadWidget()
{
    auto* head = new QWidget(this);
    m_nameLabel = new KLiteClickableLabel(head);
    m_nameLabel->setFixedHeight(px(22));
    m_nameLabel->setStyleSheet("color: rgba(13, 13, 13, 0.90);");
    m_nameLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setFontPixelSize(m_nameLabel, px(14));

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(0);
    m_memberIcon = new QPushButton(head);
    m_memberIcon->setFlat(true);
    m_memberIcon->setStyleSheet("QPushButton { border: none; background: transparent; }");
    m_memberIcon->setFixedSize(px(16, 22));
    m_memberIcon->setIconSize(px(16, 16));
    m_memberIcon->setCursor(Qt::PointingHandCursor);
    m_memberIcon->setAccessibleName(tr("Membership badge"));
    connect(m_memberIcon, &QPushButton::clicked, this, &KPersonalUserInfoWidget::onMemberIconClicked);
    nameRow->addWidget(m_nameLabel);
    nameRow->addSpacing(px(6));
    nameRow->addWidget(m_memberIcon);
    nameRow->addStretch();

    m_idLabel = new QLabel(head);
    m_idLabel->setTextFormat(Qt::PlainText);
    m_idLabel->setFixedHeight(px(20));
    m_idLabel->setStyleSheet("color: rgba(13, 13, 13, 0.66);");
    narvbox::NarvBoxHelper::setFontPixelSize(m_idLabel, px(12));

    if (narvbox::cloudSvr())
        m_avatar = personAvatar();
    m_avatarWidget = new KUserCircleIconWidget(head);
    m_avatarWidget->setAttribute(Qt::WA_Hover);
    m_avatarWidget->setCursor(Qt::PointingHandCursor);
    m_avatarWidget->setFixedSize(px(48, 48));
    m_avatarWidget->avatar = m_avatar;
    m_avatarWidget->update();

    // The texts take 2 + 22 + 2 + 20 = 46 of height, less than the 48 of the avatar, so the avatar
    // sets the height of the row; with the margins of 8 above and below that makes 64.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addSpacing(px(2));
    texts->addLayout(nameRow);
    texts->addSpacing(px(2));
    texts->addWidget(m_idLabel);
    auto* layout = new QHBoxLayout(head);
    layout->setSpacing(0);
    layout->setContentsMargins(0, px(8), px(12), px(8));
    layout->addWidget(m_avatarWidget);
    layout->addSpacing(px(8));
    layout->addLayout(texts);

    connect(m_nameLabel, &KLiteClickableLabel::labelClicked, this, &KPersonalUserInfoWidget::onNameLabelClicked);
    connect(m_avatarWidget, &KUserCircleIconWidget::clicked, this, &KPersonalUserInfoWidget::onHeadIconClicked);
    return head;
}

// The two cards are made with this widget as parent and move under the bottom widget when the
// stack takes them. The default card is in front until material has been parsed.
QWidget* KPersonalUserInfoWidget::createBottomWidget()
{
    auto* promotion = new KPersonalPromotionWidget(this);
    QWidget* defaultCard = createDefaultCard();
    auto* bottom = new QWidget(this);
    m_stack = new QStackedLayout(bottom);
    m_stack->setSpacing(0);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(promotion);
    m_stack->addWidget(defaultCard);
    m_stack->setCurrentIndex(1);
    return bottom;
}

// The picture and the clickable button follow the same flag, so the drawn button and the real one
// come and go together. The flag is read once, when the card is built.
QWidget* KPersonalUserInfoWidget::createDefaultCard()
{
    // The card draws the button; it is offered only where the membership site is configured.
    const bool withButton = !userpanel::membershipSiteUrl().isEmpty();
    auto* card = new QWidget(this);
    card->setFixedSize(px(276, 150));
    card->setObjectName("personalDefaultCard");
    const QString art =
        QStringLiteral(":/icons_svg/%1.svg").arg(withButton ? "personal_default_card" : "personal_default_card_plain");
    card->setStyleSheet(QStringLiteral("#personalDefaultCard { border-image: url(%1); }").arg(art));
    auto* column = new QVBoxLayout(card);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // Transparent click area over the button in the picture: 94 from the top and 98 by 33 in size,
    // centred by the stretches at (276 - 98) / 2 = 89 from the left. A change of the picture means
    // moving these numbers too.
    m_privilegeButton = new QPushButton(card);
    m_privilegeButton->setFlat(true);
    m_privilegeButton->setStyleSheet("QPushButton { border: none; background: transparent; }");
    m_privilegeButton->setFixedSize(px(98, 33));
    m_privilegeButton->setIconSize(px(98, 33));
    m_privilegeButton->setCursor(Qt::PointingHandCursor);
    m_privilegeButton->setAccessibleName(tr("Membership privileges"));
    m_privilegeButton->setVisible(withButton);
    connect(m_privilegeButton, &QPushButton::clicked, this, &KPersonalUserInfoWidget::openPrivilegePage);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(m_privilegeButton);
    row->addStretch();
    column->addSpacing(px(94));
    column->addLayout(row);
    column->addStretch();
    return card;
}

void KPersonalUserInfoWidget::openPrivilegePage()
{
    const QString site = userpanel::membershipSiteUrl();
    if (site.isEmpty())
        return;
    KPersonalMaterialLink link;
    link.mode = KPersonalMaterialLink::WebLink;
    link.link = site + "/privilege_page?csource=pc_cloud_sync_panel&position=doudi";
    userpanel::runMaterialLink(link);
}

// Both connections have this card as their receiver, so Qt drops them with it. The account proxy
// may be absent; privilege changes then go unnoticed here, while login changes still arrive.
void KPersonalUserInfoWidget::initConnections()
{
    requestMirrowConfig();
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &KPersonalUserInfoWidget::onLoginStateChange);
    if (auto* sdk = kacctoutsdk::KAccountSdkProxy::instance())
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::privilegeInfoChanged, this,
                &KPersonalUserInfoWidget::onGetMirrowConfig);
    else
        logPersonalPanel("kcoreApp is null");
}

void KPersonalUserInfoWidget::requestMirrowConfig()
{
    KPrivilegeResource::getMirrowConfigAsync(
        userpanel::kPersonalChannel, "syncassistant", this,
        [this](MirrowStatus status, const QList<QJsonObject>& material) { onMirrowConfigReply(status, material); },
        false, 500, {}, true);
}

void KPersonalUserInfoWidget::onGetMirrowConfig()
{
    onLoginStateChange();
}

// Three cases: a personal account asks for its material after the delay, a company account loses
// badge and frame, and with nobody signed in or no cloud service the state is just logged. The
// timer is bound to the card, so it does not fire once the card is gone.
void KPersonalUserInfoWidget::onLoginStateChange()
{
    auto* util = PyraLiteUi::KDrelUtil::instance();
    if (narvbox::cloudSvr() && util->isLogined() && !util->isCompanyAccount()) {
        QTimer::singleShot(kRequestDelayMs, this, &KPersonalUserInfoWidget::requestMirrowConfig);
    } else if (narvbox::cloudSvr() && util->isLogined()) {
        logPersonalPanel("Enterprise user");
        resetBadge();
    } else {
        logPersonalPanel("user logout!");
    }
}

// Of several pieces of material the first is used and the rest are ignored. A success with an
// empty list counts as a failure.
void KPersonalUserInfoWidget::onMirrowConfigReply(MirrowStatus status, const QList<QJsonObject>& material)
{
    if (status == MirrowStatus::Success && !material.isEmpty()) {
        parseMaterial(material.first());
        return;
    }
    resetBadge();
    if (m_stack)
        m_stack->setCurrentIndex(1);
    logPersonalPanel("failed to get mirrow config");
}

// Clears what parseUserInfoPanel() had set, both the stored pictures and the widgets that show
// them, as the widgets hold copies. The stack is not touched; a caller that wants the default card
// switches to it itself.
void KPersonalUserInfoWidget::resetBadge()
{
    m_badgeLink = {};
    m_avatarFrame = {};
    m_memberIconPicture = {};
    // What the last account's material showed goes with it.
    if (m_avatarWidget) {
        m_avatarWidget->frame = {};
        m_avatarWidget->update();
    }
    if (m_memberIcon)
        m_memberIcon->setIcon({});
}

// Both objects are looked up before anything is stored, so material without them changes neither
// the links nor the card in view.
void KPersonalUserInfoWidget::parseMaterial(const QJsonObject& material)
{
    const QJsonObject mainCard = material.value("mian_card").toObject();
    if (mainCard.isEmpty()) {
        logPersonalPanel("mirrow failed to get main card");
        return;
    }
    const QJsonObject identity = mainCard.value("identity_panel").toObject();
    if (identity.isEmpty()) {
        logPersonalPanel("mirrow failed to identity_panel");
        return;
    }
    // The key has to be set before the parse methods below run, as they put it into the links they
    // build, and clicks on the promotion card report it from there.
    m_mkKey = material.value("mk_key").toString();
    parseUserInfoPanel(identity.value("userinfopanel").toObject());
    const QJsonObject privilege = identity.value("privilegepanel").toObject();
    m_material.backgroundUrl =
        userpanel::subMaterialValue(privilege, "sub_material_background", "identity_name_background");
    parseAdButton(privilege);
    parseAdText(privilege);
    parseIdentityName(privilege);
    parseVipPrivilege(privilege);
    applyPromotionMaterial();
    if (m_stack)
        m_stack->setCurrentIndex(0);
    update();
}

void KPersonalUserInfoWidget::parseUserInfoPanel(const QJsonObject& panel)
{
    if (panel.isEmpty()) {
        logPersonalPanel("mirrow failed to user info panel");
        return;
    }
    parseHeadCircle(panel);
    parseBadge(panel);
    const QJsonObject badge = panel.value("badge_url").toObject();
    if (badge.isEmpty())
        logPersonalPanel("mirrow failed to badge_url");
    else
        m_badgeLink = userpanel::parseMaterialLink("badge_url_mode", badge, m_mkKey);
}

void KPersonalUserInfoWidget::parseHeadCircle(const QJsonObject& panel)
{
    if (!m_avatarWidget)
        return;
    const QJsonObject circle = panel.value("sub_material_head_circle").toObject();
    if (circle.isEmpty()) {
        m_avatarWidget->frame = {};
        m_avatarWidget->update();
        logPersonalPanel("mirrow failed to circleobj");
        return;
    }
    const QString url = circle.value("syn_head_circle").toString();
    // The URL is captured by value because the callback may outlive this call. The files map a URL
    // to the path of its local file, and the widget is tested again since it may be gone when the
    // pictures arrive.
    userpanel::loadPanelPictures(this, {url}, [this, url](const userpanel::PictureFiles& files) {
        m_avatarFrame.load(files.value(url));
        if (m_avatarWidget) {
            m_avatarWidget->frame = m_avatarFrame;
            m_avatarWidget->update();
        }
    });
}

void KPersonalUserInfoWidget::parseBadge(const QJsonObject& panel)
{
    const QJsonObject badge = panel.value("sub_material_badge").toObject();
    if (badge.isEmpty()) {
        if (m_memberIcon)
            m_memberIcon->setIcon({});
        logPersonalPanel("mirrow failed to badgeobj");
        return;
    }
    const QStringList urls = {badge.value("syn_icon_light_click").toString(),
                              badge.value("syn_icon_light_hover").toString(),
                              badge.value("syn_icon_light_normal").toString()};
    userpanel::loadPanelPictures(this, urls, [this, urls](const userpanel::PictureFiles& files) {
        if (!m_nameLabel || !m_memberIcon)
            return;
        // A URL without a file is left out rather than passed as an empty path: with the hover
        // picture absent, local holds two entries, click before normal. The order click, hover,
        // normal is the one the advertisement's button uses for stateIconFromFiles() too.
        QStringList local;
        for (const QString& url : urls) {
            if (files.contains(url))
                local << files.value(url);
        }
        // The icon waits for all three of its pictures.
        m_memberIconPicture = userpanel::stateIconFromFiles(local);
        m_memberIcon->setIcon(m_memberIconPicture);
    });
}

void KPersonalUserInfoWidget::parseAdButton(const QJsonObject& panel)
{
    // The name ad_button occurs at two levels: the outer object holds the link and the group of
    // pictures, the inner one the URLs for the three states.
    const QJsonObject button = panel.value("ad_button").toObject();
    if (button.isEmpty()) {
        logPersonalPanel("mirrow failed to ad_button");
        return;
    }
    const QJsonObject pictures = button.value("sub_material_ad_button_pic").toObject();
    if (pictures.isEmpty()) {
        logPersonalPanel("mirrow failed to sub_material_ad_button_pic");
    } else if (const QJsonObject inner = pictures.value("ad_button").toObject(); inner.isEmpty()) {
        logPersonalPanel("mirrow failed to inner ad_button");
    } else {
        m_material.adButtonClickUrl = inner.value("ad_button_pic_click").toString();
        m_material.adButtonHoverUrl = inner.value("ad_button_pic_hover").toString();
        m_material.adButtonNormalUrl = inner.value("ad_button_pic_normal").toString();
    }
    // The link is read even when the pictures were not found; whether the button appears is
    // decided by its icon later.
    m_material.adButtonLink =
        userpanel::parseMaterialLink("ad_button_url_mode", button.value("ad_button_url").toObject(), m_mkKey);
}

// No value is tested for presence. An absent key reads as an empty string, which replaces the text
// or colour of earlier material instead of letting it linger.
void KPersonalUserInfoWidget::parseAdText(const QJsonObject& panel)
{
    m_material.adText = panel.value("ad_text").toString();
    m_material.adTextLink =
        userpanel::parseMaterialLink("ad_text_url_mode", panel.value("ad_text_url").toObject(), m_mkKey);
    m_material.adTextColor = panel.value("ad_text_color").toString();
    m_material.expireText = panel.value("expire").toString();
    m_material.expireColor = panel.value("expire_color").toString();
}

void KPersonalUserInfoWidget::parseIdentityName(const QJsonObject& panel)
{
    const QJsonObject identity = panel.value("identity_name").toObject();
    if (identity.isEmpty()) {
        logPersonalPanel("mirrow failed to identity_name");
        return;
    }
    m_material.identityLink =
        userpanel::parseMaterialLink("mode", identity.value("identity_name_mode").toObject(), m_mkKey);
    m_material.identityUrl =
        userpanel::subMaterialValue(identity, "sub_material_user_identity_type", "user_identity_type");
}

void KPersonalUserInfoWidget::parseVipPrivilege(const QJsonObject& panel)
{
    const QJsonObject privilege = panel.value("vip_privilege").toObject();
    if (privilege.isEmpty()) {
        logPersonalPanel("mirrow failed to vip_privilege");
        return;
    }
    m_material.privilegeLink =
        userpanel::parseMaterialLink("vip_privilege_mode", privilege.value("vip_privilege_url").toObject(), m_mkKey);
    m_material.privilegeUrl = userpanel::subMaterialValue(privilege, "sub_material_privilege_pic", "vip_privilege_pic");
}

// Gathers up to six URLs: background, three for the button, identity and privileges. The loader is
// called even for an empty list, because texts and links reach the card through the same callback.
void KPersonalUserInfoWidget::applyPromotionMaterial()
{
    if (!promotionCard())
        return;
    QStringList urls;
    if (!m_material.backgroundUrl.isEmpty())
        urls << m_material.backgroundUrl;
    if (!m_material.adButtonClickUrl.isEmpty() && !m_material.adButtonHoverUrl.isEmpty()
        && !m_material.adButtonNormalUrl.isEmpty())
        urls << m_material.adButtonClickUrl << m_material.adButtonHoverUrl << m_material.adButtonNormalUrl;
    if (!m_material.identityUrl.isEmpty())
        urls << m_material.identityUrl;
    if (!m_material.privilegeUrl.isEmpty())
        urls << m_material.privilegeUrl;
    userpanel::loadPanelPictures(this, urls,
                                 [this](const userpanel::PictureFiles& files) { onPromotionPicturesLoaded(files); });
}

void KPersonalUserInfoWidget::onPromotionPicturesLoaded(const QMap<QString, QString>& files)
{
    // An empty URL is ruled out first. One that was not fetched maps to an empty path, for which
    // QFileInfo::exists() is false, so both cases end as absent.
    const auto exists = [&](const QString& url) { return !url.isEmpty() && QFileInfo::exists(files.value(url)); };
    if (exists(m_material.backgroundUrl))
        m_material.background.load(files.value(m_material.backgroundUrl));
    // The icon is built from a complete set: if the hover file is absent, the click and normal
    // pictures are not used either.
    if (exists(m_material.adButtonClickUrl) && exists(m_material.adButtonHoverUrl)
        && exists(m_material.adButtonNormalUrl))
        m_material.adButtonIcon = userpanel::stateIconFromFiles({files.value(m_material.adButtonClickUrl),
                                                                 files.value(m_material.adButtonHoverUrl),
                                                                 files.value(m_material.adButtonNormalUrl)});
    if (exists(m_material.identityUrl))
        m_material.identityPixmap = userpanel::scaledPixmapFromFile(files.value(m_material.identityUrl));
    if (exists(m_material.privilegeUrl))
        m_material.privilegePixmap = userpanel::scaledPixmapFromFile(files.value(m_material.privilegeUrl));

    KPersonalPromotionWidget* card = promotionCard();
    if (!card)
        return;
    card->background = m_material.background;
    if (card->identityLabel) {
        card->identityLabel->setPixmap(m_material.identityPixmap);
        card->identityLink = m_material.identityLink;
    }
    if (card->expiryLabel) {
        card->expiryLabel->setText(m_material.expireText);
        // The clickable label draws its text in the role Text.
        QPalette palette;
        const QColor colour = userpanel::colorFromRgbaText(m_material.expireColor);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        card->expiryLabel->setPalette(palette);
    }
    if (card->privilegeLabel) {
        // Calling scaled() on a null pixmap prints a warning, hence the test. The picture is
        // stretched to the label's fixed 244 by 48 without regard to its proportions.
        card->privilegeLabel->setPixmap(m_material.privilegePixmap.isNull()
                                            ? QPixmap()
                                            : m_material.privilegePixmap.scaled(card->privilegeLabel->size(),
                                                                                Qt::IgnoreAspectRatio,
                                                                                Qt::SmoothTransformation));
        card->privilegeLink = m_material.privilegeLink;
    }
    card->setAdText(m_material.adText, m_material.adTextLink, m_material.adTextColor);
    if (card->adButton) {
        card->adButton->setIcon(m_material.adButtonIcon);
        // A button that the material draws nothing for is not offered.
        card->adButton->setVisible(!m_material.adButtonIcon.isNull());
        card->adButtonLink = m_material.adButtonLink;
    }
    card->update();
}

// The login may have changed while the panel was hidden, so name and avatar are read again at each
// showing. The report uses the key of the last parsed material, which is empty until there has
// been one.
void KPersonalUserInfoWidget::showEvent(QShowEvent* event)
{
    updateUserName();
    updateHeadIcon();
    userpanel::reportMirrowAction(int(userpanel::MirrowAction::Show), m_mkKey, {});
    QWidget::showEvent(event);
}

// A text narrower than width is shown whole and loses any earlier tooltip; others are cut and keep
// the full text as tooltip. With a width of 180, a text of 179 is shown as it is, while one of
// exactly 180 already goes through elidedText(). The label's font has to be set beforehand, since
// the measure is taken with it.
void KPersonalUserInfoWidget::setElidedText(QLabel* label, const QString& text, int width)
{
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    const bool fits = metrics.horizontalAdvance(text) < width;
    label->setToolTip(fits ? QString() : text);
    const QString shown = fits ? text : metrics.elidedText(text, Qt::ElideRight, width);
    // The clickable label keeps a text of its own, which QLabel's would not reach.
    if (auto* clickable = qobject_cast<KLiteClickableLabel*>(label))
        clickable->setText(shown);
    else
        label->setText(shown);
}

void KPersonalUserInfoWidget::updateUserName()
{
    if (!m_nameLabel || !narvbox::cloudSvr())
        return;
    static const int width = px(kNameWidth);
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    setElidedText(m_nameLabel, login.userName, width);
    setElidedText(m_idLabel, tr("user id: ") + login.userId, width);
}

// The avatar is loaded again on each call and scaled to the widget's 48; paintEvent() then fits it
// into the circle of 40.
void KPersonalUserInfoWidget::updateHeadIcon()
{
    if (!m_avatarWidget || !narvbox::cloudSvr())
        return;
    m_avatarWidget->avatar =
        personAvatar().scaled(m_avatarWidget->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_avatarWidget->update();
}

void KPersonalUserInfoWidget::onMemberIconClicked()
{
    userpanel::runMaterialLink(m_badgeLink);
    userpanel::reportMirrowAction(int(userpanel::MirrowAction::Click), m_mkKey, "inner_icon");
}

// The page opens even without the cloud service; the event is left out then, since the user type
// comes from it.
void KPersonalUserInfoWidget::postClickEvent(const QString& name)
{
    narvbox::NarvBoxHelper::openUserCenterPage();
    if (!narvbox::cloudSvr())
        return;
    narvbox::postUsageEvent(name, {{"usertype", NarvBoxCloudSvr::userType()}, {"source", QString()}});
}

void KPersonalUserInfoWidget::onNameLabelClicked()
{
    postClickEvent("narvbox_mainbox_selfpanel_usernameclick");
}

void KPersonalUserInfoWidget::onHeadIconClicked()
{
    postClickEvent("narvbox_mainbox_selfpanel_avatarclick");
}

// Keys and clicks stop at the card, so that they do not reach the panel.
void KPersonalUserInfoWidget::mousePressEvent(QMouseEvent*) { }
// An empty override leaves the event accepted, which ends its way up; QWidget's own handlers would
// ignore it and pass it to the parent.
void KPersonalUserInfoWidget::mouseReleaseEvent(QMouseEvent*) { }
void KPersonalUserInfoWidget::keyPressEvent(QKeyEvent*) { }
void KPersonalUserInfoWidget::keyReleaseEvent(QKeyEvent*) { }

// ---- The action

KPersonalUserInfoAction::KPersonalUserInfoAction(QWidget* panel)
    : QWidgetAction(panel)
    , m_panel(panel)
{
}

// The menu may ask more than once and gets the same container, so parent matters only when the
// container is made. The card is made under parent and moves into the container when the layout
// takes it.
QWidget* KPersonalUserInfoAction::createWidget(QWidget* parent)
{
    if (m_container)
        return m_container;
    m_container = new QWidget(parent);
    m_container->setFixedWidth(px(276));
    m_card = new KPersonalUserInfoWidget(parent);
    m_card->setVisible(true);
    auto* layout = new QVBoxLayout(m_container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    return m_container;
}
