#pragma once

#include <QTimer>
#include <QWidget>

class KMovieLabel;
class QLabel;

/// A page on its way: an animation and one of a few texts, picked anew at every showing. It can give up waiting.
class NarvBoxDocMsgLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    /// sigTimeout() comes \a timeoutMs after the page is shown, unless it is hidden before; never for a negative value.
    NarvBoxDocMsgLoadingWidget(QWidget* parent, int timeoutMs);

    QString text() const;

signals:
    void sigTimeout();

private slots:
    void onTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    KMovieLabel* m_movie;
    QLabel* m_text;
    QTimer m_timeout;
};
