#include "features/radar/file_radar_dlg.h"

#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/shell_pages.h"
#include "core/main_window_base.h"
#include "features/radar/file_radar_page.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"

namespace {

constexpr QSize kWindowSize(960, 640);
constexpr QSize kFolderChangeSize(470, 290);

NarvBoxCommonDialog::AppTypeInfo radarWindow()
{
    // Usage events name the window after the source in sight, read at each event: every source but the first chat
    // program's counts under the other chat program's name.
    const auto currentPageName = [] {
        return QString(NarvBoxRadarRouter::instance()->selectedGenre() == narvbox::NarvBoxHelper::TencentRadar
                           ? "qq_backup"
                           : "wechat_backup");
    };
    return {narvbox::NarvBoxHelper::fileRadarTitle(), "File Radar", {}, currentPageName};
}

} // namespace

KFileRadarDlg::KFileRadarDlg(QWidget* parent)
    // The speech bubble leads to the suite's feedback site; where none is configured it is not offered.
    : NarvBoxCommonDialog(parent, true, narvbox::NarvBoxHelper::hasFeedbackSite())
    , m_radarPage(new FileRadar20(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(narvbox::NarvBoxHelper::fileRadarTitle());
    setAppType(FileRadar, radarWindow());
    connect(m_radarPage, &FileRadar20::sigClose, this, &KFileRadarDlg::closeDialog);
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::sigSwitchSceneModel, this, &KFileRadarDlg::closeDialog);
    resize(KLiteStyle::dpiScaledSize(kWindowSize));
}

void KFileRadarDlg::showDlg(const Request& request)
{
    NarvBoxRadarRouter::instance()->setSelectedGenre(request.radarId, false);
    m_radarPage->setSource(request.source);
    m_radarPage->setShowSetting(request.showSetting);
    m_radarPage->setPage(request.page);
    m_radarPage->open(QString::number(request.radarId));
    m_radarPage->applyPage(request.page);
    setContentWidget(m_radarPage);

    const bool folderChange = request.page.compare("modifydir", Qt::CaseInsensitive) == 0;
    setRestoreMaxButtonVisible(!folderChange);
    setFeedbackButtonVisible(!folderChange && narvbox::NarvBoxHelper::hasFeedbackSite());
    if (folderChange) {
        setFixedSize(KLiteStyle::dpiScaledSize(kFolderChangeSize));
    } else if (minimumSize() == maximumSize()) {
        // The window that served a folder change serves the whole radar now.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(KLiteStyle::dpiScaledSize(kWindowSize));
    }
    showDialog(true, true);
}

FileRadar20* KFileRadarDlg::radarPage() const
{
    return m_radarPage;
}

void KFileRadarDlg::onFeedbackBtnClicked()
{
    narvbox::NarvBoxHelper::openFeedbackPage("application", "1000117", tr("File Radar"), {}, true, true);
}

void KFileRadarDlg::closeDialog()
{
    reportAppClick("close");
    close();
}
