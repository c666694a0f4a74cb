#include "features/home/recapps/app_load_window.h"

#include "features/home/recapps/app_platform.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr char kThemeClass[] = "KAppLoadWindow";
constexpr int kCornerRadius = 8;

QColor themeColor(const char* property, const QColor& fallback)
{
    return PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, property, fallback);
}

} // namespace

KAppLoadWidget::KAppLoadWidget(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_content(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_closeButton(new NarvBoxFlatButton(this))
    , m_bottomButton(new NarvBoxFlatButton(this))
{
    setFixedSize(px(360, 168));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(kThemeClass, "title", KLiteStyle::font(14)));
    m_content->setTextFormat(Qt::PlainText);
    m_content->setWordWrap(true);
    m_content->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(kThemeClass, "text", KLiteStyle::font(13)));
    m_content->hide();
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(px(6));

    m_closeButton->setIcon(PyraLiteUi::KDrawHelper::loadIcon("narvbox_window_closebutton"));
    m_closeButton->setIconSize(px(16, 16));
    m_closeButton->setFixedSize(px(28, 28));
    m_closeButton->setBackgroundColors(Qt::transparent, themeColor("close-hover", QColor("#eef0f4")),
                                       themeColor("close-down", QColor("#e3e6ec")));
    m_closeButton->setBorderRadius(px(4));
    m_closeButton->setToolTip(tr("Close"));

    m_bottomButton->setText(tr("OK"));
    m_bottomButton->setFixedSize(px(80, 30));
    m_bottomButton->setBackgroundColors(themeColor("button", QColor("#2563eb")), themeColor("button-hover", {}),
                                        themeColor("button-down", {}));
    m_bottomButton->setTextColors(themeColor("button-text", Qt::white));
    m_bottomButton->setBorderRadius(px(4));
    m_bottomButton->hide();

    auto* head = new QHBoxLayout;
    head->addWidget(m_title, 1);
    head->addWidget(m_closeButton, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(24, 16, 16, 20));
    layout->setSpacing(px(12));
    layout->addLayout(head);
    layout->addStretch();
    layout->addWidget(m_progress);
    layout->addWidget(m_content);
    layout->addWidget(m_bottomButton, 0, Qt::AlignRight);
}

void KAppLoadWidget::setTitleText(const QString& text)
{
    m_title->setText(text);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(text);
}

void KAppLoadWidget::setContentText(const QString& text)
{
    m_content->setText(text);
}

QString KAppLoadWidget::titleText() const
{
    return m_title->text();
}

QString KAppLoadWidget::contentText() const
{
    return m_content->text();
}

int KAppLoadWidget::progress() const
{
    return m_progress->value();
}

void KAppLoadWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(themeColor("border", QColor("#e2e5ea")));
    painter.setBrush(themeColor("background", Qt::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(kCornerRadius), px(kCornerRadius));
}

KAppLoadWindow::KAppLoadWindow(QWidget* parent, KAppObj* app, const QString& entry, QWidget*)
    : KAppLoadWidget(parent)
    , m_app(app)
    , m_entry(entry)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // A shadow with a compositor; without one, the corners are cut off instead of left black.
    auto* frame = new KLiteShadowBorderToFramelessWindow(this, false, px(10), px(kCornerRadius));
    frame->setDrawPrimitive(false, {});
}

void KAppLoadWindow::init()
{
    setTitleText(tr("Launching app, please wait"));
    if (m_app) {
        setContentText(m_app->property("name").toString());
        m_content->show();
    }
    initConnections();
}

void KAppLoadWindow::initConnections()
{
    connect(m_closeButton, &QAbstractButton::clicked, this, &KAppLoadWindow::onCloseBtnClicked);
    connect(m_bottomButton, &QAbstractButton::clicked, this, &KAppLoadWindow::onBottomBtnClicked);
}

void KAppLoadWindow::initFailedInfo()
{
    // The title of the waiting would stand above the failure as though the launch still went on.
    setTitleText(tr("The app could not be launched"));
    setContentText(tr("The app failed to load"));
}

void KAppLoadWindow::showLoadFailed()
{
    m_failed = true;
    initFailedInfo();
    m_progress->hide();
    m_content->show();
    m_bottomButton->show();
    m_bottomButton->setFocus();
    show();
}

void KAppLoadWindow::onCloseBtnClicked()
{
    m_closeBtnClicked = true;
    close();
}

void KAppLoadWindow::onBottomBtnClicked()
{
    close();
}

void KAppLoadWindow::onLoadSuccess()
{
    m_progress->setValue(100);
    close();
}

void KAppLoadWindow::onLoadCanceled()
{
    close();
}

void KAppLoadWindow::onProgressUpdate(double progress)
{
    m_progress->setValue(qBound(0, qRound(progress * 100), 100));
}

void KAppLoadWindow::keyPressEvent(QKeyEvent* event)
{
    if (!zoreroz::pressFocusedButton(this, event))
        KAppLoadWidget::keyPressEvent(event);
}

void KAppLoadWindow::showEvent(QShowEvent* event)
{
    // Over the middle of the window that it was asked for from.
    if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    KAppLoadWidget::showEvent(event);
}
