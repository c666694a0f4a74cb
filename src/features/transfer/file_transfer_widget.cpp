#include "features/transfer/file_transfer_widget.h"

#include "cloudclient/file_transfer_router.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/usage_event.h"
#include "features/transfer/transfer_js_api.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"
#include "uikit/draw/draw_helper.h"

using namespace std::chrono_literals;

FileTransferWidget::FileTransferWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("FileTransferWidget");
    // The page's own colour, so that nothing else shows while it loads.
    QPalette colours = palette();
    colours.setColor(QPalette::Window,
                     PyraLiteUi::KDrawHelper::getColorFromTheme("FileTransferWidget", "background", Qt::white));
    setPalette(colours);
    setAutoFillBackground(true);
}

QString FileTransferWidget::pagePath()
{
    static const QString path = narvbox::NarvBoxHelper::localWebPageUrl("mui/default/html/filetransfer/index.html");
    return path;
}

void FileTransferWidget::initUi()
{
    PagePolicy policy;
    policy.timeout = 30s;
    policy.crashReloads = kCrashReloads;
    m_host = new PageHost(this, "FileTransferWidget", policy);
    m_jsApi = new KFileTransferWebviewJsApi(m_host->container());
    m_jsApi->setWidget(this);
    connect(this, &FileTransferWidget::sigSelectTab, m_jsApi, &KFileTransferWebviewJsApi::onSelectTab);
    m_host->setClientApi(m_jsApi);

    connect(m_host, &PageHost::shown, this, [this] {
        if (m_jsApi)
            m_jsApi->onPageShown();
    });
    connect(m_host, &PageHost::failed, this, [] {
        narvbox::postUsageEvent("narvbox_mainbox_transmission_error",
                                {{"show", "false"}, {"usertype", NarvBoxCloudSvr::userType()}});
    });
}

void FileTransferWidget::showPage()
{
    if (!m_host)
        initUi();
    if (isHidden())
        show();
    if (!std::exchange(m_pageRequested, true))
        m_host->load(pagePath());
    m_jsApi->startStorageTimer();
    m_jsApi->sendTransferUiCommand(true);
    (void)commandLineRequest("/fileTransfer=clearErrorAndFinishStatus").send();
    narvbox::postUsageEvent(
        "narvbox_mainbox_transmission_show",
        {{"from", NarvBoxFileTransferRouter::instance()->sourceFrom()}, {"usertype", NarvBoxCloudSvr::userType()}});
}

KFileTransferWebviewJsApi* FileTransferWidget::jsApi() const
{
    return m_jsApi;
}
