#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class KLiteShadowBorder;
class NarvBoxCommonDlgHeadWidget;
class QVBoxLayout;

/// The frameless application window of the stand-alone feature windows: a head bar with logo, title and title
/// buttons above the content that a subclass supplies. It keeps its normal size per application type, places itself
/// over the main window or in the middle of the screen, reports its use, and relays every activation. What tells one
/// kind of window from another is data that the feature hands in with setAppType(). Esc and the window manager's close
/// button, like the head's, go to closeDialog(), which hides the window.
class NarvBoxCommonDialog : public QWidget
{
    Q_OBJECT

public:
    /// Which feature window it is. Its title, geometry group and name come with it in an AppTypeInfo.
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

    /// What sets one kind of application window apart, as the feature that makes the window knows it.
    struct AppTypeInfo
    {
        /// The head's title; empty for none.
        QString title;
        /// The settings group of the window's geometry inside "Application Settings"; empty for that group itself.
        QString geometryGroup;
        /// The window's "appname" in usage events.
        QString pageName;
        /// When set, asked at each usage event in place of pageName, for a name that follows what the window shows.
        std::function<QString()> currentPageName;
    };

    /// Where the activations of every application window go besides sigDlgShowToFront(), so that listeners need not
    /// know the windows. The application plugs its hub in once; it is asked at each activation.
    static void setShowToFrontRelay(std::function<void(int appType)> relay);

    /// \a shadowOption lets the window be resized by its edges.
    NarvBoxCommonDialog(QWidget* parent, bool shadowOption, bool feedbackVisible);

    /// Laid under the head on the first showDialog(). Before that the window does not take it.
    void setContentWidget(QWidget* widget) { m_contentWidget = widget; }
    QWidget* contentWidget() const { return m_contentWidget; }
    /// Stores the type with what tells it apart, and puts its title into the head. Without \a info the window has no
    /// title and no name, and keeps its geometry directly in "Application Settings".
    void setAppType(int appType, AppTypeInfo info = {});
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
    void keyPressEvent(QKeyEvent* event) override;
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
    void buildBody();
    void placeWindow(bool centreOnScreen);
    void saveGeometry();

    NarvBoxCommonDlgHeadWidget* m_headWidget;
    QPointer<QWidget> m_contentWidget;
    QVBoxLayout* m_mainLayout;
    bool m_bodyBuilt = false;
    int m_appType = NoAppType;
    AppTypeInfo m_appTypeInfo;
    KLiteShadowBorder* m_shadowBorder;
    QString m_pageFlag;
};
