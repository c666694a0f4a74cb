#pragma once

#include "sharedwindows/windows/dialog_base.h"

#include <QPointer>

class KHistoryDialogJsObj;
class KxWebViewContainer;
class NarvboxWebView;
class NarvBoxFlatButton;
class NarvBoxHistoryVersionGuideDlg;
class QLabel;
class QStackedLayout;

/// The page host of the history dialog: the history page of one file, a skeleton while it loads and a network
/// error with Reload when it fails. The page loads when the host is first shown.
class KHistoryDialogContent : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSwitchPageDelayMs = 10000;

    explicit KHistoryDialogContent(QWidget* parent);

    /// Loads the page again only for another file.
    void setFileInfo(const QString& fileId, const QString& groupId, const QString& fileName, const QString& clickSource,
                     const QString& entrance);
    QString entrance() const { return m_entrance; }
    /// The page's address with the file in its query.
    QString pageUrl() const;
    KHistoryDialogJsObj* jsObject() const { return m_jsObject; }

signals:
    void sigCloseByJsApi();
    void sigSetDlgOperableByJsApi(bool operable);
    void sigShowUpgradeVipWidget(const QString& kind, int limitFreeConfig);
    void sigShowLimitFreeFlag();
    void sig_loadFinished();

public slots:
    void onReloadBtnClicked() { reload(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void init();
    void reload();
    void onLoadStart();
    void onLoadFinished(bool ok);
    void onWebViewCreated(KxWebViewContainer* container);
    void onLoginStatusChanged();

    QStackedLayout* m_stack = nullptr;
    NarvboxWebView* m_webView = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_errorPage = nullptr;
    KHistoryDialogJsObj* m_jsObject = nullptr;
    bool m_loaded = false;
    QString m_fileId;
    QString m_groupId;
    QString m_fileName;
    QString m_clickSource;
    QString m_entrance;
};

/// The version history of one cloud file, which other modules of the suite open as a shared window. The page draws
/// its own title bar once it is there; until then the dialog's own shows.
class KHistoryDialog : public KSharedWindowsDlgBase
{
    Q_OBJECT

public:
    KHistoryDialog(int callFrom, QWidget* parent, const QVariantMap& arguments);

    void initByArguments(const QMap<QString, QString>& arguments) override;
    KHistoryDialogContent* content() const { return m_content; }

public slots:
    void onSkinChanged();
    void onLoginStatusChanged();
    void onCloseByJsApi() { close(); }
    void onCloseBtnClicked() { close(); }
    void onFeedbackBtnClicked();
    void onSetDlgOperableByJsApi(bool operable);
    void onShowUpgradeVipWidget(const QString& kind, int limitFreeConfig);
    void onShowLimitFreeFlag();
    void slot_loadFinished();

protected:
    void initUi() override;

private:
    QWidget* m_titleBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    NarvBoxFlatButton* m_closeButton = nullptr;
    NarvBoxFlatButton* m_feedbackButton = nullptr;
    KHistoryDialogContent* m_content = nullptr;
    NarvBoxHistoryVersionGuideDlg* m_guideDialog = nullptr;
    NarvBoxFlatButton* m_limitFreeTag = nullptr;
};
