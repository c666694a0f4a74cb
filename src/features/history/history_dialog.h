#pragma once

#include "sharedwindows/windows/dialog_base.h"
#include "web/hosts/web_widget_base.h"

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
class KHistoryDialogContent : public NarvBoxWebWidgetBase<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kSwitchPageDelayMs = 10000;

    explicit KHistoryDialogContent(QWidget* parent);

    /// Loads the page again only for another file.
    void setFileInfo(const QString& fileId, const QString& groupId, const QString& fileName, const QString& clickSource,
                     const QString& entrance);
    QString entrance() const { return m_entrance; }

signals:
    void sigCloseByJsApi();
    void sigSetDlgOperableByJsApi(bool operable);
    void sigShowUpgradeVipWidget(const QString& kind, int limitFreeConfig);
    void sigShowLimitFreeFlag();
    void sig_loadFinished();

public slots:
    void onReloadBtnClicked() { reload(); }

protected:
    int switchPageDelay() const override { return kSwitchPageDelayMs; }
    QString defaultPageUrl() const override;
    QString pageQuery() const override;
    QString pageUrlSettingKey() const override { return QStringLiteral("historyDlgUrl"); }
    NarvBoxWebJsObjectBase* createJsObject(KxWebViewContainer* container) override;
    QWidget* createLoadingWidget() override;
    QWidget* createErrorWidget() override;
    /// The dialog around the page closes it.
    void onCloseByJsApi() override { emit sigCloseByJsApi(); }

private:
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
