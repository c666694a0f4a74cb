#pragma once

#include <QIcon>
#include <QLabel>
#include <QTimer>

/// Shows a spinning icon while something loads, and nothing otherwise: its own text or picture is never painted.
class NarvBoxRotateLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NarvBoxRotateLabel(QWidget* parent = nullptr);
    ~NarvBoxRotateLabel() override;

    void setIcon(const QIcon& icon);
    void startRotate();
    /// The next spin starts upright again.
    void stopRotate();

private slots:
    void onDrawTiming();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    bool m_rotating = false;
    QTimer m_timer;
    int m_angle = 0;
};
