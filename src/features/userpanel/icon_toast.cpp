/*
 * Shows a short-lived window with an icon and a text that takes no input and deletes itself. The
 * text and the shadow are set first, then showAnchored() measures, places and shows the window and
 * starts the timer that closes it. The shadow width is shared state: it widens the margins around
 * the content and shrinks the painted background by the same amount, which leaves room for the
 * blur.
 */
#include "features/userpanel/icon_toast.h"

#include "platform/ui/compositor.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// How far below the top of its parent the note stands, before scaling.
constexpr int kAnchorOffset = 120;

// A null icon for an unknown type is the sign by which the constructor hides the icon label.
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
    : QWidget(parent,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
    , m_type(type)
    , m_icon(new QLabel(this))
    , m_label(new QLabel(this))
{
    // The close() from the timer in showAnchored() also deletes the object, so it has to be
    // created with new, and a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The shadow around the note shows the window below.
    zoreroz::makeSeeThrough(this);
    // Markup in the text appears literally instead of being interpreted.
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
    // What the desktop and its screen reader call the window.
    setWindowTitle(text);
}

// Asks for the flag set in the constructor; isVisible() would be false until the window itself is
// shown.
bool KIconToast::hasIcon() const
{
    return !m_icon->isHidden();
}

// Call it before showAnchored(), whose size depends on these margins. A radius of 0 or less
// changes nothing. The radius is not scaled while the padding is: at scale 1 a blur of 10 gives
// margins of 22 at the sides and 18 above and below.
void KIconToast::applyShadow(int blurRadius)
{
    if (blurRadius <= 0)
        return;
    m_shadowWidth = blurRadius;
    m_shadowColor = Draw::getColorFromTheme(metaObject()->className(), "shadow", QColor(0, 0, 0, 77));
    // A second call adjusts the effect already installed instead of replacing it.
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

// The size has to be settled before the place, which is centred by width(). The three times are
// merely added up: 200, 1000 and 300 close the note after 1500 milliseconds.
void KIconToast::showAnchored(int showUp, int stay, int showOff)
{
    adjustSize();
    move(anchoredPlace());
    show();
    QTimer::singleShot(showUp + stay + showOff, this, &QWidget::close);
}

// With a parent at x 100 that is 800 wide, a note 200 wide goes to 100 + (800 - 200) / 2 = 400. A
// note wider than its parent sticks out on both sides.
QPoint KIconToast::anchoredPlace() const
{
    const QWidget* related = parentWidget();
    if (!related) {
        QRect placed = rect();
        placed.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        return placed.topLeft();
    }
    // The note is a window and is moved in screen coordinates, whereas the parent may be nested,
    // so its corner is mapped first.
    const QRect area(related->mapToGlobal(QPoint(0, 0)), related->size());
    return {area.left() + (area.width() - width()) / 2, area.top() + px(kAnchorOffset)};
}

void KIconToast::paintEvent(QPaintEvent*)
{
    // With a shadow width of 10, a window of 220 by 56 gets a background of 200 by 36. Nothing is
    // painted when the shadow leaves no room for a body.
    const QRect body = rect().adjusted(m_shadowWidth, m_shadowWidth, -m_shadowWidth, -m_shadowWidth);
    if (!body.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Draw::getColorFromTheme(metaObject()->className(), "background", QColor(28, 35, 48, 230)));
    painter.drawRoundedRect(body, px(4), px(4));
}
