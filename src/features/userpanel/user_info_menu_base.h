#pragma once

#include "uikit/menus/narvbox_menu.h"

#include <QWidgetAction>

#include <QHash>
#include <QPointer>

class NarvBoxSpaceInfoActionWidget;
class NarvBoxUserInfoActionWidget;
class NarvPrivilegeIconActionWidget;
class UserPanelThemeWidget;
namespace KNarvBoxSpace {
class KActionWidget;
}

/// What the personal and the enterprise user menu share: their rows, which are widgets, the account's actions and
/// their usage events, and what they do when shown. Each menu builds its own order of rows in initActions.
class NarvBoxUserInfoMenuBase : public NarvBoxMenu
{
    Q_OBJECT

public:
    explicit NarvBoxUserInfoMenuBase(QWidget* parent = nullptr);

    void setSource(const QString& source) override;

    NarvBoxUserInfoActionWidget* userCard() const { return m_userCard; }
    NarvPrivilegeIconActionWidget* membershipRow() const { return m_membershipRow; }
    UserPanelThemeWidget* themeHeader() const { return m_themeHeader; }
    NarvBoxSpaceInfoActionWidget* storageRow() const { return m_storageRow; }
    QAction* shortcutAction() const;
    QAction* switchAccountAction() const { return m_switchAccountAction; }
    QAction* cloudServicesAction() const { return m_cloudServicesAction; }
    /// The row's action with that caption, as the menu shows it; null when there is none.
    QAction* rowAction(const QString& caption) const;

public slots:
    void postGeneralEvent(const QString& name, const QHash<QString, QString>& fields);
    void onAddShortcut();
    void onOpenCloudServicesPage();
    void onFeedback();
    void onSetting();
    void onLogOut();
    void onLoginDeviceManager();
    void onPublicAccount();
    virtual void onSwitchAccount();
    void onHideMenu();
    void onSpaceActionHeightChanged();
    virtual void onCloudStorageUpdate(quint64 used, quint64 total);
    virtual void onUserLoginStatusChange(bool loggedIn);
    void onUserVipInfoUpdate();
    // The membership's expiry, for renewal rows that these menus do not have.
    void onSigExpiredWithinSetDaysCount(quint32 memberId, quint32 days);
    void onSigExpiringWithinSetDaysCount(quint32 memberId, quint32 days);
    void onSigExpireWithoutCdnSetDays();
    void onSigExpireDaysCount(quint32 userType, quint32 days, bool expired);

signals:
    void entered();
    void hideMenu();

protected:
    struct Margins
    {
        int left, top, right, bottom;
    };

    /// Rows whose text starts at the left margin, without a column for icons.
    virtual bool rowsWithoutIconColumn() const = 0;
    virtual int spacerHeight() const = 0;

    void enterEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    /// Appends a row of text; the stored widget is returned through \a widget when given.
    QWidgetAction* addTextRow(const QString& text, const QString& icon, Margins margins,
                              void (NarvBoxUserInfoMenuBase::*slot)(), int textHeight = 16,
                              KNarvBoxSpace::KActionWidget** widget = nullptr);
    void addSpacerRow();
    void addSwitchAccountRow(Margins margins);
    void addCloudServicesRow(Margins margins, int textHeight);
    /// The user card and the membership row, over the theme header or one below the other; \a withMembership is
    /// asked of the classic look only.
    void addHeaderBlock(bool withMembership, bool fixedCardHeights);
    void addStorageRow();
    void addWidgetRow(QWidget* row);
    void addShortcutRow();
    template <typename Row>
    void connectRow(Row* row)
    {
        connect(row, &Row::sigPostGeneralEvent, this, &NarvBoxUserInfoMenuBase::postGeneralEvent);
        connect(row, &Row::hideMenu, this, &NarvBoxUserInfoMenuBase::hideMenu);
    }

private:
    void decideCloudServices();
    /// Builds the rows again for the account that is signed in now, when it is of the other kind.
    void rebuildRowsForAccount();

    QString m_csource = QStringLiteral("pc_cloudbox");
    QString m_renewalPosition = QStringLiteral("personalpanel_renewal");
    QString m_feedbackAppName;
    QString m_feedbackProductName;
    QString m_settingsTab = QStringLiteral("OfficeAssistantTab");
    NarvBoxUserInfoActionWidget* m_userCard = nullptr;
    NarvPrivilegeIconActionWidget* m_membershipRow = nullptr;
    UserPanelThemeWidget* m_themeHeader = nullptr;
    NarvBoxSpaceInfoActionWidget* m_storageRow = nullptr;
    QPointer<QWidgetAction> m_shortcutAction;
    KNarvBoxSpace::KActionWidget* m_cloudServicesRow = nullptr;
    QWidgetAction* m_cloudServicesAction = nullptr;
    bool m_cloudServicesDecided = false;
    /// Whether the rows were built for a company's account.
    bool m_builtForCompany = false;
    KNarvBoxSpace::KActionWidget* m_switchAccountRow = nullptr;
    QWidgetAction* m_switchAccountAction = nullptr;
};
