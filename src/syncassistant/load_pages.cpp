/*
 * Draws the two pages that can stand in for the compact window's web page: a shimmering outline
 * while it loads and an error page when it fails. The loading widget fills its path with
 * placeholder shapes and leaves the animated drawing to its base class, adding only the white
 * ground and two tinted bands. The error widget builds its children in delayInit(), so its
 * pointers are null until then. It reports "try again" and close as signals for its owner to act
 * on, and opens the feedback page itself.
 */
#include "syncassistant/load_pages.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/shell_pages.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace narvbox {

namespace {

// The cast drops any fraction, so a scaled 136.5 becomes 136. Callers therefore add offsets in
// 96-dpi units first and scale the sum, which keeps rounding from building up down the page.
int px(int value)
{
    return int(KLiteStyle::dpiScaled(value));
}

// Qt reads eight hex digits as alpha first, so this is the colour F9FDFF with alpha F5, not an
// opaque F5F9FD.
const QColor kBandColor("#F5F9FDFF");
constexpr int kListRows = 5;
constexpr int kListRowHeight = 72;
// Left edges of the footer labels, 81 apart. Each label is 56 wide and its icon 24, so an icon
// offset of 16 centres it: 16 + 12 = 28, half of 56.
constexpr int kFooterTabs[] = {20, 101, 182, 263, 344};

/// The placeholders, row by row, in 96-dpi pixels from the page's left and the row's top.
class SkeletonRows
{
public:
    // The path is held by reference and must outlive this object. The radius is used as given,
    // without dpi scaling.
    SkeletonRows(QPainterPath& path, int radius)
        : m_path(path)
        , m_radius(radius)
    {
    }

    void rect(int x, int y, int w, int h) { m_path.addRoundedRect(px(x), px(y), px(w), px(h), m_radius, m_radius); }
    // Takes the top left corner of the circle's box, not its centre: circle(24, y, 32) covers 24
    // to 56 across.
    void circle(int x, int y, int size) { m_path.addEllipse(px(x), px(y), px(size), px(size)); }
    /// A rule starts at an unscaled offset.
    void rule(int x, int y, int w) { m_path.addRect(x, px(y), px(w), 1); }

private:
    QPainterPath& m_path;
    const int m_radius;
};

} // namespace

KSyncAssistantLoadingWidget::KSyncAssistantLoadingWidget(QWidget* parent)
    : KLiteUiDelayInit<KLiteSkeletonLoadWidget>(parent)
{
}

void KSyncAssistantLoadingWidget::delayInit()
{
    setRoundInterval(800);
    setBaseColor(QColor(198, 206, 214, 51));
    setGradientColor(QColor(255, 255, 255, 102));
    buildSkeletonPath();
}

void KSyncAssistantLoadingWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const bool signedIn = PyraLiteUi::KDrelUtil::instance()->isLogined();
    // The band's height has to follow the layout in buildSkeletonPath(). Signed in, it ends at the
    // rule under the summary, 42 + 51 + 33 = 126; signed out there is no summary and it ends by
    // the account row's rule at 42 + 50 = 92.
    painter.fillRect(QRect(0, 0, width(), px(signedIn ? 126 : 91)), kBandColor);
    painter.fillRect(QRect(0, px(568), width(), height() - px(568)), kBandColor);
    // Qt allows one active painter on a widget, so this one must end before the base class paints
    // the skeleton over the bands.
    painter.end();
    KLiteSkeletonLoadWidget::paintEvent(event);
}

void KSyncAssistantLoadingWidget::buildSkeletonPath()
{
    // The animation is halted while the path is replaced and started again only when the new path
    // is complete.
    stop();
    QPainterPath& path = skeletonPath();
    // skeletonPath() hands out a reference to the base class's own path. Emptying it first keeps a
    // second build from piling its shapes on those of the first.
    path = QPainterPath();
    SkeletonRows rows(path, getBorderRadius() >= 1 ? getBorderRadius() : 2);
    const bool signedIn = PyraLiteUi::KDrelUtil::instance()->isLogined();

    const int header = 0;
    rows.rect(20, header + 13, 16, 16);
    rows.rect(44, header + 13, 148, 16);
    if (signedIn) {
        rows.rect(299, header + 9, 24, 24);
        rows.rect(335, header + 9, 24, 24);
        rows.rect(371, header + 13, 1, 16);
    }
    rows.rect(384, header + 9, 24, 24);

    const int account = header + 42;
    rows.circle(24, account + 6, 32);
    for (const int x : {64, 84, 104})
        rows.rect(x, account + 14, 16, 16);
    rows.rect(128, account + 11, 64, 22);
    rows.rule(0, account + 50, 420);

    int footer = 0;
    if (signedIn) {
        const int summary = account + 51;
        rows.rect(24, summary + 9, 300, 16);
        rows.rect(380, summary + 9, 16, 16);
        rows.rule(0, summary + 33, 420);
        const int head = summary + 36;
        rows.rect(24, head + 18, 16, 16);
        rows.rect(48, head + 18, 148, 16);
        rows.rect(340, head + 14, 24, 24);
        rows.rect(372, head + 14, 24, 24);
        rows.rule(20, head + 51, 400);
        // With header 0, account is 42, summary 93 and head 129, so the rows start at 185 and step
        // by 72: 185, 257, 329, 401, 473.
        for (int row = 0, top = head + 56; row < kListRows; ++row, top += kListRowHeight) {
            rows.rect(24, top + 20, 32, 32);
            rows.rect(68, top + 18, 196, 16);
            rows.rect(68, top + 40, 196, 16);
            rows.rect(309, top + 28, 16, 16);
            rows.rect(333, top + 28, 32, 16);
            rows.rect(373, top + 24, 24, 24);
        }
        // Comes to 129 + 56 + 5 * 72 + 28 = 573, so a change to the row count or height moves the
        // footer too.
        footer = head + 56 + kListRows * kListRowHeight + 28;
    } else {
        const int prompt = account + 51;
        rows.rect(171, prompt + 155, 80, 80);
        rows.rect(110, prompt + 247, 200, 22);
        rows.rect(171, prompt + 281, 80, 30);
        // Signed out, the prompt starts at 93 and the footer falls at 93 + 476 = 569, just below
        // the top of the band that paintEvent() fills from 568.
        footer = prompt + 476;
    }
    rows.rule(0, footer, 420);
    for (const int x : kFooterTabs) {
        rows.rect(x + 16, footer + 1 + 18, 24, 24);
        rows.rect(x, footer + 1 + 49, 56, 16);
    }
    start();
}

KSyncAssistantErrorWidget::KSyncAssistantErrorWidget(QWidget* parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
}

void KSyncAssistantErrorWidget::delayInit()
{
    QFont font = this->font();
    font.setPixelSize(px(12));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(px(80), px(80));
    // The pixmap is asked for at the label's size, so the label must have its fixed size before
    // this.
    m_iconLabel->setPixmap(NarvBoxResourceLoader::loadIcon("syncassist_web_load_error").pixmap(m_iconLabel->size()));

    m_textLabel = new QLabel(tr("loading failed, please try again"), this);
    m_textLabel->setFixedHeight(px(22));
    QPalette textColours = m_textLabel->palette();
    textColours.setColor(QPalette::WindowText, zoreroz::paletteColor("text"));
    m_textLabel->setPalette(textColours);

    // Both buttons come from here so that they match in size and look. The captures are by
    // reference, which holds because the lambda is not used after delayInit() returns.
    const auto makeButton = [&](const QString& text) {
        auto* button = new NarvBoxFlatButton(this);
        button->setFont(font);
        button->setText(text);
        const QColor accent = zoreroz::paletteColor("accent");
        button->setTextColors(Qt::white, Qt::white, Qt::white, Qt::white);
        button->setBackgroundColors(accent, accent.lighter(110), accent.darker(110), accent);
        button->setSpacing(0);
        button->setIconSize({0, 0});
        button->setBorderRadius(px(2));
        button->setFixedSize(px(72), px(24));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_retryButton = makeButton(tr("try again"));
    m_retryButton->setObjectName("retryButton");
    m_feedbackButton = makeButton(tr("feedback"));
    m_feedbackButton->setObjectName("feedbackButton");
    // Only one of the two buttons shows at a time. A layout gives hidden widgets no room, so
    // showRetryFailed() puts this one where "try again" stood.
    m_feedbackButton->hide();
    connect(m_retryButton, &QAbstractButton::clicked, this, &KSyncAssistantErrorWidget::sigReload);
    connect(m_feedbackButton, &QAbstractButton::clicked, this, &KSyncAssistantErrorWidget::onFeedback);

    auto* close = new QPushButton(this);
    close->setObjectName("syncAssistantErrorClose");
    close->setAccessibleName(tr("Close"));
    close->setFlat(true);
    close->setIconSize(QSize(px(16), px(16)));
    close->setIcon(NarvBoxResourceLoader::loadIcon("dialogbox_close_m_16;dialogbox_close_m_16_hover;"
                                                   "dialogbox_close_m_16_click;dialogbox_close_m_16_disable"));
    close->setContentsMargins(0, 0, 0, 0);
    // The button is 8 larger than its icon each way, 24 by 24 at 96 dpi, which gives a wider area
    // to click.
    close->setFixedSize(close->iconSize() + QSize(px(8), px(8)));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QAbstractButton::clicked, this, &KSyncAssistantErrorWidget::sigClose);

    auto* layout = new QVBoxLayout(this);
    const QMargins own = contentsMargins();
    layout->setContentsMargins(-own.left(), -own.top(), -own.right(), px(56) - own.bottom());
    layout->setSpacing(px(16));
    auto* head = new QHBoxLayout;
    head->setContentsMargins(px(16), px(16), px(16), px(16));
    head->addWidget(close, 0, Qt::AlignRight);
    layout->addLayout(head);
    // This stretch and the one after the loop share the spare height equally, which centres the
    // icon, text and button between the close row and the bottom margin.
    layout->addStretch();
    for (QWidget* widget : {static_cast<QWidget*>(m_iconLabel), static_cast<QWidget*>(m_textLabel),
                            static_cast<QWidget*>(m_retryButton), static_cast<QWidget*>(m_feedbackButton)})
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addStretch();
}

// The change goes one way: nothing in this class brings "try again" back, so a fresh start needs a
// new widget.
void KSyncAssistantErrorWidget::showRetryFailed()
{
    // A null button means that delayInit() has not run. The call is not remembered, so a page
    // built afterwards still offers "try again".
    if (!m_retryButton)
        return;
    m_retryButton->hide();
    if (m_textLabel)
        m_textLabel->setText(tr("loading failed"));
    if (m_feedbackButton)
        m_feedbackButton->show();
}

void KSyncAssistantErrorWidget::onFeedback()
{
    narvbox::NarvBoxHelper::openFeedbackPage("syncAssistant", "1000127", tr("NARV - NETWORK DISK (SYNC Assistant)"), {},
                                             true, true);
}

void KSyncAssistantErrorWidget::paintEvent(QPaintEvent* event)
{
    // The painter is a temporary that ends with this statement, so none is active on the widget
    // when the base class handler runs.
    QPainter(this).fillRect(rect(), Qt::white);
    QWidget::paintEvent(event);
}

} // namespace narvbox
