#pragma once

#include "core/request.h"
#include "features/conflict/conflict_defs.h"
#include "sharedwindows/windows/dialog_base.h"

class KFileConflictContentLoadFailedWidget;
class KFileConflictContentLoadingWidget;
class KFileConflictContentWidgetBase;
class NarvBoxFlatButton;
class QLabel;
class QStackedLayout;

/// The shared window that shows a document's local and cloud versions side by side and asks which to keep. Unless
/// its requester handles the choice itself, a result handler carries it out after the dialog has gone.
class KFileConflictDlg : public KSharedWindowsDlgBase
{
    Q_OBJECT

public:
    KFileConflictDlg(int callFrom, QWidget* parent, const QVariantMap& properties);

    void initByArguments(const QMap<QString, QString>& arguments) override;
    /// Empty until the person has confirmed a choice.
    QMap<QString, QString> getResultArguments() override;
    const KFileConflictStruct& record() const { return m_record; }
    KFileConflictContentWidgetBase* content() const { return m_content; }

    /// The record as the argument map sets it, over \a record.
    static void readArguments(KFileConflictStruct& record, const QMap<QString, QString>& arguments);

protected:
    void initUi() override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onClose();
    void onReload();
    void onSelectFinished();
    void onSkinChanged();
    void onLoginStatusChanged();
    void onGetConflictFileInfoFinished(bool ok, const QString& callId, const GetConflictFileInfoResult& result);

private:
    bool requestConflictFileInfo();
    void showContent(const KFileConflictStruct& record);
    void updateTitle();
    /// The title, shortened to the room beside the close button; whole in the tooltip when shortened.
    void fitTitle();
    void reportClick(const QString& click);
    void postEvent(bool click, const QString& clickText);

    KFileConflictStruct m_record;
    NarvBoxFlatButton* m_close = nullptr;
    QLabel* m_title = nullptr;
    QString m_titleText;
    QStackedLayout* m_pages = nullptr;
    KFileConflictContentLoadingWidget* m_loading = nullptr;
    KFileConflictContentLoadFailedWidget* m_failed = nullptr;
    KFileConflictContentWidgetBase* m_content = nullptr;
    /// Only the answer to the newest request counts: an older one may be for another file.
    LatestCall m_infoCall;
};
