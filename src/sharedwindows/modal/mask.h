#pragma once

#include <QTimer>
#include <QWidget>

/// A window of one pixel that stands in for another process's dialog: being modal, it blocks its host window and gets
/// the activations meant for it. It deletes itself when it closes, which it does on Escape and with its host.
class KModWidget : public QWidget
{
    Q_OBJECT

public:
    KModWidget(QWidget* host, bool windowModal);
    ~KModWidget() override;

    /// Whether the mask takes the activation back once its host has come to rest after being moved.
    void setAutoActive(bool autoActive) { m_autoActive = autoActive; }

signals:
    void modWidgetActive();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* host, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void notePositionChange(const QEvent& event);
    void onChangingTimeout();
    void closeIfHostClosed();

    QTimer m_changeTimer;
    bool m_autoActive = false;
};
