#pragma once

#include "schema/results_types.h"
#include "sharedwindows/windows/dialog_base.h"

#include <QPointer>

class NarvBoxFlatButton;
class QLabel;
class QStackedLayout;

enum class HistoryButtonLook { Accent, Plain, Membership };

/// The buttons of the small history dialogs.
NarvBoxFlatButton* historyDialogButton(QWidget* parent, const QString& text, HistoryButtonLook look, QSize size);
NarvBoxFlatButton* historyCloseButton(QWidget* parent);

/// Asks the service once to make a version the current one, and goes after the answer.
class KHistoryVersionRestoreTask : public QObject
{
    Q_OBJECT

public:
    KHistoryVersionRestoreTask(const QString& fileName, const QString& fileId, const QString& groupId,
                               const QString& historyId);
    void start();

signals:
    void finished(bool ok);

private:
    void onHistoryVersionRecoverFinished(bool ok, const QString& callId, const DrelIpcResult& result);

    const QString m_fileName;
    const QString m_fileId;
    const QString m_groupId;
    const QString m_historyId;
};

/// A bar that fills from the left.
class KProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit KProgressBar(QWidget* parent);
    void setValue(int value);
    int value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = 0;
    QColor m_trackColor{54, 66, 90, 26};
    QColor m_barColor{"#417FF9"};
};

/// Lets another module of the suite restore a file to one of its versions: it asks, restores with a progress page,
/// and ends with a note or a failure page.
class KRecoverHistoryVersionDlg : public KSharedWindowsDlgBase
{
    Q_OBJECT

public:
    enum Page { Confirmation = 0, Failure = 1, Progress = 2 };

    KRecoverHistoryVersionDlg(int callFrom, QWidget* parent, const QVariantMap& arguments);

    void initByArguments(const QMap<QString, QString>& arguments) override;
    int currentPage() const;
    /// The sentence of a page.
    QString pageText(Page page) const;

public slots:
    void onBtnCloseClicked() { close(); }
    void onBtnCancelClicked() { close(); }
    void onBtnRestoreClicked();
    void onHistoryVersionRestoreFinish(bool ok);

protected:
    void initUi() override;

private:
    /// The version to restore, by who saved it and when, as far as the caller told.
    QString versionPhrase() const;
    QWidget* makePage(Page page);
    /// Every page's sentence names the version of the latest request.
    void refreshTexts();

    QString m_userName;
    QString m_fileName;
    QString m_fileId;
    QString m_groupId;
    QString m_historyId;
    QString m_modifyTime;
    QStackedLayout* m_pages = nullptr;
    QMap<Page, QLabel*> m_texts;
    KProgressBar* m_progressBar = nullptr;
};
