#pragma once

#include "features/userpanel/enterprise_info_config.h"
#include "platform/ui/widgets/clickable_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidgetAction>

/// The rounded box of the enterprise panel that holds its rows, one under the other.
class KEnterpriseMenuItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KEnterpriseMenuItemWidget(QWidget* parent = nullptr);

    QVBoxLayout* itemLayout() const { return m_layout; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QVBoxLayout> m_layout;
};

/// Puts the box of rows into the panel, made once.
class KEnterpriseMenuItemWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    using QWidgetAction::QWidgetAction;

    /// The box, made for \a parent unless it exists: the panel takes it to fill it with rows before the menu asks.
    KEnterpriseMenuItemWidget* container(QWidget* parent);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<KEnterpriseMenuItemWidget> m_widget;
};

/// A row of text in the box: tinted under the pointer and while pressed, and clicked on release.
class KEnterpriseUserTrayMenuItemWidget : public QWidget
{
    Q_OBJECT

public:
    KEnterpriseUserTrayMenuItemWidget(QWidget* parent, const QString& text);

    QString text() const { return m_text; }
    bool isPressed() const { return m_pressed; }
    bool isHovered() const { return m_hovered; }
    /// What the row is filled with now; invalid when the skin gives the row no colour and nothing tints it.
    QColor fillColor() const;

signals:
    void clicked();

protected:
    QHBoxLayout* rowLayout() const { return m_layout; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initUi();

    QPointer<QHBoxLayout> m_layout;
    bool m_pressed = false;
    bool m_hovered = false;
    QString m_text;
};

/// The Invite link of the member row: its clicks stay its own and are no click of the row.
class KInvitelabel : public KLiteClickableLabel
{
    Q_OBJECT

public:
    using KLiteClickableLabel::KLiteClickableLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// The row of the company's members: how many there are of how many the package allows, and a link that invites
/// more for those who may.
class KEnterpriseMemberWidget : public KEnterpriseUserTrayMenuItemWidget
{
    Q_OBJECT

public:
    KEnterpriseMemberWidget(QWidget* parent, const QString& text);

    QLabel* countLabel() const { return m_countLabel; }
    KInvitelabel* inviteLabel() const { return m_inviteLabel; }

signals:
    void hideMenu();

public slots:
    void onRequestedEnterprisePackageConfig(const KNarvBoxEnterprisePackageInfo& info);
    void onRequestedEnterpriseInvitePermisson();

private:
    void initUi();

    QPointer<QLabel> m_countLabel;
    QPointer<KInvitelabel> m_inviteLabel;
};
