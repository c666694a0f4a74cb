#include "mainwindow/dialogs/guide_widget.h"

#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/bling_button.h"
#include "uikit/widgets/flat_button.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

const QString kTileClass = QStringLiteral("KPlatformWidget");
constexpr int kCaptionHeight = 15;
// Not scaled: it moves the logo up into the room above it.
constexpr int kLogoOverlap = -28;

} // namespace

KPlatformWidget::KPlatformWidget(const KPlatformInfo& info, QWidget* parent)
    : QWidget(parent)
    , m_clickable(info.clickable)
    , m_id(info.id)
    , m_icon(info.icon)
    , m_caption(info.caption)
    , m_iconSize(info.iconSize)
{
    setAttribute(Qt::WA_Hover);
    setFixedSize(info.tileSize);
    if (m_clickable)
        setCursor(Qt::PointingHandCursor);
}

void KPlatformWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_clickable)
        emit clicked(m_id);
}

void KPlatformWidget::paintEvent(QPaintEvent*)
{
    QRect rest = rect();
    const QRect captionRect = kuiopt::cutRectBottom(rest, px(kCaptionHeight));
    const QRect iconRect = kuiopt::calcCenterRect(rest, m_iconSize);

    const QString property = m_clickable ? "text-link" : "text";
    QStyleOption option;
    option.initFrom(this);
    const bool hovered = underMouse();
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;
    const QFont font = Draw::getFontFromTheme(kTileClass, hovered ? property + "-hover" : property);

    QPainter painter(this);
    Draw::drawIcon(&painter, iconRect, m_icon, &option);
    Draw::drawText(&painter, captionRect, m_caption, Qt::AlignCenter, font, kTileClass, option, Qt::ElideNone,
                   property);
}

NarvBoxGuideWidget::NarvBoxGuideWidget(QWidget* parent, bool closable, bool withRoamingCheckBox)
    : QWidget(parent)
    , m_titleLabel(new QLabel)
    , m_subtitleLabel(new QLabel)
    , m_closable(closable)
    , m_logoLabel(new QLabel)
    , m_firstCaption(new QLabel)
    , m_secondCaption(new QLabel)
    , m_descriptionLabel(new QLabel)
    , m_topArea(new QWidget(this))
    , m_bottomArea(new QWidget(this))
    , m_platformRow(new QHBoxLayout)
    , m_guideButton(new KBlingBlingButton)
{
    m_topArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bottomArea->setFixedHeight(px(173));
    for (QLabel* label : {m_titleLabel, m_subtitleLabel, m_firstCaption, m_secondCaption, m_descriptionLabel})
        label->setTextFormat(Qt::PlainText);

    auto* top = new QVBoxLayout(m_topArea);
    top->setContentsMargins(px(16, 16, 16, 32));
    top->setSpacing(0);
    top->addStretch();
    if (closable) {
        auto* closeButton = new NarvBoxFlatButton(m_topArea);
        closeButton->setObjectName("close");
        closeButton->setToolTip(tr("Close"));
        closeButton->setIcon(Draw::loadIcon("narvbox_close_white"));
        closeButton->setIconSize(px(16, 16));
        closeButton->setFixedSize(px(16, 16));
        closeButton->setBackgroundColors(QColor(255, 255, 255, 0), QColor(0, 0, 0, 15), QColor(0, 0, 0, 38));
        connect(closeButton, &QAbstractButton::clicked, this, &NarvBoxGuideWidget::onCloseBtnClick);
        top->addWidget(closeButton, 0, Qt::AlignRight);
    } else {
        top->addSpacing(px(16));
    }
    // Long titles wrap, centred across the card.
    for (QLabel* label : {m_titleLabel, m_subtitleLabel}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    top->addWidget(m_titleLabel);
    top->addSpacing(px(6));
    top->addWidget(m_subtitleLabel);
    top->addSpacing(kLogoOverlap);
    top->addWidget(m_logoLabel, 0, Qt::AlignHCenter);
    m_logoLabel->lower();
    top->addSpacing(px(11));
    top->addWidget(m_firstCaption, 0, Qt::AlignHCenter);
    top->addSpacing(px(6));
    top->addWidget(m_secondCaption, 0, Qt::AlignHCenter);
    m_firstCaption->hide();
    m_secondCaption->hide();
    if (withRoamingCheckBox) {
        m_roamingCheckBox = new QCheckBox(m_topArea);
        m_roamingCheckBox->setChecked(true);
        top->addSpacing(px(6));
        top->addWidget(m_roamingCheckBox, 0, Qt::AlignHCenter);
        top->addSpacing(px(16));
    }
    m_guideButton->setFixedSize(px(140, 32));
    m_guideButton->hide();
    connect(m_guideButton, &QAbstractButton::clicked, this, &NarvBoxGuideWidget::onOKBtnClick);
    top->addWidget(m_guideButton, 0, Qt::AlignHCenter);

    auto* bottom = new QVBoxLayout(m_bottomArea);
    bottom->setContentsMargins(px(67, 14, 67, 24));
    bottom->setSpacing(0);
    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addSpacing(px(24));
    descriptionRow->addWidget(m_descriptionLabel, 0, Qt::AlignLeft);
    m_descriptionLabel->hide();
    bottom->addLayout(descriptionRow);
    bottom->addSpacing(px(4));
    bottom->addLayout(m_platformRow);
    bottom->setAlignment(m_platformRow, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topArea, 0, Qt::AlignTop);
    layout->addWidget(m_bottomArea, 0, Qt::AlignBottom);
}

void NarvBoxGuideWidget::updateStyle()
{
    const QString themeClass = metaObject()->className();
    const auto style = [&](QWidget* widget, const char* property) {
        widget->setFont(Draw::getFontFromTheme(themeClass, property));
        narvbox::NarvBoxHelper::setPaletteColor(widget, QPalette::WindowText,
                                                Draw::getColorFromTheme(themeClass, property));
    };
    style(m_titleLabel, "text-title");
    style(m_subtitleLabel, "text-subtitle");
    style(m_descriptionLabel, "text-desc");
    m_descriptionLabel->hide();
    style(m_firstCaption, "text-logo-onelevel-desc");
    style(m_secondCaption, "text-logo-twolevel-desc");
    if (m_roamingCheckBox)
        style(m_roamingCheckBox, "text-checkbox-roaming");
}

void NarvBoxGuideWidget::addPlatformWidgets(int spacing, const QList<KPlatformInfo>& platforms)
{
    m_platformRow->setSpacing(spacing);
    for (const KPlatformInfo& info : platforms) {
        auto* tile = new KPlatformWidget(info, this);
        connect(tile, &KPlatformWidget::clicked, this, &NarvBoxGuideWidget::onPlatformWidgetClicked);
        m_platformRow->addWidget(tile);
    }
}

void NarvBoxGuideWidget::setLogo(const QIcon& icon, const QSize& size)
{
    m_logoLabel->setFixedSize(size);
    m_logoLabel->setPixmap(icon.pixmap(size).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void NarvBoxGuideWidget::onCloseBtnClick()
{
    close();
}

void NarvBoxGuideWidget::onOKBtnClick()
{
    close();
}

void NarvBoxGuideWidget::onPlatformWidgetClicked(int id)
{
    const QString url = id == 1 ? narvbox::NarvBoxHelper::domainUrl("drive") + "/latest"
                                : narvbox::NarvBoxHelper::domainUrl("home") + "/product/narv2019";
    narvbox::NarvBoxHelper::openUrlInHostBrowser(url);
}

void NarvBoxGuideWidget::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    Draw::drawBackGround(&painter, rect(), themeClass, option);
    for (const auto& [suffix, area] : {std::pair("-top", m_topArea), std::pair("-bottom", m_bottomArea)}) {
        if (const QColor color = Draw::getColorFromTheme(themeClass, QString("background") + suffix); color.isValid())
            painter.fillRect(area->geometry(), color);
    }
}

QString NarvBoxGuideWidget::title() const
{
    return m_titleLabel->text();
}
