/*
 * Fills the personal user menu with its rows and fits remote panel material and a free-space
 * colour to them. The base class calls initActions again when the kind of account changes, so the
 * rows are reached through accessors that may return null. Material is requested after a login or
 * a privilege change; onMirrowConfigReply stores the answer and, if the menu is visible, hands it
 * to the card, the membership row and the theme header, or puts their defaults back. Storage
 * numbers pass through here on the way to the base, so that the colour is set first.
 */
#include "features/userpanel/user_info_menu.h"

#include "core/helpers/shell_pages.h"
#include "core/helpers/shortcuts.h"
#include "features/userpanel/privilege_icon_action_widget.h"
#include "features/userpanel/space_info_action_widget.h"
#include "features/userpanel/user_info_action_widget.h"
#include "features/userpanel/user_info_menu_style.h"
#include "features/userpanel/user_panel_theme_widget.h"
#include "platform/cloud/account_sdk.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/privilege_resource.h"

#include <QRegularExpression>

NarvBoxUserInfoMenu::NarvBoxUserInfoMenu(QWidget* parent)
    : NarvBoxUserInfoMenuBase(parent)
{
    auto* style = new KNarvBoxUserInfoMenuStyle;
    // QWidget::setStyle does not take ownership, so the parent is what ends the style's life
    // together with the menu.
    style->setParent(this);
    setStyle(style);
    if (auto* sdk = kacctoutsdk::KAccountSdkProxy::instance())
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::privilegeInfoChanged, this,
                &NarvBoxUserInfoMenu::onPrivilegeChanged);
}

// Rows appear in the order they are added. This also runs on a menu just emptied by
// rebuildRowsForAccount, so it must build the full set and rely on no earlier row.
void NarvBoxUserInfoMenu::initActions()
{
    const bool vipContent = qzr::kcmc::support("NarvBoxUserInfoMenuShowVIPContent");
    addHeaderBlock(vipContent, true);
    addStorageRow();
    // storageRow() is set by the call above, so the two lines cannot change places.
    storageRow()->setFixedHeight(px(36));
    addSeparatorAction();
    if (vipContent) {
        if (!narvbox::NarvBoxHelper::desktopShortcutExists()
            && qzr::kcmc::support("NarvBoxContextMenuAddDesktopShortcut"))
            addShortcutRow();
        // At normal scale this row is 16 + 8 + 8 = 32 high. It exists only in this branch; in the
        // other one decideCloudServices finds no row and changes nothing.
        addCloudServicesRow({12, 8, 8, 8}, 16);
        if (narvbox::NarvBoxHelper::hasFeedbackSite()) {
            addSeparatorAction();
            addTextRow(tr("Feedback"), {}, {12, 8, 8, 8}, &NarvBoxUserInfoMenu::onFeedback);
        }
        addSeparatorAction();
        addSwitchAccountRow({12, 8, 8, 8});
        addSeparatorAction();
        addTextRow(tr("Logout"), {}, {12, 8, 8, 8}, &NarvBoxUserInfoMenu::onLogOut);
    } else {
        addSeparatorAction();
        addSpacerRow();
        if (zoreroz::isSupported(0x10000)) {
            addSwitchAccountRow({12, 6, 8, 6});
            addTextRow(tr("Logout"), {}, {12, 6, 8, 6}, &NarvBoxUserInfoMenu::onLogOut);
        } else {
            // A left margin of 0 makes addTextRow centre the caption; the rows with a margin of 12
            // are not centred.
            addTextRow(tr("Logout"), {}, {0, 4, 8, 4}, &NarvBoxUserInfoMenu::onLogOut);
        }
    }
    addSpacerRow();
}

void NarvBoxUserInfoMenu::requestMirrowConfig(bool refresh)
{
    KPrivilegeResource::getMirrowConfigAsync(
        "TBMB1001", "pc_sync_panel", this,
        [this](MirrowStatus status, const QList<QJsonObject>& material) { onMirrowConfigReply(status, material); },
        refresh, 0, {}, true);
}

// A failed request puts the defaults back on the rows but leaves m_material as it was. A
// successful one replaces it, with an empty map if the list is empty, and only the first entry
// counts.
void NarvBoxUserInfoMenu::onMirrowConfigReply(MirrowStatus status, const QList<QJsonObject>& material)
{
    if (status != MirrowStatus::Success) {
        resetMirrowMaterial();
        return;
    }
    m_material = material.isEmpty() ? QVariantMap() : material.first().toVariantMap();
    // A hidden menu only stores the material. Applying it would also report it as shown, through
    // collectMirrowShow.
    if (!isVisible())
        return;
    if (m_material.isEmpty())
        resetMirrowMaterial();
    else
        applyMirrowMaterial();
}

void NarvBoxUserInfoMenu::applyMirrowMaterial()
{
    if (m_material.isEmpty())
        return;
    if (userCard())
        userCard()->applyMirrowMaterial(m_material);
    if (membershipRow())
        membershipRow()->applyMirrowMaterial(m_material);
    // The theme header exists only with the card background, so the classic look skips the
    // picture.
    if (themeHeader())
        themeHeader()->loadPicture(m_material.value("picture").toString());
    KPrivilegeResource::collectMirrowShow(m_material.value("channel_code").toString(),
                                          {{"appname", "narv_sync_assistant"}, {"source", "panel"}}, 1, {});
}

void NarvBoxUserInfoMenu::resetMirrowMaterial()
{
    if (userCard())
        userCard()->resetMaterial();
    if (membershipRow())
        membershipRow()->showSuperMemberPage();
    if (themeHeader())
        themeHeader()->clearPicture();
}

void NarvBoxUserInfoMenu::setSpaceThresholds(const QStringList& sizes)
{
    // The three values change together or not at all, but a size that cannot be read still passes
    // and becomes 0.
    if (sizes.size() != 3)
        return;
    m_firstThreshold = qint64(parseSpaceSize(sizes[0]));
    m_secondThreshold = qint64(parseSpaceSize(sizes[1]));
    m_thirdThreshold = qint64(parseSpaceSize(sizes[2]));
}

quint64 NarvBoxUserInfoMenu::parseSpaceSize(const QString& size)
{
    // The whole text has to match, in capitals: "300MB" and "300 MB" both give 300 * 1048576 =
    // 314572800, while "1.5GB" and "300mb" give 0.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(R"((\d+)\s*(KB|MB|GB))"));
    const QRegularExpressionMatch match = pattern.match(size);
    if (!match.hasMatch())
        return 0;
    static const QHash<QString, quint64> kUnits = {{"KB", 1024}, {"MB", 1024 * 1024}, {"GB", 1024 * 1024 * 1024}};
    return match.captured(1).toULongLong() * kUnits.value(match.captured(2));
}

QString NarvBoxUserInfoMenu::spaceInfoColor(quint64 used, quint64 total) const
{
    // Signed on purpose: with more used than the total, the difference is negative and ends in the
    // last colour, where an unsigned one would wrap to a huge amount of free space. With
    // thresholds of 500, 300 and 100 MB, 700 MB used of 1000 MB leaves 300 MB and gives "#e59800".
    const qint64 free = qint64(total) - qint64(used);
    if (free > m_firstThreshold)
        return "#5087E5";
    if (free > m_thirdThreshold)
        return "#e59800";
    // Free space exactly at the third threshold is as short as below it.
    return "#ee544b";
}

void NarvBoxUserInfoMenu::onCloudStorageUpdate(quint64 used, quint64 total)
{
    if (!storageRow())
        return;
    // Set before the base passes the numbers on, so the row already has the matching colour when
    // its own update runs.
    storageRow()->setProperty("spaceInfoColor", spaceInfoColor(used, total));
    NarvBoxUserInfoMenuBase::onCloudStorageUpdate(used, total);
}

void NarvBoxUserInfoMenu::onUserLoginStatusChange(bool loggedIn)
{
    NarvBoxUserInfoMenuBase::onUserLoginStatusChange(loggedIn);
    if (loggedIn)
        requestMirrowConfig(false);
}

void NarvBoxUserInfoMenu::onPrivilegeChanged()
{
    requestMirrowConfig(false);
}

void NarvBoxUserInfoMenu::onSwitchAccount()
{
    NarvBoxUserInfoMenuBase::onSwitchAccount();
    emit hideMenu();
}
