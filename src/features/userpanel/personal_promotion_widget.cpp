/*
 * Builds the card of remote material, paints its background and turns clicks on its elements into
 * link runs and usage reports. initUi() lays out empty labels and a button; the user card then
 * writes pictures, texts and links straight into the public members, and setAdText() takes the
 * advertisement's text with its link and colour. A click goes from the element's signal to its
 * slot, which hands the matching link to runAndReport(). A new background shows at the next
 * repaint, so whoever sets it has to call update() afterwards.
 */
#include "features/userpanel/personal_promotion_widget.h"

#include "core/helpers/widgets.h"
#include "features/userpanel/panel_functions.h"
#include "platform/ui/lite_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 276;
constexpr int kHeight = 150;

QString lineStyle()
{
    return QStringLiteral("QLabel{line-height:%1px;font-weight:%2}").arg(px(20)).arg(px(200));
}

// The report carries the key held by the link itself, so a click is counted for the material that
// link came from and the card needs no key of its own.
void runAndReport(const KPersonalMaterialLink& link, const QString& element)
{
    userpanel::runMaterialLink(link);
    userpanel::reportMirrowAction(int(userpanel::MirrowAction::Click), link.mkKey, element);
}

} // namespace

KPersonalPromotionWidget::KPersonalPromotionWidget(QWidget* parent)
    : QWidget(parent)
{
    initUi();
}

void KPersonalPromotionWidget::initUi()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The heights add up to kHeight before px() scales them: 12 above, 24 for the top row, 8, 48
    // for the privilege picture, 20, 30 for the bottom row and 8 below make 150. Changing one of
    // them means changing another, or the background no longer matches the content.
    column->setContentsMargins(px(10, 12, 16, 8));
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    identityLabel = new KLiteClickableLabel(this);
    identityLabel->setFixedHeight(px(24));
    identityLabel->setHoverCursorMode(true);
    connect(identityLabel, &KLiteClickableLabel::labelClicked, this, &KPersonalPromotionWidget::onIdentityNameClick);

    expiryLabel = new KLiteClickableLabel(this);
    expiryLabel->setStyleSheet(lineStyle());
    expiryLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setFontPixelSize(expiryLabel, px(12));
    // The expiry text has no link of its own and shares the slot of the identity, so it runs
    // identityLink.
    connect(expiryLabel, &KLiteClickableLabel::labelClicked, this, &KPersonalPromotionWidget::onIdentityNameClick);

    privilegeLabel = new KLiteClickableLabel(this);
    privilegeLabel->setFixedSize(px(244, 48));
    privilegeLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setFontPixelSize(privilegeLabel, px(12));
    connect(privilegeLabel, &KLiteClickableLabel::labelClicked, this, &KPersonalPromotionWidget::onVipPrivilegeClick);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    adTextLabel = new KLiteClickableLabel(this);
    adTextLabel->setFixedHeight(px(30));
    adTextLabel->setAlignment(Qt::AlignVCenter);
    adTextLabel->setStyleSheet(lineStyle());
    adTextLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setFontBold(adTextLabel, false);
    connect(adTextLabel, &KLiteClickableLabel::labelClicked, this, &KPersonalPromotionWidget::onAdTextClick);

    adButton = new QPushButton(this);
    adButton->setFlat(true);
    adButton->setStyleSheet("QPushButton { border: none; background: transparent; }");
    adButton->setFixedSize(px(96, 30));
    adButton->setIconSize(px(96, 30));
    adButton->setCursor(Qt::PointingHandCursor);
    adButton->setAccessibleName(tr("Open the offer"));
    connect(adButton, &QPushButton::clicked, this, &KPersonalPromotionWidget::onAdButtomClick);

    bottom->addSpacing(px(6));
    bottom->addWidget(adTextLabel);
    bottom->addStretch();
    bottom->addWidget(adButton);
    top->addSpacing(px(6));
    top->addWidget(identityLabel);
    top->addSpacing(px(8));
    top->addWidget(expiryLabel);
    top->addStretch();
    column->addLayout(top);
    column->addSpacing(px(8));
    column->addWidget(privilegeLabel);
    column->addSpacing(px(20));
    column->addLayout(bottom);
}

void KPersonalPromotionWidget::setAdText(const QString& text, const KPersonalMaterialLink& link, const QString& color)
{
    if (!adTextLabel)
        return;
    adTextLabel->setText(text);
    adTextLink = link;
    const QColor colour = userpanel::colorFromRgbaText(color);
    // Without a colour of its own the label takes its usual ones.
    if (colour.isValid())
        narvbox::NarvBoxHelper::setTextHighlightLinkColors(adTextLabel, colour, colour, colour);
    else
        adTextLabel->setPalette(QPalette());
}

void KPersonalPromotionWidget::onIdentityNameClick()
{
    runAndReport(identityLink, "inner_text");
}

void KPersonalPromotionWidget::onVipPrivilegeClick()
{
    runAndReport(privilegeLink, "inner_text");
}

void KPersonalPromotionWidget::onAdTextClick()
{
    runAndReport(adTextLink, "inner_text");
}

void KPersonalPromotionWidget::onAdButtomClick()
{
    runAndReport(adButtonLink, "inner_button");
}

void KPersonalPromotionWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    // The background is stretched to this fixed area, whatever the size of the widget; without a
    // picture nothing is painted and the child widgets stand alone.
    const QRect area(0, 0, px(kWidth), px(kHeight));
    QPainterPath clip;
    clip.addRoundedRect(area, 8, 8);
    painter.setClipPath(clip);
    if (!background.isNull())
        painter.drawPixmap(area, background);
    painter.setClipping(false);
    QWidget::paintEvent(event);
}
