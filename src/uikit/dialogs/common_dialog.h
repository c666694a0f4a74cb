#pragma once

#include <QPointer>
#include <QWidget>

class KLiteShadowBorder;
class NarvBoxCommonDlgHeadWidget;
class QVBoxLayout;

/// The frameless application window of the stand-alone feature windows: a head bar with logo, title and title
/// buttons above the content that a subclass supplies. It keeps its normal size per application type, places itself
/// over the main window or in the middle of the screen, reports its use, and tells the message router about every
/// activation. The window manager's close button, like the head's, goes to closeDialog(), which hides the window.
class NarvBoxCommonDialog : public QWidget
{
    Q_OBJECT

public:
    /// Which feature window it is: the head's title, the settings group of its geometry and its name in usage events.
    enum AppType {
        NoAppType = 0,
        FileRadar = 1,
        FileShare = 2,
        PrivateFolder = 3,
        NoteFile = 4,
        TeamShare = 5,
        DesktopSync = 6,
        SyncFolder = 7,
        ShareFolder = 8,
    };

    /// \a shadowOption lets the window be resized by its edges.
    NarvBoxCommonDialog(QWidget* parent, bool shadowOption, bool feedbackVisible);

    /// Laid under the head on the first showDialog(). Before that the window does not take it.
    void setContentWidget(QWidget* widget) { m_contentWidget = widget; }
    QWidget* contentWidget() const { return m_contentWidget; }
    void setAppType(int appType);
    int appType() const { return m_appType; }
    /// Handed to a content widget that is an IKPageFlagReceiver on every showDialog().
    void setPageFlag(const QString& flag) { m_pageFlag = flag; }
    QString pageFlag() const { return m_pageFlag; }

    void setFeedbackButtonVisible(bool visible);
    void setRestoreMaxButtonVisible(bool visible);
    NarvBoxCommonDlgHeadWidget* headWidget() const { return m_headWidget; }

    /// Builds the body the first time, places a window that is not maximised, shows it and brings it to the front.
    /// \a reportShow goes to reportAppShow().
    void showDialog(bool reportShow, bool centreOnScreen);

    /// The name in usage events, "appname".
    QString pageName() const;

public slots:
    virtual void onFeedbackBtnClicked() { }
    void onMinBtnClicked();
    void onRestoreBtnClicked();
    void onCloseBtnClicked() { closeDialog(); }

signals:
    void sigDlgShowToFront(int appType);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    /// Posts "narvbox_app_show".
    virtual void reportAppShow(bool reportShow);
    /// Posts "narvbox_app_click" with the target.
    virtual void reportAppClick(const QString& target);
    /// Hides the window.
    virtual void closeDialog();
    /// Creates the content and gives it to setContentWidget().
    virtual void initContentWidget() { }

    KLiteShadowBorder* shadowBorder() const { return m_shadowBorder; }

private:
    QString geometryGroup() const;
    void buildBody();
    void placeWindow(bool centreOnScreen);
    void saveGeometry();

    NarvBoxCommonDlgHeadWidget* m_headWidget;
    QPointer<QWidget> m_contentWidget;
    QVBoxLayout* m_mainLayout;
    bool m_bodyBuilt = false;
    int m_appType = NoAppType;
    KLiteShadowBorder* m_shadowBorder;
    QString m_pageFlag;
};
