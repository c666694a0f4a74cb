#pragma once

#include <QWidget>

/// A short note in the skin's colours that confirms an action over the main window and closes itself.
class NarvBoxToast : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxToast(QWidget* parent = nullptr);

    void setText(const QString& text) { m_text = text; }
    QString text() const { return m_text; }
    /// In milliseconds; a time of 0 or less keeps the one before.
    void setDuration(int milliseconds);
    int duration() const { return m_duration; }

public slots:
    void timeout();

signals:
    void toastTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_text;
    int m_duration = 2000;
};
