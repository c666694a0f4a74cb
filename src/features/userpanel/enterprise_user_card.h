#pragma once

#include "features/userpanel/enterprise_info_config.h"
#include "platform/ui/widgets/clickable_label.h"
#include "schema/results_types.h"
#include "uikit/widgets/flat_button.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

class QNetworkAccessManager;

/// The person's picture in a white ring, with the company's badge over its lower right.
class KEnterpriseCircleIconWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KEnterpriseCircleIconWidget(QWidget* parent = nullptr);

    void setBadge(const QIcon& badge) { m_badge = badge; }
    /// In pixels of the screen; an empty size draws no picture.
    void setIconSize(const QSize& size) { m_iconSize = size; }
    void setAvatar(const QPixmap& avatar);
    const QPixmap& avatar() const { return m_avatar; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_badge;
    QSize m_iconSize;
    QPixmap m_avatar;
    bool m_pressed = false;
};

/// The head of the enterprise panel: the person and the company, and the company's package with its expiry or
/// promotion and a button that buys, renews or shows what the package holds. Its clicks lead to the company's pages,
/// and every action that reaches reportInfo becomes one usage event.
class KEnterpriseUserInfoLoginedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KEnterpriseUserInfoLoginedWidget(QWidget* parent = nullptr);

    KEnterpriseCircleIconWidget* circleIcon() const { return m_circleIcon; }
    KLiteClickableLabel* nameLabel() const { return m_nameLabel; }
    QLabel* companyLabel() const { return m_companyLabel; }
    KLiteClickableLabel* packageTitleLabel() const { return m_packageTitleLabel; }
    KLiteClickableLabel* infoIconLabel() const { return m_infoIconLabel; }
    QLabel* descriptionLabel() const { return m_descriptionLabel; }
    KLiteClickableLabel* upgradeLabel() const { return m_upgradeLabel; }
    NarvBoxFlatButton* upgradeButton() const { return m_upgradeButton; }
    QString packageTitle() const { return m_packageTitle; }
    /// The colour of the package's text where the plain label shows it.
    QColor packageTextColor() const;
    const QIcon& background() const { return m_background; }

    /// Shows \a text whole when it fits \a width (96-dpi pixels), else shortened on the right with the whole text as
    /// its tool tip.
    static void setElidedText(QLabel* label, const QString& text, int width);

signals:
    void hideMenu();

public slots:
    void reportInfo(const QString& action = {});
    void handlePolicyButtonUrl(const QString& url, const QString& companyId);
    void onRequestEnterpriseEqulityDlg(bool ok, const QString& callId, const DrelIpcResult& result);
    void onRequestEnterprisePayDlg(bool ok, const QString& callId, const DrelIpcResult& result);
    void onUpgradeButtonClicked();
    void onUpgradeLabelClicked();
    void onNameLabelClicked();
    void onHeadIconClicked();
    void onOpenPackageBenefitsDetails();

    void updatePackageInfo();
    void setPackageName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createHeadWidget();
    QWidget* createPackageWidget();
    void updateUserName();
    void updateHeadIcon();
    /// The promotion's own picture when it has been fetched; fetches it otherwise and shows the package again then.
    QIcon promotionPicture(const KNarvBoxEnterpriseHeadInfo& head);
    /// Opens \a url in the company's benefits window of this process, which the pay page shares.
    void showFallbackPage(const QString& url, QSize size);

    QPointer<KEnterpriseCircleIconWidget> m_circleIcon;
    QPointer<KLiteClickableLabel> m_upgradeLabel;
    QPointer<QLabel> m_descriptionLabel;
    QPointer<KLiteClickableLabel> m_nameLabel;
    QPointer<QLabel> m_companyLabel;
    QPointer<KLiteClickableLabel> m_packageTitleLabel;
    QPointer<KLiteClickableLabel> m_infoIconLabel;
    QPointer<NarvBoxFlatButton> m_upgradeButton;
    QPointer<QWidget> m_headPart;
    QPointer<QWidget> m_packagePart;
    QPointer<QWidget> m_titleRow;
    QString m_packageTitle;
    QString m_packageUrl;
    QString m_payUrl;
    QIcon m_background;
    bool m_internationalUi;
    QNetworkAccessManager* m_network = nullptr;
};

/// Puts the enterprise user card into a panel, made once, and joins it to the panel's reports and hiding.
class KEnterpriseUserInfoWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    using QWidgetAction::QWidgetAction;

    KEnterpriseUserInfoLoginedWidget* card() const { return m_card; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<QWidget> m_container;
    QPointer<KEnterpriseUserInfoLoginedWidget> m_card;
};
