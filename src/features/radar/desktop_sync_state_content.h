#pragma once

#include <QLabel>
#include <QMap>
#include <QTimer>

class QStackedWidget;

/// An icon that turns once every half second while it is in sight.
class DesktopSyncRotatingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DesktopSyncRotatingLabel(QWidget* parent = nullptr);

    void setRotatingPixmap(const QPixmap& pixmap) { m_pixmap = pixmap; }
    double angle() const { return m_angle; }
    bool isTurning() const { return m_timer.isActive(); }

public slots:
    void onTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPixmap m_pixmap;
    QTimer m_timer;
    double m_step = 0;
    double m_angle = 0;
};

/// The texts of the desktop-sync band: a title and a line for each sync state, with a turning icon while files are
/// synchronized or prepared, a mark when some failed, and "Know More" where the service offers it.
class DesktopSyncStateContent : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopSyncStateContent(QWidget* parent = nullptr);

    /// \a count is the number of desktop files in state 0 and of failed files in state 3.
    void setSyncState(int state, int count);
    int syncState() const { return m_state; }
    static void applyLinkColors(QLabel* label);

signals:
    void knowMore();

private:
    void initPage(QWidget* page, int state);
    QLabel* addLabel(QLayout* layout, const QString& text, int pixelSize, const QColor& color);
    void addKnowMore(QLayout* row);
    QString failedText(int count) const;
    QString titleText(int count) const;

    int m_state = -1;
    QStackedWidget* m_stack;
    QMap<int, QWidget*> m_pages;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_failedLabel = nullptr;
};
