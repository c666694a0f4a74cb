#pragma once

#include "platform/web/common_web_widget.h"

#include <QPointer>
#include <QVariantMap>

class SyncFolderDetailJsApi;

/// The frameless window of one sync folder's details. There is one at a time: asking again while it is open aims it
/// at the new folder. It goes when it is closed, at sign-out, with the main window, and when the folder stops syncing.
class SyncFolderDetailPage : public zoreroz::KxCommonWebDragableWidget
{
    Q_OBJECT

public:
    /// The height of the page's strip that drags the window.
    static constexpr int kDragStripHeight = 68;

    explicit SyncFolderDetailPage(QWidget* parent = nullptr);

    /// Makes the window that \a window holds if it holds none, centred, then aims it at the folder that \a params
    /// name and brings it to the front. The core's one way to show it.
    static void showFor(QPointer<SyncFolderDetailPage>& window, const QVariantMap& params);

    /// "fileName", "fileId" and "groupId" name the folder. Before the page is ready they wait for it.
    void setDetailParams(const QVariantMap& params);
    QVariantMap detailParams() const { return m_detailParams; }
    void moveToScreenCenter();

    QSize sizeHint() const override;

public slots:
    void onWebPageInitialized();
    void slot_loginStatusChanged(bool loggedIn);
    void slot_closeWindow();

protected:
    zoreroz::KxCommonJsApi* createJsApi() override;
    void initWebView() override;

private:
    SyncFolderDetailJsApi* m_jsApi = nullptr;
    bool m_pageInitialized = false;
    QVariantMap m_detailParams;
};
