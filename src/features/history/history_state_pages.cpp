#include "features/history/history_state_pages.h"

#include "core/helpers/widgets.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QDateTime>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString kSkeletonClass = QStringLiteral("KLiteSkeletonLoadWidget");
constexpr int kFrameMs = 40;
constexpr int kBlockRadius = 2;

QRect cutTop(QRect& rect, int height)
{
    const QRect strip(rect.left(), rect.top(), rect.width(), std::min(height, rect.height()));
    rect.setTop(strip.bottom() + 1);
    return strip;
}

QRect cutLeft(QRect& rect, int width)
{
    const QRect strip(rect.left(), rect.top(), std::min(width, rect.width()), rect.height());
    rect.setLeft(strip.right() + 1);
    return strip;
}

} // namespace

KHistoryDialogLoadingWidget::KHistoryDialogLoadingWidget(QWidget* parent)
    : QWidget(parent)
{
    m_animation.setInterval(kFrameMs);
    connect(&m_animation, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void KHistoryDialogLoadingWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    buildSkeletonPath();
}

void KHistoryDialogLoadingWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_phaseStartMs = QDateTime::currentMSecsSinceEpoch();
    m_animation.start();
}

void KHistoryDialogLoadingWidget::hideEvent(QHideEvent* event)
{
    m_animation.stop();
    QWidget::hideEvent(event);
}

/// The file's head, a line, then three versions of three rows each.
void KHistoryDialogLoadingWidget::buildSkeletonPath()
{
    m_blocks = QPainterPath();
    const int radius = px(kBlockRadius);
    const auto block = [&](const QRect& rect) { m_blocks.addRoundedRect(rect, radius, radius); };
    QRect rest = contentsRect();

    QRect head = cutTop(rest, px(70)).adjusted(0, px(13), 0, -px(21));
    block(cutLeft(head, px(36)).adjusted(0, 0, 0, px(36) - head.height()));
    cutLeft(head, px(12));
    block(QRect(head.left(), head.top(), head.width(), px(16)));
    block(QRect(head.left(), head.bottom() - px(12) + 1, std::max(0, head.width() - px(285)), px(12)));
    m_blocks.addRect(cutTop(rest, px(1)));
    cutTop(rest, px(20));
    for (int version = 0; version < 3; ++version) {
        block(QRect(rest.left(), rest.top(), px(89), px(16)));
        cutTop(rest, px(16) + px(16));
        block(cutTop(rest, px(16)));
        cutTop(rest, px(16));
        block(cutTop(rest, px(16)));
        cutTop(rest, px(30));
    }
}

void KHistoryDialogLoadingWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), PyraLiteUi::KDrawHelper::getColorFromTheme("KHistoryDialogLoadingWidget",
                                                                        ::KDrawHelper::Prop_Background, Qt::white));
    const QColor base = PyraLiteUi::KDrawHelper::getColorFromTheme(
        kSkeletonClass, "skeleton-" + ::KDrawHelper::Prop_Background, QColor(0, 0, 0, 15));
    const QColor shine =
        PyraLiteUi::KDrawHelper::getColorFromTheme(kSkeletonClass, "skeleton-gradient", QColor(255, 255, 255, 102));
    painter.fillPath(m_blocks, base);
    // A band of light crosses the blocks once a round.
    const double phase =
        double((QDateTime::currentMSecsSinceEpoch() - m_phaseStartMs) % kRoundIntervalMs) / kRoundIntervalMs;
    const double x = -width() / 3.0 + phase * width() * 4 / 3.0;
    QLinearGradient light(x, 0, x + width() / 3.0, 0);
    light.setColorAt(0, Qt::transparent);
    light.setColorAt(0.5, shine);
    light.setColorAt(1, Qt::transparent);
    painter.fillPath(m_blocks, light);
}

KHistoryDialogErrorWidget::KHistoryDialogErrorWidget(QWidget* parent)
    : QWidget(parent)
{
    m_picture = new QLabel(this);
    m_picture->setFixedSize(px(100, 100));
    m_text = new QLabel(tr("Network Error"), this);
    m_text->setFixedHeight(px(22));
    m_reloadButton = new NarvBoxFlatButton(this);
    m_reloadButton->setText(tr("Reload"));
    m_reloadButton->setToolTip(m_reloadButton->text());
    m_reloadButton->setSpacing(0);
    m_reloadButton->setIconSize({0, 0});
    m_reloadButton->setFixedHeight(px(30));
    m_reloadButton->setCursor(Qt::PointingHandCursor);
    connect(m_reloadButton, &NarvBoxFlatButton::clicked, this, &KHistoryDialogErrorWidget::sigReload);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(px(16));
    layout->setContentsMargins(0, 0, 0, px(56));
    layout->addStretch();
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addWidget(m_reloadButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KHistoryDialogErrorWidget::onSkinChanged);
    onSkinChanged();
}

void KHistoryDialogErrorWidget::onSkinChanged()
{
    const QString themeClass = QStringLiteral("KHistoryDialogErrorWidget");
    m_picture->setPixmap(NarvBoxResourceLoader::loadIcon("placeholder_nointernet_100").pixmap(m_picture->size()));

    QFont textFont = font();
    textFont.setPixelSize(px(14));
    m_text->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(themeClass, ::KDrawHelper::Prop_Text, textFont));
    narvbox::NarvBoxHelper::setPaletteColor(
        m_text, QPalette::WindowText,
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, ::KDrawHelper::Prop_Text, QColor("#242F44")));

    const QString button = "reloadBtn-";
    const QFont buttonFont =
        PyraLiteUi::KDrawHelper::getFontFromTheme(themeClass, button + ::KDrawHelper::Prop_Text, textFont);
    m_reloadButton->setFont(buttonFont);
    m_reloadButton->setFixedWidth(QFontMetrics(buttonFont).horizontalAdvance(m_reloadButton->text()) + px(24));
    m_reloadButton->setTextColors(
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, button + ::KDrawHelper::Prop_Text, QColor("#FFFFFF")));
    m_reloadButton->setBorderWidth(
        px(PyraLiteUi::KDrawHelper::getHintFromTheme(themeClass, button + ::KDrawHelper::Prop_BorderWidth, 0)));
    m_reloadButton->setBorderRadius(
        px(PyraLiteUi::KDrawHelper::getHintFromTheme(themeClass, button + ::KDrawHelper::Prop_BorderRadius, 2)));
    m_reloadButton->setBorderColors(PyraLiteUi::KDrawHelper::getColorFromTheme(
        themeClass, button + ::KDrawHelper::Prop_Border, QColor(255, 255, 255, 0)));
    m_reloadButton->setBackgroundColors(
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, "reloadBtn-background-normal", QColor("#417FF9")),
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, "reloadBtn-background-hover", QColor("#608DFA")),
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, "reloadBtn-background-clicked", QColor("#1F72F1")));
}
