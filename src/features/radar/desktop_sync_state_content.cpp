#include "features/radar/desktop_sync_state_content.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/widgets.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace narvbox::NarvBoxHelper;

namespace {

constexpr int kOtherPage = 6;
constexpr int kTurnInterval = 33;
const QColor kTitleColor("#242F44");
const QColor kTextColor("#4F5D79");

/// A label that reports a click of the left button.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void labelClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
            emit labelClicked();
    }
};

QString subText()
{
    return DesktopSyncStateContent::tr(
        "After enabling desktop cloudsynchronization, you can access these files on your phone");
}

} // namespace

DesktopSyncRotatingLabel::DesktopSyncRotatingLabel(QWidget* parent)
    : QLabel(parent)
{
    m_timer.setInterval(kTurnInterval);
    connect(&m_timer, &QTimer::timeout, this, &DesktopSyncRotatingLabel::onTimeout);
}

void DesktopSyncRotatingLabel::onTimeout()
{
    m_angle += m_step;
    if (m_angle >= 3600)
        m_angle -= 3600;
    else if (m_angle <= -3600)
        m_angle += 3600;
    repaint();
}

void DesktopSyncRotatingLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    m_step = m_timer.interval() * 0.002 * 360;
    m_timer.start();
}

void DesktopSyncRotatingLabel::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    m_timer.stop();
}

void DesktopSyncRotatingLabel::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(m_angle);
    painter.translate(-centre);
    painter.drawPixmap(contentsRect(), m_pixmap);
}

DesktopSyncStateContent::DesktopSyncStateContent(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

QString DesktopSyncStateContent::titleText(int count) const
{
    return count == 0 ? tr("Desktop cloud synchronization")
                      : tr("%1 desktop files have beenorganized for you").arg(count);
}

QString DesktopSyncStateContent::failedText(int count) const
{
    return count > 0 ? tr("%1 files are not synchronized, you can't view across devices").arg(count)
                     : tr("Some files are not synchronized");
}

void DesktopSyncStateContent::setSyncState(int state, int count)
{
    m_state = state;
    const int key = state >= 0 && state <= 5 ? state : kOtherPage;
    QWidget* page = m_pages.value(key);
    if (!page) {
        page = new QWidget(m_stack);
        if (key == 3)
            page->setProperty("FailedFileCount", count);
        initPage(page, key);
        m_stack->addWidget(page);
        m_pages.insert(key, page);
    }
    m_stack->setCurrentWidget(page);
    if (key == 0)
        m_titleLabel->setText(titleText(count));
    // The failed count follows each report, not only the first.
    if (key == 3) {
        page->setProperty("FailedFileCount", count);
        m_failedLabel->setText(failedText(count));
    }
}

QLabel* DesktopSyncStateContent::addLabel(QLayout* layout, const QString& text, int pixelSize, const QColor& color)
{
    auto* label = new QLabel(text);
    setFontPixelSize(label, pixelSize);
    setPaletteColor(label, QPalette::WindowText, color);
    layout->addWidget(label);
    return label;
}

void DesktopSyncStateContent::addKnowMore(QLayout* row)
{
    NarvBoxCloudSvr* svr = narvbox::cloudSvr();
    if (!svr || !svr->isFeatureSupported("desktop_cloud_sync_add_tips"))
        return;
    static_cast<QHBoxLayout*>(row)->addSpacing(px(10));
    auto* link = new ClickableLabel(tr("Know More"));
    setFontPixelSize(link, px(12));
    link->setCursor(Qt::PointingHandCursor);
    link->setFixedWidth(qzr::i18n::internationalUi() ? link->fontMetrics().horizontalAdvance(link->text()) + 1
                                                     : px(50));
    applyLinkColors(link);
    // The label draws its text in the link colour.
    setPaletteColor(link, QPalette::WindowText, link->palette().color(QPalette::Text));
    connect(link, &ClickableLabel::labelClicked, this, &DesktopSyncStateContent::knowMore);
    row->addWidget(link);
}

void DesktopSyncStateContent::initPage(QWidget* page, int state)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString enabled = tr("Desktop cloud synchronization enabled");
    QLabel* title = addLabel(layout,
                             state == 0            ? QString()
                             : state == kOtherPage ? tr("Getting desktop files")
                                                   : enabled,
                             px(16), kTitleColor);
    title->setFixedHeight(px(24));
    if (state == 0)
        m_titleLabel = title;

    const bool international = qzr::i18n::internationalUi();
    const auto subLabel = [&](QLayout* into) {
        QLabel* sub = addLabel(into, subText(), px(12), kTextColor);
        sub->setFixedHeight(px(20));
        if (international) {
            const QString elided = sub->fontMetrics().elidedText(subText(), Qt::ElideRight, px(420));
            sub->setText(elided);
            if (elided != subText())
                sub->setToolTip(subText());
        }
        return sub;
    };
    if (state == kOtherPage) {
        subLabel(layout);
        layout->addStretch();
        return;
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(state == 0 || state == 2 ? 0 : px(6));
    layout->addLayout(row);
    const auto spinner = [&] {
        auto* turning = new DesktopSyncRotatingLabel;
        turning->setFixedSize(px(16), px(16));
        turning->setContentsMargins(px(1), px(2), px(1), px(2));
        turning->setRotatingPixmap(PyraLiteUi::KDrawHelper::loadIcon("desktop_syncing").pixmap(px(14), px(12)));
        row->addWidget(turning);
    };
    const auto wideText = [&](QLabel* label) {
        if (international)
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    };
    switch (state) {
    case 0:
        subLabel(row);
        addKnowMore(row);
        break;
    case 1:
        spinner();
        addLabel(row, tr("Synchronizing..."), px(12), kTextColor);
        addKnowMore(row);
        break;
    case 2:
        addLabel(row, tr("Access your desktop files on your phone"), px(12), kTextColor);
        addKnowMore(row);
        break;
    case 3: {
        auto* mark = new QLabel;
        mark->setFixedSize(px(16), px(16));
        mark->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("desktop_sync_error").pixmap(mark->size()));
        row->addWidget(mark);
        m_failedLabel = addLabel(row, failedText(page->property("FailedFileCount").toInt()), px(12), kTextColor);
        m_failedLabel->setFixedHeight(px(20));
        wideText(m_failedLabel);
        break;
    }
    case 4:
        spinner();
        wideText(addLabel(row, tr("Preparing..."), px(12), kTextColor));
        break;
    case 5:
        wideText(addLabel(row, tr("Suspended"), px(12), kTextColor));
        break;
    default:
        break;
    }
    row->addStretch();
}

void DesktopSyncStateContent::applyLinkColors(QLabel* label)
{
    static const QColor link =
        PyraLiteUi::KDrawHelper::getColorFromTheme("DesktopSyncStateContent", "text-link", QColor("#417FF9"));
    static const QColor hover =
        PyraLiteUi::KDrawHelper::getColorFromTheme("DesktopSyncStateContent", "text-link-hover", QColor("#608DFA"));
    static const QColor pressed =
        PyraLiteUi::KDrawHelper::getColorFromTheme("DesktopSyncStateContent", "text-link-pressed", QColor("#1F72F1"));
    setTextHighlightLinkColors(label, link, hover, pressed);
}

#include "desktop_sync_state_content.moc"
