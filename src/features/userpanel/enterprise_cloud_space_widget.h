#pragma once

#include "platform/ui/widgets/clickable_label.h"

#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

/// The bar of the enterprise space card: a track and its filled part, coloured by how full it is.
class KEnterpriseSpaceBar : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QSize sizeHint() const override;
    /// From 0 to 1: the part of the track that is filled.
    void setFillRatio(double ratio);
    double fillRatio() const { return m_fillRatio; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fillRatio = 0;
};

/// The card of the enterprise panel with the person's space in the company: the used and total space, a bar, and a
/// link that manages, enlarges or explains the space, as the role and the figures call for.
class KEnterpriseCloudSpaceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KEnterpriseCloudSpaceWidget(QWidget* parent = nullptr);

    KEnterpriseSpaceBar* spaceBar() const { return m_spaceBar; }
    KLiteClickableLabel* manageLabel() const { return m_manageLabel; }
    KLiteClickableLabel* titleLabel() const { return m_titleLabel; }
    double usageRatio() const { return m_usageRatio; }

    /// \a spaceMode 2 shows the used space alone, without a bar.
    void setSpaceInfo(qint64 used, qint64 total, int spaceMode);

signals:
    void reportInfo(const QString& name = {});
    void handlePolicyButtonUrl(const QString& url, const QString& companyId);
    void hideMenu();

public slots:
    /// Shows the person's share of the company's space as the suite last left it for \a userId. False when it left
    /// none, and for a super administrator (\a role 1), whose space is the company's.
    bool updateWidgetByStoredInfo(const QString& userId, int role);
    void onManageBtnClicked();
    void onSpaceLabelClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initUi();
    /// The account's figures, or first the stored share when \a storedFirst.
    void refreshFromAccount(bool storedFirst);
    void updateSpaceText(qint64 used, qint64 total, int spaceMode);
    void updateManageLabel();
    /// Whether onManageBtnClicked() has somewhere to take the person, as the space and the package stand now.
    bool manageLeadsSomewhere() const;

    QPointer<KEnterpriseSpaceBar> m_spaceBar;
    QPointer<KLiteClickableLabel> m_manageLabel;
    QPointer<KLiteClickableLabel> m_titleLabel;
    double m_usageRatio = 0;
};

/// Puts the enterprise space card into a panel, made once.
class KEnterpriseCloudSpaceWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    using QWidgetAction::QWidgetAction;

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<KEnterpriseCloudSpaceWidget> m_widget;
};

/// An empty row between the cards of a panel.
class KSpaceWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    /// A \a height of 0 is the usual 12 pixels, scaled; any other is taken as it is.
    KSpaceWidgetAction(QObject* parent, int height);

    int rowHeight() const { return m_height; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<QWidget> m_widget;
    int m_height;
};
