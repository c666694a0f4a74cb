#pragma once

#include <QPointer>
#include <QWidget>

class KAppObj;
class NarvBoxFlatButton;
class QLabel;
class QProgressBar;

/// The face of an application's load: a title, a progress bar and, once it has failed, a text and a button.
class KAppLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KAppLoadWidget(QWidget* parent = nullptr);

    void setTitleText(const QString& text);
    void setContentText(const QString& text);
    QString titleText() const;
    QString contentText() const;
    /// In percent.
    int progress() const;

protected:
    void paintEvent(QPaintEvent* event) override;

    QLabel* m_title;
    QLabel* m_content;
    QProgressBar* m_progress;
    NarvBoxFlatButton* m_closeButton;
    NarvBoxFlatButton* m_bottomButton;
};

/// The small window that stands over its parent while an application loads for a file, and says so when that fails.
/// A subclass gives its texts in init() and initFailedInfo(), and its connections in initConnections().
class KAppLoadWindow : public KAppLoadWidget
{
    Q_OBJECT

public:
    /// \a app may be null, for an application that could not be found. \a second is not used.
    KAppLoadWindow(QWidget* parent, KAppObj* app, const QString& entry, QWidget* second = nullptr);

    /// Sets the texts of the load and makes the connections. Once, before the window is shown.
    virtual void init();
    /// Sets the text of the failure.
    virtual void initFailedInfo();
    /// Shows the failure, with a button that closes the window.
    void showLoadFailed();
    bool isFailed() const { return m_failed; }
    bool isCloseBtnClicked() const { return m_closeBtnClicked; }
    /// Where the load was asked for.
    QString entry() const { return m_entry; }

public slots:
    /// The person gave up waiting: the window goes, and the application is not shown the file.
    void onCloseBtnClicked();
    void onBottomBtnClicked();
    void onLoadSuccess();
    void onLoadCanceled();
    void onProgressUpdate(double progress);

protected:
    virtual void initConnections();
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    NarvBoxFlatButton* closeButton() const { return m_closeButton; }
    NarvBoxFlatButton* bottomButton() const { return m_bottomButton; }

private:
    QPointer<KAppObj> m_app;
    QString m_entry;
    bool m_failed = false;
    bool m_closeBtnClicked = false;
};
