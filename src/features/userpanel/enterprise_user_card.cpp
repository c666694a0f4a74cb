/*
 * Builds the card at the top of the enterprise panel, fills it from KNarvBoxEnterpriseInfoConfig
 * and paints its background. The constructor makes both parts before it first calls
 * updatePackageInfo, which gives up when a label is missing; later the config's signals and a
 * stored picture download call it again. That method picks texts and colours from the package,
 * lets a promotion replace them and keeps the background for paintEvent. Name and picture come
 * from the cloud service and are read anew when the card is shown. The widget action makes the
 * card and ties it to the panel.
 */
#include "features/userpanel/enterprise_user_card.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/widgets.h"
#include "features/userpanel/enterprise_user_tray_menu.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/picture_download.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

const char kLinkStyle[] = "QLabel { color: rgba(13, 13, 13, 0.9); }QLabel:hover { color: #1E5FC7; }";
// Given in 96-dpi pixels, because setElidedText puts it through px() itself; a caller that scaled
// it first would scale it twice.
constexpr int kTextWidth = 180;
// The limit is inclusive: with 45 days left the expiry turns red and the button says "Renewal",
// with 46 the text keeps its default colour and the button says "Buy More".
constexpr int kRenewalDays = 45;
/// Roles from this one on are members, who may not buy for the company.
constexpr int kMemberRole = 3;

// Alpha 230 of 255 is about the 0.9 of kLinkStyle, so the plain description and the clickable one
// look alike while the pointer is elsewhere.
const QColor kDefaultTextColor(13, 13, 13, 230);

} // namespace

// ---- The circle icon

KEnterpriseCircleIconWidget::KEnterpriseCircleIconWidget(QWidget* parent)
    : QWidget(parent)
{
}

// Takes the picture at whatever size it has, since paintEvent stretches it into the circle. A null
// pixmap leaves the white disc empty.
void KEnterpriseCircleIconWidget::setAvatar(const QPixmap& avatar)
{
    m_avatar = avatar;
    update();
}

void KEnterpriseCircleIconWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    update();
    QWidget::mousePressEvent(event);
}

void KEnterpriseCircleIconWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts as a click only after a press on this widget, so a release without one
    // emits nothing.
    if (m_pressed)
        emit clicked();
    m_pressed = false;
    update();
    QWidget::mouseReleaseEvent(event);
}

void KEnterpriseCircleIconWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without an icon size the disc and the picture are left out, but the badge below is still
    // drawn.
    if (!m_iconSize.isEmpty()) {
        const QRect avatarRect(QPoint(0, 0), m_iconSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(avatarRect);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The ring is the part of the white disc that the picture leaves free: for an icon size of
        // 52 the picture gets 48, with 2 on every side.
        const QRect inner = avatarRect.adjusted(px(2), px(2), -px(2), -px(2));
        QPainterPath clip;
        clip.addEllipse(inner);
        painter.setClipPath(clip);
        if (!m_avatar.isNull())
            painter.drawPixmap(inner, m_avatar);
        // The badge reaches past the picture's circle, so the clip has to go before it is painted
        // or its outer part would be cut away.
        painter.setClipping(false);
    }
    if (!qzr::kentrycontrol::isEntryNeedHide("narvbox/enterpriseIcon"))
        m_badge.paint(&painter, QRect(px(35), px(33), px(18), px(18)));
    QWidget::paintEvent(event);
}

// ---- The card

KEnterpriseUserInfoLoginedWidget::KEnterpriseUserInfoLoginedWidget(QWidget* parent)
    : QWidget(parent)
    , m_internationalUi(qzr::i18n::internationalUi())
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // createPackageWidget reads m_internationalUi, which is why that flag is set in the
    // initialiser list and not in this body.
    m_headPart = createHeadWidget();
    m_packagePart = createPackageWidget();
    layout->addWidget(m_headPart);
    layout->addWidget(m_packagePart);
    // Gives the card its texts and background from what the config holds already. The reportInfo
    // at its end sends nothing here, as the card is not visible yet.
    updatePackageInfo();

    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterprisePackageConfig, this,
            &KEnterpriseUserInfoLoginedWidget::updatePackageInfo);
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseHeadConfig, this,
            &KEnterpriseUserInfoLoginedWidget::updatePackageInfo);
    // The space answer changes nothing that is drawn. It can still complete the set that
    // reportInfo waits for in allReceived(), so the show event is tried again; the lambda leaves
    // the action at its empty default.
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseSpaceConfig, this, [this] { reportInfo(); });
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseServiceDescription, this,
            &KEnterpriseUserInfoLoginedWidget::setPackageName);
}

QWidget* KEnterpriseUserInfoLoginedWidget::createHeadWidget()
{
    auto* head = new QWidget(this);
    head->setFixedHeight(px(72));

    m_nameLabel = new KLiteClickableLabel(head);
    m_nameLabel->setFixedHeight(px(22));
    m_nameLabel->setStyleSheet(kLinkStyle);
    m_nameLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setFontPixelSize(m_nameLabel, px(14));

    m_companyLabel = new QLabel(head);
    m_companyLabel->setTextFormat(Qt::PlainText);
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(13, 13, 13, 168));
    m_companyLabel->setPalette(palette);

    m_circleIcon = new KEnterpriseCircleIconWidget(head);
    m_circleIcon->setBadge(Draw::loadIcon("member_enerprise_logo"));
    m_circleIcon->setAttribute(Qt::WA_Hover);
    m_circleIcon->setCursor(Qt::PointingHandCursor);
    m_circleIcon->setIconSize(px(52, 52));
    // Three pixels wider than the picture, because the badge starts at 35, is 18 wide and so ends
    // at 53, beyond the 52 of the disc.
    m_circleIcon->setFixedSize(px(55, 52));

    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    names->addWidget(m_nameLabel);
    names->addSpacing(px(2));
    names->addWidget(m_companyLabel);
    auto* layout = new QHBoxLayout(head);
    layout->setSpacing(px(10));
    layout->setContentsMargins(px(12, 12, 12, 20));
    layout->addWidget(m_circleIcon);
    layout->addLayout(names);

    connect(m_nameLabel, &KLiteClickableLabel::labelClicked, this,
            &KEnterpriseUserInfoLoginedWidget::onNameLabelClicked);
    connect(m_circleIcon, &KEnterpriseCircleIconWidget::clicked, this,
            &KEnterpriseUserInfoLoginedWidget::onHeadIconClicked);
    return head;
}

QWidget* KEnterpriseUserInfoLoginedWidget::createPackageWidget()
{
    auto* package = new QWidget(this);
    package->setFixedSize(px(268, 62));
    auto* block = new QWidget(package);
    block->setContentsMargins(0, 0, 0, 0);
    // The margins of 12 leave 244 of the package part's 268, which this 184 and the button's 60
    // use up exactly. Widening one means narrowing the other.
    block->setMaximumSize(px(184, 48));

    m_titleRow = new QWidget(block);
    // In the international interface the row stays hidden until setPackageName is called by the
    // service description.
    m_titleRow->setVisible(!m_internationalUi);
    auto* titleLayout = new QHBoxLayout(m_titleRow);
    titleLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_packageTitleLabel = new KLiteClickableLabel(m_titleRow);
    // An explicit minimum overrides the label's minimum size hint, so the layout may squeeze a
    // long name. Zero would count as no minimum and bring the hint back.
    m_packageTitleLabel->setMinimumWidth(1);
    m_packageTitleLabel->setStyleSheet(kLinkStyle);
    narvbox::NarvBoxHelper::setFontPixelSize(m_packageTitleLabel, px(14));
    // Adding it to titleLayout below moves the icon under m_titleRow, so it disappears together
    // with that row whatever its own visibility.
    m_infoIconLabel = new KLiteClickableLabel(this);
    m_infoIconLabel->setStyleSheet(
        QStringLiteral("QToolTip {color: rgba(13, 13, 13, 0.9);background-color: white;border-radius: %1px;}")
            .arg(px(3)));
    m_infoIconLabel->setFixedSize(px(16, 16));
    m_infoIconLabel->setPixmap(Draw::loadIcon("member_version_info").pixmap(px(16, 16)));
    titleLayout->addWidget(m_packageTitleLabel);
    titleLayout->addSpacing(px(1));
    titleLayout->addWidget(m_infoIconLabel);

    m_descriptionLabel = new QLabel(block);
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    narvbox::NarvBoxHelper::setFontPixelSize(m_descriptionLabel, px(12));
    // Takes the place of m_descriptionLabel when the promotion has an address to open;
    // updatePackageInfo shows at most one of the two.
    m_upgradeLabel = new KLiteClickableLabel(block);
    m_upgradeLabel->setStyleSheet(kLinkStyle);
    m_upgradeLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setFontPixelSize(m_upgradeLabel, px(12));
    auto* blockLayout = new QVBoxLayout(block);
    blockLayout->setSpacing(0);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    blockLayout->addWidget(m_titleRow);
    blockLayout->addSpacing(px(2));
    blockLayout->addWidget(m_descriptionLabel);
    blockLayout->addWidget(m_upgradeLabel);

    m_upgradeButton = new NarvBoxFlatButton(package);
    m_upgradeButton->setCursor(Qt::PointingHandCursor);
    m_upgradeButton->setBackgroundColors(QColor("#3B64FC"), QColor("#4F87FE"));
    m_upgradeButton->setFixedSize(px(60, 24));
    m_upgradeButton->setBorderRadius(px(4));
    narvbox::NarvBoxHelper::setFontPixelSize(m_upgradeButton, px(12));

    auto* layout = new QHBoxLayout(package);
    layout->setSpacing(0);
    layout->setContentsMargins(px(12, 12, 12, 12));
    layout->addWidget(block);
    layout->addStretch();
    layout->addWidget(m_upgradeButton);

    connect(m_upgradeButton, &NarvBoxFlatButton::clicked, this,
            &KEnterpriseUserInfoLoginedWidget::onUpgradeButtonClicked);
    connect(m_upgradeLabel, &KLiteClickableLabel::labelClicked, this,
            &KEnterpriseUserInfoLoginedWidget::onUpgradeLabelClicked);
    connect(m_packageTitleLabel, &KLiteClickableLabel::labelClicked, this,
            &KEnterpriseUserInfoLoginedWidget::onOpenPackageBenefitsDetails);
    return package;
}

// Reads the colour back from the plain label's palette, where updatePackageInfo puts it, and is
// invalid once that label is gone.
QColor KEnterpriseUserInfoLoginedWidget::packageTextColor() const
{
    return m_descriptionLabel ? m_descriptionLabel->palette().color(QPalette::WindowText) : QColor();
}

// Works in three layers whose order matters: values for a free or a paid package, then the
// promotion's non-empty fields over them, then the hiding that entry control asks for. It may run
// any number of times, as every value is worked out afresh from the config.
void KEnterpriseUserInfoLoginedWidget::updatePackageInfo()
{
    if (!m_packageTitleLabel || !m_infoIconLabel || !m_descriptionLabel || !m_upgradeButton || !m_upgradeLabel)
        return;
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    const KNarvBoxEnterpriseHeadInfo head = config->head();
    const KNarvBoxEnterprisePackageInfo package = config->package();
    if (!m_internationalUi)
        setPackageName(package.packageName);

    QString buttonText;
    QString packageText;
    QColor buttonBackground;
    QColor buttonHover;
    QColor buttonTextColor;
    QColor textColor = kDefaultTextColor;
    QIcon background;
    // Keeps the first ten characters of the expiry; a shorter text stays whole and an empty one
    // stays empty, which the branches below test for.
    const QString date = package.expireTime.left(10);
    bool infoShown = true;
    const bool member = package.role >= kMemberRole;

    if (package.isFreePackage) {
        m_infoIconLabel->setToolTip(date + tr("run out. Free 1 year renewal after maturity."));
        packageText = tr("Purchase a package to enjoy 110+ privileges");
        buttonBackground = QColor("#3B64FC");
        buttonHover = QColor("#4F87FE");
        buttonTextColor = Qt::white;
        background = Draw::loadIcon("member_free_head_bg");
        buttonText = member ? tr("Rights") : tr("Enhance");
    } else {
        // A paid package shows its expiry as the text itself, so the icon with the tool tip is not
        // needed unless a promotion takes over that text.
        infoShown = false;
        // A package whose end the account does not know says nothing of one.
        packageText = date.isEmpty() ? QString() : tr("%1 run out").arg(date);
        buttonTextColor = QColor(242, 224, 190);
        buttonBackground = QColor("#3A3737");
        buttonHover = QColor("#615D5D");
        background = Draw::loadIcon("member_vip_head_bg");
        if (member)
            buttonText = tr("Privileges");
        else
            buttonText = package.daysLeft <= kRenewalDays ? tr("Renewal") : tr("Buy More");
        // Applies to members too, although their button does not offer a renewal.
        if (package.daysLeft <= kRenewalDays)
            textColor = QColor(187, 39, 38);
    }

    // The promotion's text pushes the expiry out of sight, so the expiry moves to the icon's tool
    // tip and the icon comes back. The red of a near expiry is dropped, since it would colour
    // words that are not about it.
    if (!head.text.isEmpty()) {
        packageText = head.text;
        textColor = kDefaultTextColor;
        infoShown = true;
        m_infoIconLabel->setToolTip(date.isEmpty() ? QString() : tr("%1 run out").arg(date));
    }
    if (!head.buttonCopy.isEmpty())
        buttonText = head.buttonCopy;
    if (!head.iconKey.isEmpty()) {
        // An icon can be non-null and still hold no readable image. Asking for its actual size
        // finds that out, and the package's own background stays when the picture is missing,
        // still loading or broken.
        if (const QIcon picture = promotionPicture(head); !picture.actualSize(QSize(1, 1)).isEmpty())
            background = picture;
    }
    // The promotion gives one colour for both states, so the button no longer changes under the
    // pointer.
    if (!head.buttonColor.isEmpty())
        buttonBackground = buttonHover = QColor(head.buttonColor);
    if (!head.color.isEmpty())
        buttonTextColor = QColor(head.color);

    m_upgradeButton->setBackgroundColors(buttonBackground, buttonHover);
    m_upgradeButton->setTextColors(buttonTextColor);
    m_background = background;
    m_infoIconLabel->setVisible(infoShown);
    m_upgradeButton->setText(buttonText);
    // A button that could lead nowhere is not offered: without a promotion's address, its pages lie on the site
    // "plus".
    m_upgradeButton->setVisible(!head.buttonUrl.isEmpty() || !narvbox::NarvBoxHelper::domainUrl("plus").isEmpty());

    // An address makes the text a link even when the words are the package's own. The link takes
    // its colours from its style sheet, so textColor matters for the plain label alone.
    if (!head.url.isEmpty()) {
        setElidedText(m_upgradeLabel, packageText, kTextWidth);
        m_descriptionLabel->hide();
        m_upgradeLabel->show();
    } else {
        setElidedText(m_descriptionLabel, packageText, kTextWidth);
        narvbox::NarvBoxHelper::setPaletteColor(m_descriptionLabel, QPalette::WindowText, textColor);
        m_upgradeLabel->hide();
        m_descriptionLabel->setVisible(!packageText.isEmpty());
    }
    // Has to follow the block above, which would show the labels again. A free package loses its
    // text altogether, while a paid one keeps its expiry and loses just the icon.
    if (qzr::kentrycontrol::isEntryNeedHide("narvbox/upgradeInfo")) {
        if (package.isFreePackage) {
            m_upgradeLabel->hide();
            m_descriptionLabel->hide();
        }
        m_infoIconLabel->hide();
    }
    // The background is a plain member that no child widget watches, so a repaint must be asked
    // for.
    update();
    reportInfo();
}

QIcon KEnterpriseUserInfoLoginedWidget::promotionPicture(const KNarvBoxEnterpriseHeadInfo& head)
{
    // The same picture address names the local file and the download, so a promotion with another
    // picture gets its own lookup.
    const QString local = userpanel::privilegeResourceFilePath(head.picture);
    if (local.isEmpty())
        return {};
    if (QFileInfo::exists(local))
        return QIcon(local);
    // Made at the first download and owned by the card, which lets later pictures reuse it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply* reply = userpanel::getPicture(m_network, head.picture);
    connect(reply, &QNetworkReply::finished, this, [this, reply, local] {
        reply->deleteLater();
        // Once the file is stored, the new pass through updatePackageInfo finds it on disk and
        // returns it. A failed download stops here and does not start the next one itself.
        if (userpanel::storePicture(userpanel::pictureBody(reply), local))
            updatePackageInfo();
    });
    return {};
}

void KEnterpriseUserInfoLoginedWidget::setPackageName(const QString& name)
{
    if (!m_packageTitleLabel || !m_titleRow)
        return;
    // A service that describes no package leaves the name that the account gives it.
    const QString known = KNarvBoxEnterpriseInfoConfig::instance()->package().packageName;
    // The order is the given name, the account's name, then a general title. An empty argument
    // with a known account name therefore never brings up the general title.
    m_packageTitle = !name.isEmpty() ? name : !known.isEmpty() ? known : tr("Enterprise Package");
    m_packageTitleLabel->setText(m_packageTitle);
    m_titleRow->setVisible(true);
}

void KEnterpriseUserInfoLoginedWidget::setElidedText(QLabel* label, const QString& text, int width)
{
    if (!label)
        return;
    // Measured with the label's current font, so the font size must be set before the text; a
    // later font change does not shorten it again.
    const QFontMetrics metrics(label->font());
    const int limit = px(width);
    // Strictly less: with a limit of 180, a text 179 wide is set without a tool tip, while one of
    // 180 gets the tip.
    const bool fits = metrics.horizontalAdvance(text) < limit;
    label->setToolTip(fits ? QString() : text);
    const QString shown = fits ? text : metrics.elidedText(text, Qt::ElideRight, limit);
    // The clickable label keeps a text of its own, which QLabel's would not reach.
    if (auto* clickable = qobject_cast<KLiteClickableLabel*>(label))
        clickable->setText(shown);
    else
        label->setText(shown);
}

void KEnterpriseUserInfoLoginedWidget::updateUserName()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // Without the service the labels keep what they showed before.
    if (!m_nameLabel || !m_companyLabel || !service)
        return;
    KDrelIpcLoginCache login;
    service->getUserLoginInfo(login);
    KCompanyInfoCache company;
    service->getUserCompanyInfo(company);
    setElidedText(m_nameLabel, login.userName, kTextWidth);
    setElidedText(m_companyLabel, company.companyName, kTextWidth);
}

void KEnterpriseUserInfoLoginedWidget::updateHeadIcon()
{
    if (!m_circleIcon)
        return;
    QString path;
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        KDrelIpcLoginCache login;
        service->getUserLoginInfo(login);
        path = login.avatarPath;
    }
    QPixmap avatar;
    // Tested from cheap to costly, with the load last because a file can exist and still not be a
    // picture. A missing service leaves the path empty and ends at the default picture as well.
    if (path.isEmpty() || !QFileInfo::exists(path) || !avatar.load(path))
        avatar = QIcon(narvbox::NarvBoxHelper::svgIcon40Path("narvbox_default_avatar")).pixmap(m_circleIcon->size());
    m_circleIcon->setAvatar(avatar.scaled(m_circleIcon->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void KEnterpriseUserInfoLoginedWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), px(8), px(8));
    // Cuts the background to the rounded corners. The child widgets paint later and are not
    // touched by this clip.
    painter.setClipPath(clip);
    m_background.paint(&painter, rect());
    painter.setClipping(false);
    QWidget::paintEvent(event);
}

void KEnterpriseUserInfoLoginedWidget::showEvent(QShowEvent* event)
{
    // None of the config's signals refreshes the name or the picture, so a changed login reaches
    // the card at its next showing.
    updateUserName();
    updateHeadIcon();
    QWidget::showEvent(event);
}

// ---- The action

QWidget* KEnterpriseUserInfoWidgetAction::createWidget(QWidget* parent)
{
    // Qt asks for a widget whenever the action is added to a container, and a later request gets
    // the same one back. If the parent has deleted it, the QPointer is null and it is built anew.
    if (m_container)
        return m_container;
    m_container = new QWidget(parent);
    m_container->setFixedWidth(px(268));
    m_card = new KEnterpriseUserInfoLoginedWidget(m_container);
    // Under any other parent the card still works, but nothing hides the parent after a click and
    // no outside reports arrive.
    if (auto* panel = qobject_cast<KNarvBoxEnterpriseUserTrayMenu*>(parent)) {
        connect(panel, &KNarvBoxEnterpriseUserTrayMenu::reportInfo, m_card,
                &KEnterpriseUserInfoLoginedWidget::reportInfo);
        connect(panel, &KNarvBoxEnterpriseUserTrayMenu::handlePolicyButtonUrl, m_card,
                &KEnterpriseUserInfoLoginedWidget::handlePolicyButtonUrl);
        // Hiding the panel makes the card invisible, and reportInfo ignores an invisible card.
        // Slots that do both must report first.
        connect(m_card, &KEnterpriseUserInfoLoginedWidget::hideMenu, panel, &QWidget::hide);
    }
    m_card->setVisible(true);
    auto* layout = new QVBoxLayout(m_container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    return m_container;
}
