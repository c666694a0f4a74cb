#include "features/radar/space_full_tips.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/settings/account.h"
#include "core/settings/desktop_sync.h"
#include "core/usage_event.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/privilege_resource.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

using namespace narvbox::settings;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr qulonglong kLargeQuota = 107374182400ull;
constexpr qint64 kTextQuota = 391915765760ll;
const char kAlmostFullKey[] = "desksync_titlebar_spacenotenough";
const char kFullKey[] = "desksync_titlebar_spacefull";

const QString& tipsClass()
{
    static const QString name = SpaceFullTipsWidget::staticMetaObject.className();
    return name;
}

QColor themeColor(const QString& property, const char* fallback)
{
    return PyraLiteUi::KDrawHelper::getColorFromTheme(tipsClass(), property, QColor(fallback));
}

QPixmap skinPixmap(const QString& name, const QSize& size)
{
    return PyraLiteUi::KDrawHelper::loadIcon(name).pixmap(size);
}

} // namespace

SpaceFullTipsContentWidget::SpaceFullTipsContentWidget(QWidget* parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
{
    static const QString themeClass = metaObject()->className();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_iconLabel->setFixedSize(px(16, 16));
    m_iconLabel->setPixmap(skinPixmap("desktop_sync_error", m_iconLabel->size()));
    QFont font;
    font.setPixelSize(px(12));
    m_textLabel->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(themeClass, "text", font));
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setFixedSize(px(574, 20));
    QPalette colors = m_textLabel->palette();
    colors.setColor(QPalette::WindowText,
                    PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, "label-text", QColor("#36425A")));
    m_textLabel->setPalette(colors);
    layout->addWidget(m_iconLabel);
    layout->addSpacing(px(9));
    layout->addWidget(m_textLabel);
    layout->addSpacing(px(16));
}

void SpaceFullTipsContentWidget::setSpaceInfo(qulonglong used, qulonglong total)
{
    const bool full = SpaceFullTipsWidget::isFull(used, total);
    const QString usage = QStringLiteral("%1%").arg(int(SpaceFullTipsWidget::percentage(used, total)));
    KPrivilegePayInfo info;
    KPrivilegeResource::getPayInfo(full ? kFullKey : kAlmostFullKey, "cloud_space", kTextQuota, info,
                                   {{"INPUT_USAGE", usage}});
    m_textLabel->setText(info.tipText);
}

QString SpaceFullTipsContentWidget::text() const
{
    return m_textLabel->text();
}

SpaceFullTipsWidget::SpaceFullTipsWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    initUi();
}

void SpaceFullTipsWidget::initUi()
{
    setMinimumWidth(px(754));
    setFixedHeight(px(34));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(12, 2, 12, 2));
    layout->setSpacing(0);

    m_content = new SpaceFullTipsContentWidget(this);
    m_upgradeButton = new NarvBoxFlatButton(this);
    m_upgradeButton->setText(tr("Upgrade the cloud space"));
    // The button grows to a translation longer than its own width.
    const int textWidth = m_upgradeButton->fontMetrics().horizontalAdvance(m_upgradeButton->text()) + px(16);
    m_upgradeButton->setFixedSize(std::max(px(84), textWidth), px(22));
    m_upgradeButton->setCursor(Qt::PointingHandCursor);
    m_upgradeButton->setBorderWidth(1);
    m_upgradeButton->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
    m_upgradeButton->setTextColors(themeColor("button", "#FFAA00"), themeColor("button-hover", "#FFBB33"),
                                   themeColor("button-down", "#F29400"));
    m_upgradeButton->setBorderColors(themeColor("border", "#FFB219"), themeColor("border-hover", "#FFB800"),
                                     themeColor("border-down", "#F29400"));
    const QColor background = themeColor("background", "#FFF6E5");
    m_upgradeButton->setBackgroundColors(background, background, background);
    m_upgradeButton->setBorderRadius(
        px(PyraLiteUi::KDrawHelper::getHintFromTheme(tipsClass(), "button-borderRadius", 11)));
    connect(m_upgradeButton, &QAbstractButton::clicked, this, &SpaceFullTipsWidget::onUpgradeCloudSpace);

    m_closeButton = new KEasyFlatIconButton(this);
    const QSize iconSize = px(16, 16);
    m_closeButton->setIconSize(iconSize);
    m_closeButton->setFixedSize(iconSize);
    QIcon close;
    close.addPixmap(skinPixmap("spacefulltips_close", iconSize), QIcon::Normal);
    close.addPixmap(skinPixmap("spacefulltips_close_hover", iconSize), QIcon::Active);
    close.addPixmap(skinPixmap("spacefulltips_close_down", iconSize), QIcon::Selected);
    m_closeButton->setIcon(close);
    m_closeButton->setToolTip(tr("Close"));
    connect(m_closeButton, &QAbstractButton::clicked, this, &SpaceFullTipsWidget::onClose);

    layout->addWidget(m_content);
    layout->addStretch();
    layout->addWidget(m_upgradeButton);
    layout->addSpacing(px(16));
    layout->addWidget(m_closeButton);
}

float SpaceFullTipsWidget::percentage(qulonglong used, qulonglong total)
{
    return total == 0 ? 0.f : float(used) / float(total) * 100.f;
}

bool SpaceFullTipsWidget::isFull(qulonglong used, qulonglong total)
{
    return total <= used || 100.f - percentage(used, total) < 0.001f;
}

bool SpaceFullTipsWidget::setSpaceInfo(qulonglong used, qulonglong total)
{
    if (total == 0)
        return false;
    m_content->setSpaceInfo(used, total);
    if (isFull(used, total)) {
        m_tipsType = Full;
        return true;
    }
    const float used100 = percentage(used, total);
    const float threshold = total > kLargeQuota ? 95.f : 80.f;
    if (used100 < threshold || used100 > 100.f)
        return false;
    m_tipsType = AlmostFull;
    return true;
}

bool SpaceFullTipsWidget::isTipsIntervalPassed()
{
    const int days = spaceFullTipsIntervalDays.value();
    const QString closed = spaceFullTipsLastCloseTime.value();
    if (closed.isEmpty() || days < 1)
        return true;
    // A time that does not read as one of ours cannot hold the bar back.
    const QDateTime closedAt = QDateTime::fromString(closed, kTimeFormat);
    return !closedAt.isValid() || closedAt.addDays(days) < QDateTime::currentDateTime();
}

void SpaceFullTipsWidget::onClose()
{
    spaceFullTipsLastCloseTime.set(QDateTime::currentDateTime().toString(kTimeFormat));
    emit sigNotyfyClose();
    hide();
}

void SpaceFullTipsWidget::onUpgradeCloudSpace()
{
    const QString position = m_tipsType == AlmostFull ? kAlmostFullKey : kFullKey;
    KPrivilegePayInfo info;
    const QString userId = narvbox::signedInUserId();
    if (!userId.isEmpty()) {
        const qulonglong total = totalSize.forUser(userId).value();
        KPrivilegeResource::getPayInfo("desksync_spacefull_upgrade", "cloud_space", qint64(total + 1), info);
    }
    const QString payConfig = info.payConfig.isEmpty() ? QStringLiteral("pc_svip") : info.payConfig;
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        service->requestUpgradeVip(QStringLiteral("%1&position=%2&payconfig=%3&component=%4")
                                       .arg("pc_cloud_space", position, payConfig, "daziva_vevereze"),
                                   {});
    }
    narvbox::postUsageEvent("cloud_officeassistant_desksync_spaceguideclick",
                            {{"type", m_tipsType == AlmostFull ? "almostfull" : "isfull"}});
}

void SpaceFullTipsWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    narvbox::postUsageEvent("cloud_officeassistant_desksync_spaceguideshow",
                            {{"type", m_tipsType == AlmostFull ? "almostfull" : "isfull"}});
}

void SpaceFullTipsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor("background", "#FFF6E5"));
    const int radius = PyraLiteUi::KDrawHelper::getHintFromTheme(tipsClass(), "borderRadius", 4);
    painter.drawRoundedRect(rect(), radius, radius);
}
