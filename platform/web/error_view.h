#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

/// Stands where a page could not be shown, and offers to try again. Being native, it cannot fail itself.
class KxWebErrorView : public QWidget
{
    Q_OBJECT

public:
    explicit KxWebErrorView(QWidget* parent = nullptr);

    static QString defaultTitle();
    void setTitle(const QString& title);

signals:
    void retryRequested();

private:
    QLabel* m_title;
};
