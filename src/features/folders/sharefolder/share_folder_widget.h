#pragma once

#include "platform/web/common_web_widget.h"

#include <QStringList>
#include <QTimer>

class ShareFolderJsApi;

/// The window of the person's shared folders: one page, which lists them and acts on them. It ignores input until the
/// page says it is ready, or for at most three seconds, and hands the page the options of the request that opened it.
/// It deletes itself when it closes; those who open it hold it through a guarded pointer.
class ShareFolderWidget : public zoreroz::KxCommonWebDragableWidget
{
    Q_OBJECT

public:
    /// How long the window waits for its page before it takes input anyway.
    static constexpr int kDelayEnableMs = 3000;

    explicit ShareFolderWidget(QWidget* parent = nullptr);

    /// Options such as a folder to show. Before the page is ready the last list waits for it; an empty one is ignored.
    void setDeepLinkOptionList(const QStringList& options);

    bool isPageInitialized() const { return m_pageInitialized; }
    ShareFolderJsApi* shareFolderJsApi() const { return m_jsApi; }

    /// Makes the window that \a window holds if it holds none, or brings it back to the front; then hands it
    /// \a options. With \a show false it closes the window instead.
    static void open(QPointer<ShareFolderWidget>& window, bool show, const QStringList& options);

public slots:
    void onWebPageInitialized();
    void onDelayEnableWindowTimer();
    void slot_switchSceneModel();

protected:
    zoreroz::KxCommonJsApi* createJsApi() override;
    void showEvent(QShowEvent* event) override;

private:
    ShareFolderJsApi* m_jsApi = nullptr;
    QStringList m_pendingDeepLinkOptions;
    bool m_pageInitialized = false;
    QTimer m_delayEnableTimer;
};
