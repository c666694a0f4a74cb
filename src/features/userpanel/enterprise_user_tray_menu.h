#pragma once

#include "features/userpanel/enterprise_cloud_space_widget.h"
#include "features/userpanel/enterprise_menu_items.h"
#include "features/userpanel/enterprise_user_card.h"
#include "platform/ui/widgets/separator_widget.h"
#include "platform/ui/widgets/shadow_border.h"

#include <QMenu>
#include <QPointer>

#include <functional>

/// The account panel of a company account: the user card, the company space and the rows of the company's pages and
/// of the account. It asks for the company's records each time it shows, and hides when the pointer leaves it. Its
/// host places it at a corner with windowFlags() as they are.
class KNarvBoxEnterpriseUserTrayMenu : public QMenu
{
    Q_OBJECT

public:
    explicit KNarvBoxEnterpriseUserTrayMenu(QWidget* parent = nullptr);

    KEnterpriseUserInfoWidgetAction* userCardAction() const { return m_userInfoAction; }
    KEnterpriseCloudSpaceWidgetAction* cloudSpaceAction() const { return m_cloudSpaceAction; }
    /// The rows with their texts, top to bottom, the member row included.
    QList<KEnterpriseUserTrayMenuItemWidget*> rows() const;
    /// The row with that text; null when the panel has none.
    KEnterpriseUserTrayMenuItemWidget* row(const QString& text) const;

signals:
    void entered();
    void reportInfo(const QString& action);
    void handlePolicyButtonUrl(const QString& url, const QString& companyId);

public slots:
    void onCloudSpaceWidgetUpdated();
    void onOpenEnterpriseCloudServices();
    void onOpenAddressBook();
    void onOpenBackstage();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initActions();
    void initMenuItems();
    void addSpacing(int height);
    KEnterpriseUserTrayMenuItemWidget* addMenuItem(const QString& text, std::function<void()> handler);
    void appendRow(QWidget* row);
    /// Shows the rows that only those who administer the company see, for the role of \a role.
    void showRowsForRole(int role);
    void onFeedback();

    QPointer<KLiteShadowBorder> m_shadowBorder;
    QPointer<KEnterpriseUserInfoWidgetAction> m_userInfoAction;
    QPointer<KEnterpriseCloudSpaceWidgetAction> m_cloudSpaceAction;
    QPointer<KEnterpriseMenuItemWidgetAction> m_menuItemAction;
    QPointer<KEnterpriseMemberWidget> m_memberRow;
    QPointer<KEnterpriseUserTrayMenuItemWidget> m_cloudServicesRow;
    QPointer<KEnterpriseUserTrayMenuItemWidget> m_backstageRow;
    QPointer<KLiteSperatorWidget> m_separator;
};
