#pragma once

#include "uikit/dialogs/common_dialog.h"

class KMessageChannelWidget;
class KNewMineWidget;

namespace narvbox {

/// The compact window's messages, in a window of their own, with the count of the unread ones.
class KSyncAssistantMsgWidget : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    explicit KSyncAssistantMsgWidget(QWidget* parent = nullptr);

    KMessageChannelWidget* channel() const { return m_content; }

signals:
    void sigMsgUnreadCountChanged(quint64 unread, quint64 total);

public slots:
    /// The main window changes its mode, which this window belongs to.
    void slot_switchSceneModel() { close(); }

protected:
    void initContentWidget() override;
    void showEvent(QShowEvent* event) override;

private:
    KMessageChannelWidget* m_content = nullptr;
};

/// The compact window's tool box: the home page in a window of its own.
class KSyncAssistantToolWidget : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    explicit KSyncAssistantToolWidget(QWidget* parent = nullptr);

signals:
    void sigShowFolderShareTab();

public slots:
    void slot_switchSceneModel() { close(); }

protected:
    void initContentWidget() override;

private:
    KNewMineWidget* m_content = nullptr;
};

} // namespace narvbox
