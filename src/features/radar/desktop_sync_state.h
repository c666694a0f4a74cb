#pragma once

#include <QPointer>
#include <QWidget>

class DesktopSyncFileWidget;
class DesktopSyncStateContent;
class NarvBoxFlatButton;
class QFrame;
class QStackedWidget;
struct QueryDesktopSyncStateResult;

/// The band at the top of the desktop-sync window: whether desktop sync is on and how it goes, from the service's
/// answers and pushes, with Turn On while it is off, Sync Settings while it is on and View details while files go up
/// or some failed. It counts and sizes the files of the window's own desktop list.
class DesktopSyncStateWidget : public QWidget
{
    Q_OBJECT

public:
    /// The states as the service reports them; any other value is one not reported yet.
    enum State { Unknown = -1, Off = 0, Syncing = 1, Synced = 2, SomeFailed = 3, Preparing = 4, Suspended = 5 };

    explicit DesktopSyncStateWidget(QWidget* parent = nullptr);

    /// The list whose files the band counts and turns on; its changes of rows reach the band.
    void setFileList(DesktopSyncFileWidget* files);
    void setSource(const QString& source) { m_source = source; }
    QString source() const { return m_source; }
    int state() const { return m_state; }
    void setSeparatorVisible(bool shown);
    bool isBuilt() const { return m_uiBuilt; }
    DesktopSyncStateContent* content() const { return m_content; }

    void setVisible(bool visible) override;
    void refreshSyncState(int state, int count, bool quiet);
    void checkDesktopSyncSwitchConflict();
    qulonglong desktopFilesTotalSize() const;

    /// Whether the switch-conflict check has gone out in this process. For tests.
    static bool conflictChecked();
    static void resetForTests();

signals:
    void sigHideSpaceFullTips();

public slots:
    void onSyncStateChanged(int state, int count);
    void onQueryDesktopSyncState(bool ok, const QueryDesktopSyncStateResult& result);
    void onDelayQueryDesktopSyncState();
    void onTurnOnDesktopSync();
    void onSetting();
    void onViewDetail();
    void onKnowMore();
    void onModelRowsCountChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DesktopSyncTitleWidget;

    void initUi();
    NarvBoxFlatButton* addButton(const QString& text, const QString& themeSuffix, bool primary, int width);
    int desktopFileCount() const;
    /// The outermost window's centre on the screen, as "parentCenterX" and "parentCenterY"; empty without one, or
    /// for a centre at the screen's origin.
    std::map<std::string, std::string> parentCentre() const;

    DesktopSyncStateContent* m_content = nullptr;
    NarvBoxFlatButton* m_turnOnButton = nullptr;
    NarvBoxFlatButton* m_viewDetailsButton = nullptr;
    NarvBoxFlatButton* m_settingsButton = nullptr;
    QFrame* m_separator = nullptr;
    bool m_uiBuilt = false;
    bool m_turnOnAfterLogin = false;
    QString m_source;
    int m_state = Unknown;
    /// The failed count of the last report of some failed files, which the desktop list's count does not replace.
    int m_failedCount = 0;
    bool m_turnOnAfterQuery = false;
    QPointer<DesktopSyncFileWidget> m_files;
};

/// Holds the desktop-sync band, hands it the window's source, turns desktop sync on by itself when the home page's
/// entry opened the window and the desktop is listed, and follows the sign-in.
class DesktopSyncTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopSyncTitleWidget(QWidget* parent = nullptr);

    DesktopSyncStateWidget* stateWidget() const { return m_stateWidget; }
    void setSource(const QString& source);
    /// The line under the band, shown while the space tips are not.
    void setSeparatorVisible(bool shown);

signals:
    void sigHideSpaceFullTips();

public slots:
    void onLoginStatusChanged();
    void onGetDesktopInfoFinished();

private:
    void initUi();

    DesktopSyncStateWidget* m_stateWidget = nullptr;
    QStackedWidget* m_stack = nullptr;
};
