// Remote pictures of the panels: fetched once, checked, and kept in a cache file.
#pragma once

#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace userpanel {

/// Asks for the picture at \a url, which gives up after the configured time-out.
QNetworkReply* getPicture(QNetworkAccessManager* network, const QString& url);

/// Keeps \a body in \a path when it is a picture: an SVG document as it came, any other picture as PNG. Nothing is
/// written for a body that is no picture. False when nothing was kept.
bool storePicture(const QByteArray& body, const QString& path);

/// The body of a finished reply when it brought one without error; empty otherwise.
QByteArray pictureBody(QNetworkReply* reply);

} // namespace userpanel
