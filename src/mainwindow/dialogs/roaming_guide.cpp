/*
 * Builds the roaming guide: a card with tiles, an optional check box and one main button, shown in
 * a modal overlay. The card's close and main buttons report a usage event and then emit
 * closeBtnClicked, on which the dialog closes. The dialog decides at construction, from the
 * sign-in state and the roaming setting, whether the card offers the check box. It also closes on
 * a left press on the mask, when the main window closes or when the person signs out.
 */
#include "mainwindow/dialogs/roaming_guide.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/main_window_base.h"
#include "core/settings/recent_files.h"
#include "core/usage_event.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/bling_button.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QVBoxLayout>

using PyraLiteUi::KDrelUtil;
namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// A tile that leads to a site is offered only where that site is configured.
bool isSiteConfigured(const QString& key)
{
    return !narvbox::NarvBoxHelper::domainUrl(key).isEmpty();
}

} // namespace

NarvBoxRecentFileGuideWidget::NarvBoxRecentFileGuideWidget(QWidget* parent, bool withRoamingCheckBox)
    : NarvBoxGuideWidget(parent, true, withRoamingCheckBox)
{
    updateStyle();
    m_titleLabel->setText(tr("Use the most recent documentation to keep the document following you"));
    m_subtitleLabel->setText(tr("Access your recent documents on any device"));

    const QSize tile = px(122, 100);
    // The first value of an entry says whether its tile is offered: the last two are off whatever
    // sites are configured.
    addPlatformWidgets(0, {
                              {isSiteConfigured("drive"), CloudWeb, Draw::loadIcon("cloud_doc_web;cloud_doc_web_hover"),
                               tr("cloud doc web"), px(72, 72), tile},
                              {isSiteConfigured("home"), DesktopProgram, Draw::loadIcon("doc_pc;doc_pc_hover"),
                               tr("NARV PC"), px(80, 80), tile},
                              {false, MobileApp, Draw::loadIcon("qrcode"), tr("NARV mobile"), px(72, 72), tile},
                              {false, Applet, Draw::loadIcon("applet_code"), tr("NARV doc applet"), px(80, 80), tile},
                          });
    setLogo(Draw::loadIcon(narvbox::NarvBoxHelper::hiDpiImageName("recent_file_guide_logo")), px(352, 190));
    guideButton()->setObjectName("guide");
    guideButton()->setText(tr("I know"));
    guideButton()->setEnabled(true);
    guideButton()->show();
}

void NarvBoxRecentFileGuideWidget::onCloseBtnClick()
{
    narvbox::postUsageEvent("narvbox_mainbox_recent_carrypopup_closeclick");
    emit closeBtnClicked();
}

void NarvBoxRecentFileGuideWidget::onOKBtnClick()
{
    // Null when the card was made without the check box, as for a signed-in person who has roaming
    // on; the event then reports "null" rather than "unchecked".
    const QCheckBox* box = roamingCheckBox();
    const bool ticked = box && box->isChecked();
    narvbox::postUsageEvent("narvbox_mainbox_recent_carrypopup_knowclick",
                            {{"carrycheckbox", box ? (ticked ? "checked" : "unchecked") : "null"}});
    KDrelUtil* util = KDrelUtil::instance();
    // Signed in, a tick switches roaming on at once. Signed out, a tick is only passed on as a
    // signal, sent before the login starts, and login() runs with or without a tick.
    if (narvbox::isSignedIn()) {
        if (ticked)
            util->changeRoamingMode(true);
    } else {
        if (ticked)
            emit notifyNeedOpenRoaming();
        util->login();
    }
    emit closeBtnClicked();
}

void NarvBoxRecentFileGuideWidget::onPlatformWidgetClicked(int id)
{
    narvbox::postUsageEvent(id == CloudWeb ? "narvbox_mainbox_recent_carrypopup_webjumpclick"
                                           : "narvbox_mainbox_recent_carrypopup_clientjumpclick");
    // Any id but CloudWeb goes on as DesktopProgram, so MobileApp (3) would arrive as 2.
    NarvBoxGuideWidget::onPlatformWidgetClicked(id == CloudWeb ? CloudWeb : DesktopProgram);
}

NarvBoxRecentFileGuideDialog::NarvBoxRecentFileGuideDialog(QWidget* parent)
    : KNarvBoxOverlayDialog(parent, true)
{
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &NarvBoxRecentFileGuideDialog::onLoginStatusChanged);
    if (const NarvBoxMainWindowBase* mainWindow = followedMainWindow(parent))
        connect(mainWindow, &NarvBoxMainWindowBase::windowClose, this,
                &NarvBoxRecentFileGuideDialog::onMainWindowClose);

    const bool signedIn = narvbox::isSignedIn();
    // Left out only for a signed-in person whose roaming is on; someone signed out gets the check
    // box whatever setting is stored.
    const bool offerRoaming = !(signedIn && isRoamingOn());
    m_card = new NarvBoxRecentFileGuideWidget(this, offerRoaming);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(m_card->title());
    if (offerRoaming) {
        m_card->roamingCheckBox()->setText(tr("start roaming"));
        if (!signedIn)
            m_card->guideButton()->setText(tr("login use"));
    }
    m_card->setFixedSize(px(600, 523));
    connect(m_card, &NarvBoxRecentFileGuideWidget::closeBtnClicked, this,
            &NarvBoxRecentFileGuideDialog::onCloseBtnClicked);
    // One signal feeds the other, so whoever opens the dialog need not reach into the card.
    connect(m_card, &NarvBoxRecentFileGuideWidget::notifyNeedOpenRoaming, this,
            &NarvBoxRecentFileGuideDialog::notifyNeedOpenRoaming);

    setPanel(m_card);
    activateWindow();
}

bool NarvBoxRecentFileGuideDialog::isRoamingOn()
{
    const KDrelUtil* util = KDrelUtil::instance();
    // An empty strategy is taken as no answer from the service yet, so the stored value for this
    // user decides, and only "auto" counts as on.
    if (!util->roamingStrategy().isEmpty())
        return util->isAutoRoamingMode();
    return narvbox::settings::roamingMode.forUser(util->getUserId()).value() == "auto";
}

void NarvBoxRecentFileGuideDialog::onCloseBtnClicked()
{
    close();
}

void NarvBoxRecentFileGuideDialog::onMainWindowClose()
{
    close();
}

void NarvBoxRecentFileGuideDialog::onLoginStatusChanged()
{
    // A change that leaves the person signed in keeps the guide open.
    if (!narvbox::isSignedIn())
        close();
}

void NarvBoxRecentFileGuideDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isOnMask(event->pos()))
        close();
    else
        KNarvBoxOverlayDialog::mousePressEvent(event);
}

void NarvBoxRecentFileGuideDialog::showEvent(QShowEvent* event)
{
    // Reports each showing once: a further show event without a hide in between finds the flag
    // false. hideEvent() sets it again for the next showing.
    if (std::exchange(m_reportShow, false)) {
        narvbox::postUsageEvent("narvbox_mainbox_recent_carrypopup_show",
                                {{"enable", KDrelUtil::instance()->isAutoRoamingMode() ? "true" : "false"}});
    }
    KNarvBoxOverlayDialog::showEvent(event);
}

void NarvBoxRecentFileGuideDialog::hideEvent(QHideEvent* event)
{
    m_reportShow = true;
    KNarvBoxOverlayDialog::hideEvent(event);
}
