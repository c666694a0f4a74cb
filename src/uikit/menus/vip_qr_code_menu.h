#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>

/// A small window with three QR codes for subscribing to the memberships. It centres itself on its anchor, the main
/// window, can be dragged, closes with its button or with the main window, and deletes itself when closed.
class NarvBoxVipQrCodeMenu : public QDialog
{
    Q_OBJECT

public:
    NarvBoxVipQrCodeMenu(QWidget* parent, QWidget* anchor);

    /// Reported as the events' field "source"; "mainbox" by default.
    void setSource(const QString& source) { m_source = source; }

public slots:
    void onCloseButtonClicked();
    void onNarvBoxMainWindowClosed();

signals:
    /// For the opener to post.
    void sigPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeCard(const QString& title, const QString& icon, const QString& text);
    QHash<QString, QString> eventFields() const;

    /// Where the last press was, on the screen; (0, 0) while nothing is dragged.
    QPoint m_pressPosition;
    QPointer<QWidget> m_anchor;
    QString m_source = "mainbox";
};
