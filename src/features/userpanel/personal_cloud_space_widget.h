#pragma once

#include "core/request.h"
#include "platform/runtime/download_mgr.h"
#include "platform/ui/widgets/clickable_label.h"

#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

/// The bar of the personal space card: it fills with the used share of the space and takes its colour from how much
/// is left, measured against two thresholds that the personal-activity site may set.
class KPersonalSpaceBar : public QWidget
{
    Q_OBJECT

public:
    explicit KPersonalSpaceBar(QWidget* parent = nullptr);

    /// Takes the figures of the service. A total below 1024 bytes is no figure, and leaves the bar empty.
    void setFigures(qint64 used, qint64 total);
    /// Offers the purchase of more space when the space is short. Nothing before the figures are known.
    void offerUpgrade();
    /// Asks the personal-activity site for the thresholds, when it is configured.
    void requestThresholds();

    double usedRatio() const { return m_usedRatio; }
    qint64 freeSpace() const { return m_free; }
    qint64 thresholdA() const { return m_thresholdA; }
    qint64 thresholdC() const { return m_thresholdC; }
    /// "300MB" in bytes; 0 for any text but digits followed by "MB" or "KB".
    static qint64 parseThresholdSize(const QString& text);
    /// The colour that fills the bar now.
    QString fillRole() const;

    QSize sizeHint() const override;

public slots:
    void onGetCloudSpaceThresholdSuccess(const TASKID& id, const QString& url);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_usedRatio = 0;
    qint64 m_free = 0;
    qint64 m_thresholdA = 314572800;
    qint64 m_thresholdC = 1024;
    bool m_figuresKnown = false;
};

/// The personal panel's card of the cloud space: the used and total space, a link that manages it, and the bar.
/// A click on it opens the space's management and, when the space is short, offers more.
class KUserCloudSpaceInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KUserCloudSpaceInfoWidget(QWidget* parent = nullptr);

    KPersonalSpaceBar* spaceBar() const { return m_spaceBar; }
    KLiteClickableLabel* usageLabel() const { return m_usageLabel; }
    KLiteClickableLabel* manageLabel() const { return m_manageLabel; }

    void requestStorage();

signals:
    void sig_hideMenu();

public slots:
    void onManageBtnClicked();
    void onGetCloudStorageFinished(bool ok, const QString& callId, const KRpcResponse& reply);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    void setUsageText(qint64 used, qint64 total);
    void openManageSpacePage();

    QPointer<KPersonalSpaceBar> m_spaceBar;
    QPointer<KLiteClickableLabel> m_usageLabel;
    QPointer<KLiteClickableLabel> m_manageLabel;
};

/// Puts the personal space card into the personal panel, made once.
class KUserCloudSpaceInfoAction : public QWidgetAction
{
    Q_OBJECT

public:
    using QWidgetAction::QWidgetAction;

    KUserCloudSpaceInfoWidget* card() const { return m_card; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<QWidget> m_container;
    QPointer<KUserCloudSpaceInfoWidget> m_card;
};
