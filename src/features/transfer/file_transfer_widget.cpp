#include "features/transfer/file_transfer_widget.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/usage_event.h"
#include "features/transfer/transfer_js_api.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "platform/web/page_host.h"
#include "routers/file_transfer_router.h"
#include "uikit/draw/draw_helper.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

/// The domain key of the site that takes reports.
const QString kFeedbackSite = QStringLiteral("get");

} // namespace

FileTransferWidget::FileTransferWidget(QWidget* parent)
    : NarvBoxTabPage(parent)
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
    policy.errorView = [this] { return createErrorView(); };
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

// The platform's view, with a way to tell us that the list of transfers would not load where there is a site for it.
QWidget* FileTransferWidget::createErrorView()
{
    auto* view = new QWidget;
    auto* error = new KxWebErrorView(view);
    connect(error, &KxWebErrorView::retryRequested, m_host, &PageHost::reload);
    view->setFocusProxy(error);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(error, 1);
    if (narvbox::NarvBoxHelper::domainUrl(kFeedbackSite).isEmpty())
        return view;

    auto* feedback = new QPushButton(tr("Feedback"), view);
    feedback->setObjectName("feedback");
    feedback->setFlat(true);
    feedback->setCursor(Qt::PointingHandCursor);
    QPalette link = feedback->palette();
    link.setColor(QPalette::ButtonText, zoreroz::paletteColor("accent"));
    feedback->setPalette(link);
    connect(feedback, &QPushButton::clicked, this, &FileTransferWidget::onFeedback);
    layout->addWidget(feedback, 0, Qt::AlignHCenter);
    layout->addSpacing(px(24));
    return view;
}

void FileTransferWidget::onFeedback()
{
    narvbox::NarvBoxHelper::openFeedbackPage(tr("transmission details loading error"), "1000060", tr("NARV Box"), {},
                                             true, true);
}

void FileTransferWidget::onTabClicked(bool)
{
    showPage();
}

void FileTransferWidget::onCurrentTabChanged(Tab current, Tab previous)
{
    emit sigSelectTab(current, previous);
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
