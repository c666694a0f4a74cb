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
    /// Adds a button that closes the window, for one whose title bar is part of its page.
    void setClosable(bool closable);

signals:
    void retryRequested();

private:
    QLabel* m_title;
    QPushButton* m_close;
};
