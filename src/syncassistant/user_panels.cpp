// The account panels that the compact window shows while the pointer rests on the page's account button.

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/userpanel/enterprise_user_tray_menu.h"
#include "features/userpanel/personal_tray_menu.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/cloud/codec.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "syncassistant/sync_assistant_widget.h"

#include <QCursor>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

// Panels are hidden from the timer's timeout and not on the leave event itself, so this is also
// about how long one outlasts the pointer.
constexpr int kMouseCheckMs = 100;
/// Where a panel's top-left corner lies in the window, before scaling: just under the account button.
constexpr QPoint kPanelCorner(25, 90);

// The panels are windows of their own, so geometry() is in screen coordinates like the cursor's
// position. For a child widget it would be relative to the parent and the test would fail.
bool shownUnderCursor(const QWidget* panel)
{
    return panel && panel->isVisible() && panel->geometry().contains(QCursor::pos());
}

} // namespace

NarvBoxUserInfoMenu* KSyncAssistantWidget::userInfoMenu() const
{
    return m_userInfoMenu;
}

KNarvBoxEnterpriseUserTrayMenu* KSyncAssistantWidget::enterprisePanel() const
{
    return m_enterprisePanel;
}

KNarvboxPersonalTrayMenu* KSyncAssistantWidget::personalPanel() const
{
    return m_personalPanel;
}

// Worked out afresh at each call, so the mode can differ between showing and hiding. Both newer
// panels need the first switch, and a company account takes the enterprise panel whatever the
// second one says.
KSyncAssistantWidget::PanelMode KSyncAssistantWidget::panelMode() const
{
    const bool newPanels = qzr::kcmc::support("NarvBoxNewFloatInfoMenu");
    if (newPanels && KDrelUtil::instance()->isCompanyAccount())
        return PanelMode::Enterprise;
    if (newPanels && qzr::product::getFuncSwitchState("isSupportNewTrayPanel", false))
        return PanelMode::Personal;
    return PanelMode::Classic;
}

void KSyncAssistantWidget::createUserInfoMenu()
{
    if (m_userInfoMenu)
        return;
    m_userInfoMenu = new NarvBoxUserInfoMenu(this);
    m_userInfoMenu->setShadowWidth(0);
    m_userInfoMenu->init();
    // Replaces the popup type that a QMenu starts with, which would grab the mouse and close at a
    // press elsewhere.
    m_userInfoMenu->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Makes Qt send the HoverEnter and HoverLeave events that eventFilter works from.
    m_userInfoMenu->setAttribute(Qt::WA_Hover);
    m_userInfoMenu->installEventFilter(this);
    KCloudFileProxy::instance()->getSpaceInfoConfig({this, &KSyncAssistantWidget::_onGetSpaceInfoConfig});
}

void KSyncAssistantWidget::createEnterprisePanel()
{
    if (m_enterprisePanel)
        return;
    m_enterprisePanel = new KNarvBoxEnterpriseUserTrayMenu(this);
    m_enterprisePanel->installEventFilter(this);
    KCloudFileProxy::instance()->getSpaceInfoConfig({this, &KSyncAssistantWidget::_onGetSpaceInfoConfig});
}

void KSyncAssistantWidget::createPersonalPanel()
{
    if (m_personalPanel)
        return;
    m_personalPanel = new KNarvboxPersonalTrayMenu(this);
    m_personalPanel->installEventFilter(this);
}

void KSyncAssistantWidget::showUserPanel(bool visible)
{
    // Made in every mode, as it is the menu that _onGetSpaceInfoConfig writes to and that the last
    // line passes on.
    createUserInfoMenu();
    const PanelMode mode = panelMode();
    if (visible) {
        switch (mode) {
        case PanelMode::Enterprise:
            createEnterprisePanel();
            return showPanel(m_enterprisePanel);
        case PanelMode::Personal:
            createPersonalPanel();
            return showPanel(m_personalPanel);
        case PanelMode::Classic:
            return showPanel(m_userInfoMenu);
        }
    }
    if (mode == PanelMode::Enterprise) {
        createEnterprisePanel();
        return startHideCheck(m_enterprisePanel);
    }
    // Personal mode comes here as well. With the classic menu hidden the check simply starts the
    // timer, whose timeout looks at all three panels and so covers the personal one.
    startHideCheck(m_userInfoMenu);
}

void KSyncAssistantWidget::showPanel(QMenu* panel)
{
    // Stopped even when the panel is already up: this is how a pointer that comes back calls off a
    // pending hide.
    if (m_mouseCheckTimer)
        m_mouseCheckTimer->stop();
    if (!panel || panel->isVisible())
        return;
    // Moved before it is shown, so it does not flash at its old place. With the window's client
    // area at (100, 100) and no scaling, the panel lands at (125, 190).
    panel->move(mapToGlobal(KLiteStyle::dpiScaledPoint(kPanelCorner.x(), kPanelCorner.y())));
    panel->show();
    if (panel == m_userInfoMenu)
        m_userInfoMenu->requestMirrowConfig(false);
}

// Hides nothing itself. While the pointer is on the panel no timer is needed, since the panel's
// own HoverLeave leads back to a check.
void KSyncAssistantWidget::startHideCheck(QMenu* panel)
{
    if (shownUnderCursor(panel))
        return;
    startMouseCheck();
}

void KSyncAssistantWidget::startMouseCheck()
{
    if (!m_mouseCheckTimer) {
        m_mouseCheckTimer = new QTimer(this);
        m_mouseCheckTimer->setInterval(kMouseCheckMs);
        connect(m_mouseCheckTimer, &QTimer::timeout, this, &KSyncAssistantWidget::onCheckMouseTimeout);
    }
    // The timer repeats until it is stopped, and starting it while it runs begins a new full
    // interval.
    m_mouseCheckTimer->start();
}

void KSyncAssistantWidget::onCheckMouseTimeout()
{
    const QList<QWidget*> panels{m_userInfoMenu, m_enterprisePanel, m_personalPanel};
    QPoint corner;
    bool cornerTaken = false;
    for (QWidget* panel : panels) {
        // Returns with the timer still running, so the pointer is looked at again at the next
        // tick.
        if (shownUnderCursor(panel))
            return;
        if (!cornerTaken && panel && panel->isVisible()) {
            corner = panel->geometry().topLeft();
            cornerTaken = true;
        }
    }
    // The strip between the account button and the panel below it keeps the panel while the pointer crosses it.
    const int strip = int(KLiteStyle::dpiScaled(40));
    // For a panel at (125, 190) without scaling this is the area from (125, 150), 100 wide and 40
    // high, which ends right at the panel's top edge.
    const QRect bridge(corner.x(), corner.y() - strip, int(KLiteStyle::dpiScaled(100)), strip);
    if (bridge.contains(QCursor::pos())) {
        m_mouseCheckTimer->start();
        return;
    }
    m_mouseCheckTimer->stop();
    for (QWidget* panel : panels) {
        if (panel && panel->isVisible())
            panel->hide();
    }
}

bool KSyncAssistantWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A press on a panel keeps it, but brings back none that the press has closed, as a row of it that opens a window
    // does before the press reaches the panel.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const bool enters =
        type == QEvent::HoverEnter || (type == QEvent::MouseButtonPress && widget && widget->isVisible());
    const bool leaves = type == QEvent::HoverLeave;
    if (enters || leaves) {
        // In Personal mode a hover or press on whichever watched widget acts on the personal
        // panel; the other two panels react only to their own events. A leave merely starts the
        // timed check, which gives the pointer time to cross the strip.
        const bool personal = m_personalPanel && panelMode() == PanelMode::Personal;
        if (personal) {
            if (enters)
                showPanel(m_personalPanel);
            else if (!shownUnderCursor(m_personalPanel))
                startMouseCheck();
        } else if (m_userInfoMenu && watched == m_userInfoMenu) {
            if (enters)
                showPanel(m_userInfoMenu);
            else
                startHideCheck(m_userInfoMenu);
        }
        if (m_enterprisePanel && watched == m_enterprisePanel) {
            if (enters)
                showPanel(m_enterprisePanel);
            else
                startHideCheck(m_enterprisePanel);
        }
    }
    // The event is passed on in each case, so the panels still handle their own hovers and
    // presses.
    return QObject::eventFilter(watched, event);
}

void KSyncAssistantWidget::_onGetSpaceInfoConfig(bool, const QString&, const DrelIpcResult& result)
{
    if (!m_userInfoMenu)
        return;
    const QJsonObject response =
        QJsonDocument::fromJson(cloud::toQt(result.resultMap).value("response").toUtf8()).object();
    // An empty or missing array gives an undefined value here, then an empty object, so a failed
    // or malformed reply ends in the defaults below without a check of its own.
    const QJsonObject first = response.value("data").toObject().value("data").toArray().at(0).toObject();
    QStringList thresholds;
    for (const char* key : {"threshold_a", "threshold_b", "threshold_c"})
        thresholds << first.value(key).toString();
    // Any one missing takes the three defaults, never a mix.
    if (thresholds.contains(QString()))
        thresholds = QStringList{"300MB", "50MB", "1024KB"};
    // An empty text counts as missing too, because it compares equal to QString(). A reply with
    // only "500MB" and "80MB" for the first two therefore sets 300MB, 50MB and 1024KB.
    m_userInfoMenu->setSpaceThresholds(thresholds);
}

} // namespace narvbox
