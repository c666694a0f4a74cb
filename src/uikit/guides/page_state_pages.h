#pragma once

#include <QWidget>

class QLabel;
class NarvBoxFlatButton;

/// A web page's faces while it is not there: on its way, unreachable, or failed to load. A page host shows them in
/// place of its page.
class NarvBoxLoadingPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxLoadingPageWidget(QWidget* parent = nullptr);
};

/// The page could not be reached: a picture, "NetWork Error" and a button that loads it again.
class NarvBoxNetErrorPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNetErrorPageWidget(QWidget* parent = nullptr);

signals:
    void sigReload();
};

/// The page failed to load: a picture, "Load Error" and a button that leads to the feedback.
class NarvBoxLoadErrorPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxLoadErrorPageWidget(QWidget* parent = nullptr);

signals:
    void sigFeedback();
};
