#include "features/userpanel/picture_download.h"

#include "core/settings/user_panels.h"
#include "platform/os/save_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace userpanel {

QNetworkReply* getPicture(QNetworkAccessManager* network, const QString& url)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setTransferTimeout(narvbox::settings::panelPictureTimeout.value());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return network->get(request);
}

QByteArray pictureBody(QNetworkReply* reply)
{
    if (!reply || reply->error() != QNetworkReply::NoError)
        return {};
    return reply->readAll();
}

bool storePicture(const QByteArray& body, const QString& path)
{
    if (body.isEmpty() || path.isEmpty())
        return false;
    const bool svg = QFileInfo(path).suffix() == QLatin1String("svg");
    QImage picture;
    if (!picture.loadFromData(body, svg ? "SVG" : nullptr))
        return false;
    if (svg)
        return os::saveFile(path, body);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "PNG") && os::saveFile(path, png);
}

} // namespace userpanel
