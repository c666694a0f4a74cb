#pragma once

#include "platform/ui/widgets/delay_init.h"
#include "platform/ui/widgets/skeleton_load_widget.h"

class NarvBoxFlatButton;
class QLabel;

namespace narvbox {

/// Stands where the compact window's page will be while it loads: the shapes of its rows, with a moving shimmer.
class KSyncAssistantLoadingWidget : public KLiteUiDelayInit<KLiteSkeletonLoadWidget>
{
    Q_OBJECT

public:
    explicit KSyncAssistantLoadingWidget(QWidget* parent = nullptr);

protected:
    void delayInit() override;
    void buildSkeletonPath() override;
    void paintEvent(QPaintEvent* event) override;
};

/// Says that the page did not load, and offers to try again; once trying again has not helped, to send feedback.
class KSyncAssistantErrorWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KSyncAssistantErrorWidget(QWidget* parent = nullptr);

    /// Trying again has not helped: only "feedback" is left. Before the page is built, nothing changes.
    void showRetryFailed();

signals:
    void sigReload();
    void sigClose();

public slots:
    void onFeedback();

protected:
    void delayInit() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    NarvBoxFlatButton* m_retryButton = nullptr;
    NarvBoxFlatButton* m_feedbackButton = nullptr;
};

} // namespace narvbox
