/*
 * Shows how much of the cloud space is used and leads to its management page and to the purchase
 * of more. The storage figures are requested when the card is made and whenever it is shown, and
 * one answer feeds both the label and the bar. The bar asks for its thresholds separately in its
 * constructor, so the two answers may come in either order; until the thresholds arrive, the
 * defaults in the class apply. The fill colour and the purchase offer both compare the free space
 * with these thresholds. The action at the end wraps the card for the panel and passes on its wish
 * to hide the menu.
 */
#include "features/userpanel/personal_cloud_space_widget.h"

#include "cloudclient/cloud_file_proxy.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "core/settings/user_panels.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/personal_material_link.h"
#include "features/userpanel/personal_tray_menu.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// Totals below this are no answer of the service.
constexpr qint64 kLeastTotal = 1024;
// The card's width of 276 less its side margins of 12 each leaves 252. The painting uses this
// constant and not the widget's size, so the two have to agree.
constexpr int kBarWidth = 252;
constexpr int kBarHeight = 6;
constexpr int kOfferDelayMs = 1000;
// The theme class under which the bar's colours are looked up; fillRole() returns keys of it,
// except for "normal", which is painted from a begin and an end colour.
const char kTheme[] = "KPersonalSpaceBar";

} // namespace

// ---- The bar

KPersonalSpaceBar::KPersonalSpaceBar(QWidget* parent)
    : QWidget(parent)
{
    requestThresholds();
}

// Any use at all fills at least a twentieth of the bar, so that it stays visible: 1 GB of 100 GB
// gives 0.01, raised to 0.05, or 12.6 of the 252 units. Use beyond the total stops at 1, with free
// space 0 rather than negative. A total that is no figure resets the share alone; the free space
// and the known mark stay as they were.
void KPersonalSpaceBar::setFigures(qint64 used, qint64 total)
{
    if (total < kLeastTotal) {
        m_usedRatio = 0;
    } else {
        // An empty drive has all of its space free, not what an earlier answer left.
        m_usedRatio = used == 0 ? 0 : qBound(0.05, double(used) / double(total), 1.0);
        m_free = used < total ? total - used : 0;
        m_figuresKnown = true;
    }
    update();
}

void KPersonalSpaceBar::offerUpgrade()
{
    // Without the first check, the initial free space of 0 would count as a full drive and bring
    // up the offer before any answer.
    if (!m_figuresKnown || m_free > m_thresholdA)
        return;
    KPersonalMaterialLink link;
    link.mode = KPersonalMaterialLink::PayPanel;
    link.csource = "pc_cloud_space_landingpage";
    link.payconfig = "pc_cloud_narv_svip";
    link.component = "synpanel";
    // With the default thresholds, 100 MB free is reported as nearly full, and 1024 bytes or less
    // as full.
    link.position = m_free > m_thresholdC ? "synpanel_cloudwillfull" : "synpanel_cloudfull";
    userpanel::runMaterialLink(link);
}

void KPersonalSpaceBar::requestThresholds()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("personalact");
    KDownloadMgr* manager = KDownloadMgr::defaultInstance();
    // Without a site or a download manager the default thresholds simply stay in force.
    if (site.isEmpty() || !manager)
        return;
    QString url = site + "/banner/v1/config?position=personal_center_cloud_card";
    // A site's address may name one of its servers by a marker such as %1.
    static const QRegularExpression marker("%\\d");
    if (url.contains(marker)) {
        QRandomGenerator random(quint32(QTime(0, 0).secsTo(QTime::currentTime())));
        // The upper bound is exclusive, so the server number is 1 to 6: a host part "act%1"
        // becomes "act1" up to "act6".
        url = url.arg(random.bounded(1, 7));
    }
    KDownloadParams params;
    params.url = url;
    params.operation = 5;
    params.priority = 2;
    params.timeoutMs = narvbox::settings::panelPictureTimeout.value();
    KDownloadTask* task = manager->createTask(params, this);
    connect(task, &KDownloadTask::onSuccess, this, &KPersonalSpaceBar::onGetCloudSpaceThresholdSuccess);
    // A failed request only releases its task; the thresholds keep their values.
    connect(task, &KDownloadTask::onFailed, task, &QObject::deleteLater);
    task->run();
}

void KPersonalSpaceBar::onGetCloudSpaceThresholdSuccess(const TASKID&, const QString&)
{
    // The signal's arguments do not carry the reply's body, so the task is taken from the sender.
    // This slot therefore works only when called through the signal; a direct call returns here.
    auto* task = qobject_cast<KDownloadTask*>(sender());
    if (!task)
        return;
    const QJsonObject reply = JsonHelper::convertByteArrayToQJson(task->getData());
    if (reply.value("result").toString() == QLatin1String("ok")) {
        // If the list has several elements, the last one decides. A threshold that is absent or
        // unreadable is set to 0, not left at its default.
        for (const QJsonValue& element : reply.value("data").toObject().value("data").toArray()) {
            m_thresholdA = parseThresholdSize(element.toObject().value("threshold_a").toString());
            m_thresholdC = parseThresholdSize(element.toObject().value("threshold_c").toString());
        }
    }
    task->deleteLater();
    // The fill colour depends on the thresholds, so a bar already on screen has to be painted
    // again.
    update();
}

qint64 KPersonalSpaceBar::parseThresholdSize(const QString& text)
{
    // The pattern must match the whole text, in capitals: "1KB" gives 1024, while "1.5MB", "300
    // MB" and "300mb" give 0.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern("([0-9]+)(MB|KB)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    return match.captured(1).toLongLong() * (match.captured(2) == QLatin1String("MB") ? 1048576 : 1024);
}

QString KPersonalSpaceBar::fillRole() const
{
    // "normal" needs more free space than both thresholds, so it does not rely on the site sending
    // them in a certain order. With the defaults, 400 MB free is "normal", 100 MB "not-enough" and
    // 1024 bytes "almost-full".
    if (m_free > m_thresholdC && m_free > m_thresholdA)
        return "normal";
    return m_free > m_thresholdC ? "not-enough" : "almost-full";
}

QSize KPersonalSpaceBar::sizeHint() const
{
    return px(kBarWidth, kBarHeight);
}

void KPersonalSpaceBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int radius = px(3);
    painter.setBrush(Draw::getColorFromTheme(kTheme, "background"));
    painter.drawRoundedRect(QRect(0, 0, px(kBarWidth), px(kBarHeight)), radius, radius);
    const int width = px(m_usedRatio * kBarWidth);
    // An empty share leaves just the background. This also covers the time before the first
    // figures, when fillRole() would already say "almost-full".
    if (width <= 0)
        return;
    const QString role = fillRole();
    if (role == QLatin1String("normal")) {
        // The gradient spans the filled part alone, so its end colour always sits at the tip of
        // the fill.
        QLinearGradient gradient(0, 0, width, 0);
        gradient.setColorAt(0, Draw::getColorFromTheme(kTheme, "normal-begin"));
        gradient.setColorAt(1, Draw::getColorFromTheme(kTheme, "normal-end"));
        painter.setBrush(gradient);
    } else {
        painter.setBrush(Draw::getColorFromTheme(kTheme, role));
    }
    painter.drawRoundedRect(QRect(0, 0, width, px(kBarHeight)), radius, radius);
}

// ---- The card

KUserCloudSpaceInfoWidget::KUserCloudSpaceInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    initUi();
}

void KUserCloudSpaceInfoWidget::initUi()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(12, 10, 12, 10));
    column->setSpacing(0);
    m_spaceBar = new KPersonalSpaceBar(this);
    m_spaceBar->setFixedSize(px(kBarWidth, kBarHeight));

    auto* logo = new QLabel(this);
    logo->setFixedSize(px(16, 20));
    logo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    logo->setPixmap(Draw::loadIcon("member_cloud_logo").pixmap(px(16, 16)));

    m_usageLabel = new KLiteClickableLabel(this);
    m_usageLabel->setFixedHeight(px(20));
    narvbox::NarvBoxHelper::setTextHighlightLinkColors(m_usageLabel, QColor(13, 13, 13, 230), QColor("#1E5FC7"),
                                                       QColor("#1E5FC7"));
    narvbox::NarvBoxHelper::setFontPixelSize(m_usageLabel, px(12));

    m_manageLabel = new KLiteClickableLabel(this);
    m_manageLabel->setText(tr("manage"));
    m_manageLabel->setAlignment(Qt::AlignVCenter);
    m_manageLabel->setHoverCursorMode(true);
    narvbox::NarvBoxHelper::setTextHighlightLinkColors(m_manageLabel, QColor("#2453DE"), QColor("#4F87FE"),
                                                       QColor("#4F87FE"));
    narvbox::NarvBoxHelper::setFontPixelSize(m_manageLabel, px(12));
    // The space is managed on the personal-activity site; without one the link would lead nowhere.
    m_manageLabel->setVisible(!narvbox::NarvBoxHelper::domainUrl("personalact").isEmpty());
    connect(m_manageLabel, &KLiteClickableLabel::labelClicked, this, &KUserCloudSpaceInfoWidget::onManageBtnClicked);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(logo);
    row->addSpacing(px(8));
    row->addWidget(m_usageLabel);
    row->addStretch();
    row->addWidget(m_manageLabel);
    column->addLayout(row);
    column->addSpacing(px(6));
    column->addWidget(m_spaceBar);
}

void KUserCloudSpaceInfoWidget::requestStorage()
{
    KCloudFileProxy::instance()->getStorageInfo({this, &KUserCloudSpaceInfoWidget::onGetCloudStorageFinished});
}

void KUserCloudSpaceInfoWidget::showEvent(QShowEvent* event)
{
    // Asking at each show keeps the figures current; the previous text stays until the answer
    // comes.
    requestStorage();
    QWidget::showEvent(event);
}

void KUserCloudSpaceInfoWidget::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

void KUserCloudSpaceInfoWidget::onGetCloudStorageFinished(bool ok, const QString&, const KRpcResponse& reply)
{
    // A failed call leaves the label and the bar as they are. The error text appears only for an
    // answer that succeeds but carries too small a total, including one that cannot be read as a
    // number and so becomes 0.
    if (!ok || reply.isEmpty() || reply.value("ResultCode") != QLatin1String("0"))
        return;
    const auto used = qint64(reply.value("usedSize").toULongLong());
    const auto total = qint64(reply.value("totalSize").toULongLong());
    if (m_spaceBar)
        m_spaceBar->setFigures(used, total);
    setUsageText(used, total);
    update();
}

void KUserCloudSpaceInfoWidget::setUsageText(qint64 used, qint64 total)
{
    if (!m_usageLabel)
        return;
    if (total < kLeastTotal) {
        m_usageLabel->setText(tr("NetWork error"));
        narvbox::NarvBoxHelper::setPaletteColor(m_usageLabel, QPalette::Text, QColor(236, 94, 95, 255));
        return;
    }
    // Figures that come after an error take the usual colour again.
    narvbox::NarvBoxHelper::setPaletteColor(m_usageLabel, QPalette::Text, QColor(13, 13, 13, 230));
    m_usageLabel->setText(
        QStringLiteral("%1/%2").arg(userpanel::spaceSizeText(quint64(used)), userpanel::spaceSizeText(quint64(total))));
}

void KUserCloudSpaceInfoWidget::openManageSpacePage()
{
    // The panel is told to hide first, even when no site is configured and no page follows.
    emit sig_hideMenu();
    const QString site = narvbox::NarvBoxHelper::domainUrl("personalact");
    if (site.isEmpty())
        return;
    narvbox::NarvBoxHelper::openUrlInHostBrowserWithToolbar(
        site + "/cloud-act/manage_space?source=scenes_sync_panel&component=public_scenes_sync_panel", false);
}

void KUserCloudSpaceInfoWidget::onManageBtnClicked()
{
    openManageSpacePage();
    // The offer waits a second after the page is opened. With the card as the timer's context, the
    // call is dropped if the card is destroyed in the meantime.
    QTimer::singleShot(kOfferDelayMs, this, [this] {
        if (m_spaceBar)
            m_spaceBar->offerUpgrade();
    });
    userpanel::postCloudSyncboxClick("manage_bt", "inner_pannel");
}

void KUserCloudSpaceInfoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->pos();
    // The link's own release reaches the card too, after the link has hidden the panel: whether the link is shown
    // is asked of the card alone.
    if (rect().contains(at)
        && !(m_manageLabel && m_manageLabel->isVisibleTo(this) && m_manageLabel->geometry().contains(at))) {
        openManageSpacePage();
        if (m_spaceBar)
            m_spaceBar->offerUpgrade();
        userpanel::postCloudSyncboxClick("manage_bar", "inner_pannel");
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- The action

QWidget* KUserCloudSpaceInfoAction::createWidget(QWidget* parent)
{
    // The action hands out the same container on every call. The pointer clears itself when the
    // container is destroyed, so a later call builds a new one.
    if (m_container)
        return m_container;
    m_container = new QWidget(parent);
    m_container->setObjectName("personalSpaceCard");
    m_container->setFixedWidth(px(276));
    m_container->setStyleSheet(
        QStringLiteral("#personalSpaceCard { border-radius: %1px; background-color: #FFFFFF; }").arg(px(8)));
    m_container->setAttribute(Qt::WA_StyledBackground);
    m_card = new KUserCloudSpaceInfoWidget(parent);
    m_card->requestStorage();
    m_card->setVisible(true);
    auto* layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the container the card's parent, so both are destroyed together.
    layout->addWidget(m_card);
    if (auto* panel = qobject_cast<KNarvboxPersonalTrayMenu*>(parent))
        connect(m_card, &KUserCloudSpaceInfoWidget::sig_hideMenu, panel, &KNarvboxPersonalTrayMenu::sig_hideMenu);
    return m_container;
}
