#include "features/settings/cloud_mgr_error_dlg.h"

#include "core/helpers/widgets.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/arrow_widget.h"
#include "uikit/widgets/flat_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const char kPlainLink[] = "<a href style='text-decoration:none;'>";

QString driveShortName()
{
    const QString configured = qzr::product::getConfigValue("NARVDriveShortName").toString();
    return configured.isEmpty() ? qzr::product::getNARVDriveDisplayName() : configured;
}

} // namespace

KNarvBoxCloudMgrErrorDlg::KNarvBoxCloudMgrErrorDlg(QWidget* parent)
    : KNarvBoxDialogBase(parent, false)
{
    setMovable(false);
}

KNarvBoxCloudMgrErrorDlg::~KNarvBoxCloudMgrErrorDlg()
{
    delete m_afterSalesTips;
}

QString KNarvBoxCloudMgrErrorDlg::afterSalesHotline()
{
    return qzr::product::getConfigValue("AfterSalesHotline").toString().trimmed();
}

void KNarvBoxCloudMgrErrorDlg::initContent()
{
    narvbox::NarvBoxHelper::setFontPixelSize(this, px(14));
    setBorderRadius(px(4));
    // The message takes a third line for a long name of the drive, and the dialog grows with it.
    setFixedWidth(px(420));
    setBorderColors(Qt::white, Qt::white, Qt::white, Qt::white);

    auto* title = new QLabel(tr("Hint"), this);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(title->text());
    title->setFixedHeight(px(28));
    narvbox::NarvBoxHelper::setFontPixelSize(title, px(20));
    auto* close = new NarvBoxFlatButton(this);
    close->setObjectName("closeButton");
    close->setFixedSize(KLiteStyle::dpiScaledSize(28, 28));
    close->setIcon(PyraLiteUi::KDrawHelper::loadThemeIcon("narvbox_window_closebutton", this));
    close->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    close->setAccessibleName(tr("Close"));
    close->setBackgroundColors(QColor(0, 0, 0, 0), QColor(127, 133, 165, 10), QColor(127, 133, 165, 20));
    connect(close, &NarvBoxFlatButton::clicked, this, &KNarvBoxDialogBase::onCloseDialog);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);

    // One pass fills all three markers: a drive name with "%2" in it stays as it is.
    m_messageLabel = new QLabel(tr("Did not purchase the %1 file automatic update service, please contact the "
                                   "enterprise administrator or consult %2NARV customer service%3")
                                    .arg(driveShortName().toHtmlEscaped(), kPlainLink, "</a>"),
                                this);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setMinimumHeight(px(44));
    m_messageLabel->installEventFilter(this);
    connect(m_messageLabel, &QLabel::linkHovered, this, &KNarvBoxCloudMgrErrorDlg::showAfterSalesTips);

    auto* confirm = new QPushButton(tr("Confirm"), this);
    confirm->setObjectName("confirmButton");
    confirm->setFixedSize(KLiteStyle::dpiScaledSize(80, 30));
    // The palette's main button, as in the pages and the other dialogs, with a ring while it has the focus.
    const auto colour = [](const char* role) { return zoreroz::paletteColor(role).name(); };
    confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %5px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:focus { border: %6px solid %4; }")
            .arg(colour("accent"), colour("onAccent"), colour("accentHover"), colour("accentPressed"),
                 QString::number(px(4)), QString::number(px(2))));
    connect(confirm, &QPushButton::clicked, this, &KNarvBoxDialogBase::onCloseDialog);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(confirm, 0, Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(24, 18, 24, 24));
    layout->addLayout(titleRow);
    layout->addSpacing(px(12));
    layout->addWidget(m_messageLabel);
    layout->addSpacing(px(24));
    layout->addLayout(buttonRow);

    setFixedHeight(std::max(px(180), layout->totalHeightForWidth(px(420))));
    if (const QString hotline = afterSalesHotline(); !hotline.isEmpty())
        buildAfterSalesTips(hotline);
}

void KNarvBoxCloudMgrErrorDlg::buildAfterSalesTips(const QString& hotline)
{
    m_afterSalesTips = new KNarvBoxArrowWidget(nullptr);
    auto* content = new QWidget(m_afterSalesTips);
    narvbox::NarvBoxHelper::setFontPixelSize(content, px(12));
    auto* heading = new QLabel(tr("NARV after-sales service"), content);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    narvbox::NarvBoxHelper::setFontBold(heading, true);
    // The code to scan is the installation's picture, as its hotline is; without one the hotline stands alone.
    const QPixmap code(qzr::product::getConfigValue("AfterSalesQrCode").toString());
    auto* text =
        new QLabel((code.isNull() ? tr("Customer service hotline:")
                                  : tr("Scan the code to follow for exclusive services Customer service hotline:"))
                       + hotline,
                   content);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(heading);
    texts->addSpacing(px(12));
    texts->addWidget(text);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(KLiteStyle::dpiScaledMargins(16, 18, 16, 18));
    row->setSpacing(px(9));
    row->addLayout(texts);
    if (!code.isNull()) {
        auto* picture = new QLabel(content);
        picture->setFixedSize(KLiteStyle::dpiScaledSize(68, 68));
        picture->setPixmap(code.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(picture);
    }
    content->adjustSize();
    m_afterSalesTips->setArrowPosition(0.1);
    m_afterSalesTips->setContentWidget(content);
    m_afterSalesTips->setArrowDirection(KNarvBoxArrowWidget::ArrowTop);
    m_afterSalesTips->hide();
}

QString KNarvBoxCloudMgrErrorDlg::hoverMessage(bool underlined) const
{
    return tr("Did not purchase the network disk file automatic update service, please contact the enterprise "
              "administrator or consult %1NARV customer service%2")
        .arg(underlined ? "<a href>" : kPlainLink, "</a>");
}

void KNarvBoxCloudMgrErrorDlg::showAfterSalesTips(const QString&)
{
    if (!m_afterSalesTips)
        return;
    m_messageLabel->setText(hoverMessage(true));
    m_afterSalesTips->move(mapToGlobal(m_messageLabel->geometry().bottomLeft()));
    m_afterSalesTips->show();
}

bool KNarvBoxCloudMgrErrorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_messageLabel && event->type() == QEvent::Leave && m_afterSalesTips) {
        m_messageLabel->setText(hoverMessage(false));
        m_afterSalesTips->hide();
        return true;
    }
    return KNarvBoxDialogBase::eventFilter(watched, event);
}

void KNarvBoxCloudMgrErrorDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
