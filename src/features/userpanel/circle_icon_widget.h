#pragma once

#include <QPixmap>
#include <QWidget>

/// The person's picture as a disc in a thin white ring. It scales the picture once for each size it is shown at.
class NarvBoxCircleIconWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxCircleIconWidget(QWidget* parent = nullptr);

    void setAvatar(const QPixmap& avatar);
    const QPixmap& avatar() const { return m_avatar; }
    /// How often the picture was scaled for painting.
    int scaleCount() const { return m_scaleCount; }

signals:
    void clicked();
    void hovered();
    void mouseLeaveIcon();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_avatar;
    QPixmap m_scaled;
    int m_scaleCount = 0;
};
