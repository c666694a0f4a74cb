#pragma once

#include "features/userpanel/personal_cloud_space_widget.h"
#include "features/userpanel/personal_user_card.h"
#include "platform/ui/widgets/shadow_border.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <functional>

/// The white box of the personal panel that holds its rows.
class KPersonalMenuItemWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void initUi();
    QVBoxLayout* rowLayout() const { return m_rowLayout; }
    QSize sizeHint() const override;

private:
    QPointer<QVBoxLayout> m_rowLayout;
};

/// Puts the box of rows into the panel, made once.
class KPersonalMenuItemWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    using QWidgetAction::QWidgetAction;

    /// The box, made for \a parent unless it exists: the panel takes it to fill it with rows before the menu asks.
    KPersonalMenuItemWidget* container(QWidget* parent);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<KPersonalMenuItemWidget> m_widget;
};

/// A row of text of the personal panel, shaded under the pointer and while pressed, and clicked on release.
class KPersonalTrayMenuItemWidget : public QWidget
{
    Q_OBJECT

public:
    KPersonalTrayMenuItemWidget(QWidget* parent, const QString& text);

    void initUi();
    QString text() const { return m_text; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_pressed = false;
    QString m_text;
};

/// The account panel of a personal account: the user card, the cloud space and the rows of the suite's pages and of
/// the account. Any row's click hides it, after the row has acted. Its host places it at a corner with windowFlags()
/// as they are, and hides it when the pointer has left it.
class KNarvboxPersonalTrayMenu : public QMenu
{
    Q_OBJECT

public:
    explicit KNarvboxPersonalTrayMenu(QWidget* parent = nullptr);

    KPersonalUserInfoAction* userCardAction() const { return m_userInfoAction; }
    KUserCloudSpaceInfoAction* cloudSpaceAction() const { return m_cloudSpaceAction; }
    /// The rows, top to bottom.
    QList<KPersonalTrayMenuItemWidget*> rows() const;
    KPersonalTrayMenuItemWidget* row(const QString& text) const;

    void addSpacing(int height);
    void addMenuItem(const QString& text, std::function<void()> handler);

signals:
    void sig_hideMenu();

public slots:
    void onOpacity();
    void onOpenCloudServicesPage();
    void onFeedback();
    void onSwitchAccount();
    void onLogout();
    void onOpenContact();
    void onHideMenu();

private:
    void initActions();
    void initMenuItems();

    QPointer<KPersonalUserInfoAction> m_userInfoAction;
    QPointer<KUserCloudSpaceInfoAction> m_cloudSpaceAction;
    QPointer<KLiteShadowBorder> m_shadowBorder;
    QPointer<KPersonalMenuItemWidgetAction> m_menuItemAction;
};

namespace userpanel {

/// Posts a usage event of the personal panel, whose "source" is empty.
void postPanelEvent(const QString& name, QHash<QString, QString> fields = {});
void postCloudSyncboxClick(const QString& buttonName, const QString& entrance);

} // namespace userpanel
