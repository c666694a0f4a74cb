#pragma once

#include <QColor>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

/// Grey placeholders of a page's layout with a light band moving across them, while the page loads. A subclass
/// builds the placeholders' path for its size.
class KLiteSkeletonLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteSkeletonLoadWidget(QWidget* parent = nullptr);

    /// How long the band takes to cross the widget once.
    void setRoundInterval(int milliseconds) { m_roundMs = qMax(1, milliseconds); }
    void setBaseColor(const QColor& color) { m_base = color; }
    void setGradientColor(const QColor& color) { m_gradient = color; }
    int getBorderRadius() const { return m_borderRadius; }
    void setBorderRadius(int radius) { m_borderRadius = radius; }

    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

protected:
    /// Replaces the placeholders with those for the current size; called at each resize.
    virtual void buildSkeletonPath() = 0;
    QPainterPath& skeletonPath() { return m_path; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPainterPath m_path;
    QColor m_base{198, 206, 214, 51};
    QColor m_gradient{255, 255, 255, 102};
    QTimer m_timer;
    qint64 m_startedAt = 0;
    int m_roundMs = 800;
    int m_borderRadius = 2;
};
