#pragma once

#include <QIcon>
#include <QWidget>

class KMovieLabel;
class NarvBoxFlatButton;

/// The page that a result tab shows in place of its list: why there is nothing to show, and a link to what helps.
class NarvBoxMiniSearchStateWidget : public QWidget
{
    Q_OBJECT

public:
    enum State {
        Nothing = 0,
        NothingWithLink = 1,
        Searching = 2,
        NotLoggedIn = 3,
        LocalServiceNotRunning = 4,
        LocalServiceInitialising = 5,
        NetworkError = 6,
        CreatingContentIndex = 7,
        /// The service refused the search, for the reason given with setMessage.
        Refused = 8,
    };

    NarvBoxMiniSearchStateWidget(QWidget* parent, bool withLink);

    int state() const { return m_state; }
    void setState(int state);
    void setLinkText(const QString& text);
    void setMessage(const QString& text);
    QString message() const { return m_message; }
    /// Null for a page without link.
    NarvBoxFlatButton* link() const { return m_link; }

signals:
    void buttonClicked(int state);

private slots:
    void onButtonClicked() { emit buttonClicked(m_state); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = Nothing;
    QIcon m_picture;
    QString m_message;
    QRect m_pictureRect;
    QRect m_messageRect;
    KMovieLabel* m_loading;
    NarvBoxFlatButton* m_link = nullptr;
};
