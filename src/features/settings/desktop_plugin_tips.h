#pragma once

#include <QTimer>
#include <QWidget>

/// A dark rounded tip that floats over everything for a while, centred on a point: how a download goes.
class KDownloadTipsWidget : public QWidget
{
    Q_OBJECT

public:
    KDownloadTipsWidget();

    QString text() const { return m_text; }
    /// Widens the tip to hold the text.
    void setText(const QString& text);
    /// Centred on \a point, for \a milliseconds.
    void showAt(const QPoint& point, int milliseconds);

public slots:
    void onHideTimerTimeout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QString m_text = QStringLiteral("Tips Text");
    QTimer m_hideTimer;
};
