/*
 * Paints a fixed-size backdrop that is either a picture or a flat colour with a divider. A picture
 * request tries the local file for its address first and downloads only when that file is missing;
 * both ways end in setPicture, which repaints. The null state of m_picture alone decides what
 * paintEvent draws.
 */
#include "features/userpanel/user_panel_theme_widget.h"

#include "features/userpanel/panel_functions.h"
#include "features/userpanel/picture_download.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

namespace {

const QColor kBackground("#F5F7F9");
const QColor kDivider(240, 240, 240, 255);
/// The user card above the divider.
constexpr int kCardHeight = 72;

} // namespace

UserPanelThemeWidget::UserPanelThemeWidget(QWidget* parent)
    : QWidget(parent)
    , m_network(new QNetworkAccessManager(this))
{
    setFixedSize(px(240, 110));
    // Clicks pass through the backdrop, so it takes no mouse input from the rows shown with it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UserPanelThemeWidget::loadPicture(const QString& url)
{
    const QString local = userpanel::privilegeResourceFilePath(url);
    if (local.isEmpty())
        return;
    if (QFileInfo::exists(local)) {
        setPicture(QIcon(local));
        return;
    }
    QNetworkReply* reply = userpanel::getPicture(m_network, url);
    // With this as context, the lambda is not called once the widget is destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { onPictureDownloaded(reply, url); });
}

void UserPanelThemeWidget::onPictureDownloaded(QNetworkReply* reply, const QString& url)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const QString local = userpanel::privilegeResourceFilePath(url);
    // The picture is set only after it has been stored, because the icon is made from the local
    // file.
    if (userpanel::storePicture(userpanel::pictureBody(reply), local))
        setPicture(QIcon(local));
}

void UserPanelThemeWidget::clearPicture()
{
    setPicture({});
}

void UserPanelThemeWidget::setPicture(const QIcon& picture)
{
    m_picture = picture;
    repaint();
}

void UserPanelThemeWidget::setExpireInfo(quint32, quint32, bool) { }

void UserPanelThemeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawPixmap(rect(), m_picture.pixmap(size(), QIcon::Normal, QIcon::Off));
        return;
    }
    painter.fillRect(rect(), kBackground);
    // The band begins right below the card, 72 units down, and the one-unit divider is placed
    // within its 5 units of height.
    const QRect band(px(2), px(kCardHeight), px(width()), px(5));
    painter.fillRect(kuiopt::calcVCenterRect(band, px(1)), kDivider);
}
