#include "features/userpanel/icon_toast.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

QIcon iconOf(int type, const QObject* owner)
{
    switch (type) {
    case KIconToast::Normal:
        return Draw::loadThemeIcon("toast_normal", owner);
    case KIconToast::Success:
        return Draw::loadIcon("filelist_toast_success");
    case KIconToast::Error:
        return Draw::loadThemeIcon("toast_error", owner);
    default:
        return {};
    }
}

} // namespace

KIconToast::KIconToast(QWidget* parent, int type)
    : QWidget(parent)
    , m_type(type)
    , m_icon(new QLabel(this))
    , m_label(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet("font-family:Microsoft YaHei;color:rgba(255, 255, 255, 0.8);");
    const QIcon icon = iconOf(type, this);
    if (!icon.isNull())
        m_icon->setPixmap(icon.pixmap(px(16, 16)));
    m_icon->setVisible(!icon.isNull());
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(px(6));
    layout->addWidget(m_icon);
    layout->addWidget(m_label);
    hide();
}

void KIconToast::setText(const QString& text)
{
    m_text = text;
    m_label->setText(text);
}

bool KIconToast::hasIcon() const
{
    return !m_icon->isHidden();
}

void KIconToast::applyShadow(int blurRadius)
{
    if (blurRadius <= 0)
        return;
    m_shadowWidth = blurRadius;
    m_shadowColor = Draw::getColorFromTheme(metaObject()->className(), "shadow", QColor(0, 0, 0, 77));
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(shadow);
    }
    shadow->setBlurRadius(blurRadius);
    shadow->setColor(m_shadowColor);
    shadow->setOffset(0, 0);
    setContentsMargins(px(12) + blurRadius, px(8) + blurRadius, px(12) + blurRadius, px(8) + blurRadius);
}

void KIconToast::showCentred(int showUp, int stay, int showOff)
{
    adjustSize();
    if (const QWidget* over = parentWidget()) {
        QRect placed = rect();
        placed.moveCenter(over->rect().center());
        move(placed.topLeft());
    }
    raise();
    show();
    QTimer::singleShot(showUp + stay + showOff, this, &QWidget::close);
}

void KIconToast::paintEvent(QPaintEvent*)
{
    const QRect body = rect().adjusted(m_shadowWidth, m_shadowWidth, -m_shadowWidth, -m_shadowWidth);
    if (!body.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Draw::getColorFromTheme(metaObject()->className(), "background", QColor(28, 35, 48, 230)));
    painter.drawRoundedRect(body, px(4), px(4));
}
