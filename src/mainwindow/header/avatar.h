#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

/// The signed-in person's picture in the header, drawn as a circle. Until the cloud service has the picture on disk it
/// shows a default one and keeps looking for the file a while; while the service is offline the picture is grey. A
/// click, or Return or Space while it has the focus, opens its menu, which offers to sign out.
class NarvBoxAvatar : public QWidget
{
    Q_OBJECT

public:
    /// How often, and how many times after the first look, a missing picture is looked for.
    static constexpr int kRefreshIntervalMs = 2000;
    static constexpr int kMaxRetries = 10;

    explicit NarvBoxAvatar(QWidget* parent = nullptr);

    /// What is drawn.
    const QPixmap& picture() const { return m_picture; }
    bool isLookingForPicture() const { return m_refreshTimer.isActive(); }

    QSize sizeHint() const override;

    /// Grey of the same lightness and opacity.
    static QPixmap greyed(const QPixmap& picture);

    /// Opens the menu under the picture; it is done with when this returns.
    void showMenu();

public slots:
    void onLoginStatusChanged();
    void onUserInfoChanged();
    void onEventNotify(const QString& event);
    void onRefreshUserAvatar();
    void onDelayPostGeneralEvent();

signals:
    /// The pointer entered the picture, or clicked it: the user menu is wanted.
    void avatarHovered();

protected:
    void enterEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The picture's own press: it opens the menu at its release, and is no grip by which the window is dragged.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// Loads the picture file; false when there is none yet.
    bool loadPicture();
    void postEvent(const QString& name) const;

    QPixmap m_picture;
    QPixmap m_defaultPicture;
    int m_retryCount = 0;
    QTimer m_refreshTimer;
};
