/*
 * A frameless window that paints its own background and puts a head with the window buttons above
 * content supplied through initContentWidget. The constructor builds the head alone; the content
 * joins on the first showDialog, when a subclass is fully constructed. setAppType belongs before
 * that call, which reads the page name for its report and the geometry group for the size. Closing
 * hides the window, so the same object can be shown again. Geometry is saved when the window loses
 * activation and when it gets a close event.
 */
#include "uikit/dialogs/common_dialog.h"

#include "core/core_base.h"
#include "core/helpers/switches.h"
#include "core/helpers/windows.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/dialogs/common_dialog_head.h"
#include "uikit/dialogs/dialog_base.h"
#include "uikit/dialogs/page_flag_receiver.h"
#include "uikit/dialogs/window_geometry.h"
#include "uikit/draw/draw_helper.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kShadowWidth = 10;
constexpr int kHeadHeight = 40;
constexpr int kCornerRadius = 4;
constexpr QSize kMinimumSize(800, 480);

// One relay serves all the dialogs, and setting another replaces it. As a local static it is
// created on first use, so it can be set before a dialog exists.
std::function<void(int)>& showToFrontRelay()
{
    static std::function<void(int)> relay;
    return relay;
}

QString windowIconPath()
{
    const bool assistantDrive =
        narvbox::NarvBoxHelper::isSyncAssistantMode() && qzr::kcmc::support("NarvBoxCommonDialogIconUseAssistantDrive");
    return assistantDrive ? ":/icons/cloud_logo.ico" : ":/icons/narv_cloud_logo.ico";
}

} // namespace

NarvBoxCommonDialog::NarvBoxCommonDialog(QWidget* parent, bool shadowOption, bool feedbackVisible)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_headWidget(new NarvBoxCommonDlgHeadWidget(feedbackVisible, this))
    , m_mainLayout(new QVBoxLayout(this))
    , m_shadowBorder(new KLiteShadowBorder(this, shadowOption, kShadowWidth))
{
    setWindowIcon(QIcon(windowIconPath()));
    setMinimumSize(KLiteStyle::dpiScaledSize(kMinimumSize));
    m_shadowBorder->setRadius(0);

    m_headWidget->setFixedHeight(px(kHeadHeight));
    connect(m_headWidget, &NarvBoxCommonDlgHeadWidget::minBtnClicked, this, &NarvBoxCommonDialog::onMinBtnClicked);
    connect(m_headWidget, &NarvBoxCommonDlgHeadWidget::restoreMaxBtnClicked, this,
            &NarvBoxCommonDialog::onRestoreBtnClicked);
    connect(m_headWidget, &NarvBoxCommonDlgHeadWidget::closeBtnClicked, this, &NarvBoxCommonDialog::onCloseBtnClicked);
    connect(m_headWidget, &NarvBoxCommonDlgHeadWidget::feedbackBtnClicked, this,
            &NarvBoxCommonDialog::onFeedbackBtnClicked);
    // The relay is looked up at each signal, so one set after this dialog was built is still
    // reached.
    connect(this, &NarvBoxCommonDialog::sigDlgShowToFront, this, [](int appType) {
        if (const auto& relay = showToFrontRelay())
            relay(appType);
    });

    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(px(0, 0, 0, 0));
    m_mainLayout->addWidget(m_headWidget);
}

void NarvBoxCommonDialog::setShowToFrontRelay(std::function<void(int)> relay)
{
    showToFrontRelay() = std::move(relay);
}

void NarvBoxCommonDialog::setAppType(int appType, AppTypeInfo info)
{
    m_appType = appType;
    m_appTypeInfo = std::move(info);
    // The window is named as its head, for the desktop and a screen reader, unless it has a name of its own.
    if (windowTitle().isEmpty() || windowTitle() == m_headWidget->title())
        setWindowTitle(m_appTypeInfo.title);
    // Comes last because the test above compares with the head's old title. With both named "A", a
    // new title "B" renames both, while a window named "C" keeps its name.
    m_headWidget->setTitle(m_appTypeInfo.title);
}

void NarvBoxCommonDialog::setFeedbackButtonVisible(bool visible)
{
    m_headWidget->setFeedbackButtonVisible(visible);
}

void NarvBoxCommonDialog::setRestoreMaxButtonVisible(bool visible)
{
    m_headWidget->setRestoreMaxButtonVisible(visible);
}

// A function, when given, wins over the fixed name and is asked at each report, so a window whose
// page changes is reported under the current one.
QString NarvBoxCommonDialog::pageName() const
{
    return m_appTypeInfo.currentPageName ? m_appTypeInfo.currentPageName() : m_appTypeInfo.pageName;
}

void NarvBoxCommonDialog::showDialog(bool reportShow, bool centreOnScreen)
{
    reportAppShow(reportShow);
    // The cast gives null both for missing content and for content that is no receiver, and either
    // is passed over.
    if (auto* receiver = dynamic_cast<IKPageFlagReceiver*>(m_contentWidget.data()))
        receiver->setPageFlag(m_pageFlag);
    if (!m_bodyBuilt) {
        buildBody();
        m_bodyBuilt = true;
        update();
    }
    // Has to follow buildBody, which restores the size that the centring is worked out from. A
    // maximized window is left where it is.
    if (!isMaximized())
        placeWindow(centreOnScreen);
    // Tested before visibility, because Qt counts a minimized window as visible and the second
    // branch alone would leave it in the taskbar.
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    KNarvBoxDialogBase::bringToFront(this);
    // Activation emits the same signal from event(), so a listener may hear it twice for one show.
    emit sigDlgShowToFront(m_appType);
}

void NarvBoxCommonDialog::buildBody()
{
    initContentWidget();
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The content is what the window is for: a subclass may keep it hidden until now, and a layout shows no widget
    // that was hidden.
    if (m_contentWidget) {
        body->addWidget(m_contentWidget);
        m_contentWidget->show();
    }
    m_mainLayout->addLayout(body);

    // Runs once per window, so later calls of showDialog keep the size the user has given it
    // since.
    narvbox::restoreWindowSize(m_appTypeInfo.geometryGroup, this);
    m_headWidget->showWindowMaximized(isMaximized());
}

void NarvBoxCommonDialog::placeWindow(bool centreOnScreen)
{
    if (centreOnScreen) {
        narvbox::NarvBoxHelper::moveToScreenCenter(this);
        return;
    }
    // With no main window to centre on, the dialog stays where it is.
    const QWidget* mainWindow = narvbox::mainWindow();
    if (!mainWindow)
        return;
    const int w = std::max(width(), minimumWidth());
    const int h = std::max(height(), minimumHeight());
    const QRect main = mainWindow->geometry();
    // A main window at (100, 100) of 1200 by 800 puts a dialog of 800 by 480 at (300, 260).
    int x = std::max(0, main.x() + main.width() / 2 - w / 2);
    const int y = std::max(0, main.y() + main.height() / 2 - h / 2);
    const QRect area = getMonitorWorkArea(mainWindow);
    // Pulls the dialog back from the right edge. At x 1300 and 800 wide it would end at 2100, so a
    // work area ending at 1920 moves it to 1120.
    if (const int areaEnd = area.x() + area.width(); x + width() > areaEnd)
        x = areaEnd - width();
    move(x, y);
}

void NarvBoxCommonDialog::reportAppShow(bool)
{
    narvbox::postUsageEvent("narvbox_app_show", {{"appname", pageName()}});
}

void NarvBoxCommonDialog::reportAppClick(const QString& target)
{
    narvbox::postUsageEvent("narvbox_app_click", {{"appname", pageName()}, {"target", target}});
}

void NarvBoxCommonDialog::closeDialog()
{
    reportAppClick("close");
    // Hidden, not destroyed: the body built on the first show is used again by the next.
    hide();
}

void NarvBoxCommonDialog::onMinBtnClicked()
{
    reportAppClick("minimize");
    showMinimized();
}

void NarvBoxCommonDialog::onRestoreBtnClicked()
{
    if (isMaximized()) {
        reportAppClick("restore");
        showNormal();
    } else {
        reportAppClick("maximize");
        showMaximized();
    }
}

void NarvBoxCommonDialog::saveGeometry()
{
    narvbox::saveWindowGeometry(m_appTypeInfo.geometryGroup, this);
}

bool NarvBoxCommonDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        emit sigDlgShowToFront(m_appType);
        break;
    case QEvent::WindowDeactivate:
        // Saving here as well as on close keeps the geometry even if the window is never closed.
        saveGeometry();
        break;
    case QEvent::WindowStateChange:
        // Keeps the head's button right when the desktop changes the state, not just after a click
        // on the head.
        m_headWidget->showWindowMaximized(isMaximized());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void NarvBoxCommonDialog::keyPressEvent(QKeyEvent* event)
{
    // The focused button has first claim on a key; one it takes goes no further.
    if (zoreroz::pressFocusedButton(this, event))
        return;
    // Esc is the head's close button, as in every dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCloseBtnClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NarvBoxCommonDialog::paintEvent(QPaintEvent*)
{
    const int radius = px(kCornerRadius);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // metaObject() is virtual, so the colour is looked up under the subclass's name and a subclass
    // can have its own.
    painter.setBrush(PyraLiteUi::KDrawHelper::getColorFromTheme(metaObject()->className(), "background", Qt::white));
    painter.drawRoundedRect(rect(), radius, radius);
}

void NarvBoxCommonDialog::closeEvent(QCloseEvent* event)
{
    saveGeometry();
    // The window manager's close is the close button's: a subclass may hide the window rather than end it.
    if (event->spontaneous()) {
        // Without this Qt would carry on with the close after the handler returns. A close()
        // called from code is not spontaneous and takes the normal path below.
        event->ignore();
        closeDialog();
        return;
    }
    QWidget::closeEvent(event);
}
