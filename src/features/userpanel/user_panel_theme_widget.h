#pragma once

#include <QIcon>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

/// The background behind the first rows of a user menu in the card-background look: a flat colour with a divider
/// under the user card, or the picture of the remote panel material.
class UserPanelThemeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UserPanelThemeWidget(QWidget* parent = nullptr);

    /// Shows the picture at \a url: from the picture cache, or downloaded into it first. Until then, and when the
    /// download fails, the current background stays.
    void loadPicture(const QString& url);
    /// Back to the flat background.
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    /// The membership's expiry, which the header does not draw.
    void setExpireInfo(quint32 userType, quint32 days, bool expired);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onPictureDownloaded(QNetworkReply* reply, const QString& url);
    void setPicture(const QIcon& picture);

    QIcon m_picture;
    QNetworkAccessManager* m_network;
};
