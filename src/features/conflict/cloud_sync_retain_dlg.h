#pragma once

#include <QDialog>

class NarvBoxFlatButton;
class QLabel;

/// Asks before document cloud sync is turned off, with what that costs; the result tells whether to keep it on.
class KCommonCloudSyncRetainDlg : public QDialog
{
    Q_OBJECT

public:
    enum ResultType { KeepOn = 0, CloseSync = 1 };
    Q_ENUM(ResultType)

    /// \a source is empty, "yunpan_tray" or "settingcenter".
    KCommonCloudSyncRetainDlg(QWidget* parent, const QString& source);

    /// Null icons leave their element as it is.
    void setIcons(const QIcon& close, const QIcon& warning, const QIcon& bullet, const QIcon& feedback);
    bool hasFeedback() const { return m_feedback != nullptr; }

    /// "fulled", "lackspace" or "blank" for these figures.
    static QString spaceState(quint64 used, quint64 total, quint64 threshold);
    /// "personal", "corp", "mixed" or "other" for the signed-in account.
    static QString accountType();

signals:
    void sigCloudSyncResult(KCommonCloudSyncRetainDlg::ResultType result);

public slots:
    void onKeepOnBtnClicked();
    void onCloseSyncBtnClicked();
    void onSkinChanged();
    void onFeedbackBtnClicked();
    void onWindowCloseBtnClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void finish(ResultType result, const QString& buttonName, const QString& status);
    void refreshSpace();

    QLabel* m_title = nullptr;
    QLabel* m_warningIcon = nullptr;
    NarvBoxFlatButton* m_close = nullptr;
    QList<QLabel*> m_consequences;
    QList<QLabel*> m_dots;
    QLabel* m_feedbackIcon = nullptr;
    NarvBoxFlatButton* m_keepOn = nullptr;
    NarvBoxFlatButton* m_closeSync = nullptr;
    NarvBoxFlatButton* m_feedback = nullptr;
    quint64 m_used = 0;
    quint64 m_total = 0;
    quint64 m_threshold = 0;
    qint64 m_lastFeedbackClick = 0;
    const QString m_source;
    bool m_finished = false;
};
