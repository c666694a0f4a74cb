/*
 * Shows the account picture as a circle, finds its file and reacts to pointer and keyboard.
 * Sign-in changes, service signals and the thumbnail event all lead to onUserInfoChanged(), which
 * picks the default picture or calls loadPicture(), and starts a timer when the file is not there
 * yet; the ticks then try loadPicture() again. paintEvent() draws whatever m_picture holds.
 * Entering or clicking with the pointer emits avatarHovered(), while Return, Enter and Space open
 * the sign-out menu here.
 */
#include "mainwindow/header/avatar.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/usage_event.h"
#include "platform/ui/lite_style.h"

#include "uikit/menus/action_widget.h"
#include "uikit/menus/narvbox_menu.h"
#include "uikit/widgets/accessible_role.h"
#include "uikit/widgets/focus_frame.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWidgetAction>

namespace {

constexpr int kShowReportDelayMs = 100;
// In unscaled units: it spans 4 to 36 across and 2 to 34 down, so it just fits the 36 by 36 widget
// at its right edge.
const QRect kCircle(4, 2, 32, 32);

QRect circleRect()
{
    return KLiteStyle::dpiScaledRect(kCircle.x(), kCircle.y(), kCircle.width(), kCircle.height());
}

QString picturePath()
{
    return narvbox::loginInfo().avatarPath;
}

} // namespace

NarvBoxAvatar::NarvBoxAvatar(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setFixedSize(px(36, 36));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    narvbox::setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(tr("Account"));
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &NarvBoxAvatar::onRefreshUserAvatar);

    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &NarvBoxAvatar::onLoginStatusChanged);
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        // Both do the same.
        connect(service, &NarvBoxCloudSvr::userInfoChanged, this, &NarvBoxAvatar::onLoginStatusChanged);
        connect(service, &NarvBoxCloudSvr::drelOffline, this, &NarvBoxAvatar::onLoginStatusChanged);
        connect(service, &NarvBoxCloudSvr::eventNotify, this, &NarvBoxAvatar::onEventNotify);
    }

    // Drawn at the size it is shown, so that it stays sharp on a scaled screen.
    m_defaultPicture = QIcon(narvbox::NarvBoxHelper::svgIcon40Path("narvbox_default_avatar"))
                           .pixmap(size())
                           .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Must come after the default picture is made, since a signed-out start copies it at once.
    onUserInfoChanged();
}

QSize NarvBoxAvatar::sizeHint() const
{
    return px(28, 28);
}

QPixmap NarvBoxAvatar::greyed(const QPixmap& picture)
{
    // The loop reads each line as QRgb with colours not multiplied by alpha, which is what this
    // format holds.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The weights add up to 32, and the shift divides by 32: white stays 255, pure red
            // gives 2805 >> 5 = 87 and pure green 4080 >> 5 = 127.
            const int grey = (qRed(line[x]) * 11 + qGreen(line[x]) * 16 + qBlue(line[x]) * 5) >> 5;
            // Transparent parts stay so, rather than turning black.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

void NarvBoxAvatar::showMenu()
{
    NarvBoxMenu menu(this);
    menu.init();
    auto* row = new KNarvBoxSpace::KActionWidget(&menu);
    row->setText(tr("Sign out"));
    row->setNoIconIndent(true);
    auto* signOut = new QWidgetAction(&menu);
    signOut->setDefaultWidget(row);
    menu.addAction(signOut);
    const QRect here(mapToGlobal(QPoint(0, 0)), size());
    // Logs out only when the returned action is this one. The action belongs to the menu, which
    // lives on the stack, so both last until the function returns.
    if (menu.execAt(here.bottomLeft(), here) == signOut)
        PyraLiteUi::KDrelUtil::instance()->logout("avatar");
}

void NarvBoxAvatar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        showMenu();
    else
        QWidget::keyPressEvent(event);
}

void NarvBoxAvatar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void NarvBoxAvatar::mouseReleaseEvent(QMouseEvent* event)
{
    // The pointer that clicks has entered, and the user menu is on its way or up already: a menu of the click's own
    // would hold the pointer and the keyboard with it, over the user menu or before it is painted.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit avatarHovered();
}

void NarvBoxAvatar::onLoginStatusChanged()
{
    onUserInfoChanged();
}

void NarvBoxAvatar::onUserInfoChanged()
{
    // Any search under way is dropped first; it starts afresh below, with the count at zero, if
    // the picture is still missing.
    m_refreshTimer.stop();
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    if (!narvbox::isSignedIn()) {
        m_picture = m_defaultPicture;
    } else if (!loadPicture()) {
        m_picture = m_defaultPicture;
        // Ticks 1 to 10 find the count at 0 to 9. Tick 11 finds 10, stops the timer and looks once
        // more, about 22 seconds after the start.
        m_retryCount = 0;
        m_refreshTimer.start();
    }
    update();
}

void NarvBoxAvatar::onEventNotify(const QString& event)
{
    if (event == "thumbnailChange")
        onUserInfoChanged();
}

void NarvBoxAvatar::onRefreshUserAvatar()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service || !narvbox::isSignedIn()) {
        m_refreshTimer.stop();
        return;
    }
    // This tick still looks, even when it is the last.
    if (m_retryCount++ >= kMaxRetries)
        m_refreshTimer.stop();
    if (!loadPicture())
        return;
    m_refreshTimer.stop();
    update();
}

bool NarvBoxAvatar::loadPicture()
{
    const QString path = picturePath();
    // Being there is enough for success: a file that cannot be decoded also ends the search.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // A file that does not load leaves an empty picture, which draws nothing. Read past the pixmap cache, which would
    // give back a picture that changed within the same second.
    m_picture = QPixmap::fromImage(QImage(path));
    // Greyed from the file's own colours on each load, so a reload once the service is back online
    // restores the colour.
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr();
        service && service->isLoginOffline() && !m_picture.isNull())
        m_picture = greyed(m_picture);
    return true;
}

void NarvBoxAvatar::onDelayPostGeneralEvent()
{
    postEvent("narvbox_mainbox_avatar_show");
}

void NarvBoxAvatar::postEvent(const QString& name) const
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    narvbox::postUsageEvent(name, {{"icon", service ? service->vipTypeName() : QString()}, {"point", "false"}});
}

void NarvBoxAvatar::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    postEvent("narvbox_mainbox_avatar_click");
    emit avatarHovered();
    update();
}

void NarvBoxAvatar::paintEvent(QPaintEvent*)
{
    const QRect circle = circleRect();
    QImage clipped(circle.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and parts of the picture may be transparent.
    clipped.fill(Qt::transparent);
    {
        // The block ends this painter before the image is used as a brush.
        QPainter into(&clipped);
        into.drawPixmap(0, 0, m_picture.scaled(circle.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QBrush brush(clipped);
    // A texture brush starts at the widget's origin. Without the shift, at 100% scaling, the
    // picture would sit 4 left of and 2 above the circle and repeat at its far edges.
    brush.setTransform(QTransform::fromTranslate(circle.x(), circle.y()));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(circle);
    QStyleOption option;
    option.initFrom(this);
    narvbox::drawKeyboardFocusFrame(&painter, option, circle, circle.width() / 2);
}

void NarvBoxAvatar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The report goes out even if the widget is hidden again within the delay, but not if it is
    // destroyed.
    QTimer::singleShot(kShowReportDelayMs, this, &NarvBoxAvatar::onDelayPostGeneralEvent);
}
