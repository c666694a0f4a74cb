#pragma once

#include <QHash>
#include <QVariantMap>
#include <QWidget>

class KEasyFlatIconButton;
class KLiteClickableLabel;
class NarvBoxGradientButton;
class QFrame;
class QNetworkAccessManager;
class QNetworkReply;
class QStackedLayout;

/// The membership row of the user menus. Its upgrade page shows a hint, which remote material or the company's
/// package fills, with an upgrade button; its other page praises the super membership. The classic look adds a strip
/// of privilege icons that open the guides to them.
class NarvPrivilegeIconActionWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { UpgradePage = 0, SuperMemberPage = 1 };

    explicit NarvPrivilegeIconActionWidget(QWidget* parent = nullptr);

    void setCsource(const QString& csource) { m_csource = csource; }
    void setRenewalPosition(const QString& position) { m_renewalPosition = position; }
    void setSource(const QString& source) { m_source = source; }
    /// Nothing sets it: the purchase of the classic look then names no pay configuration.
    QString memberUpgradeStatus() const { return m_memberUpgradeStatus; }

    /// Fills the upgrade page from remote material and shows it.
    void applyMirrowMaterial(const QVariantMap& material);
    /// Back to the super-membership page.
    void showSuperMemberPage();
    int currentPage() const;

    KLiteClickableLabel* hintLabel() const { return m_hintLabel; }
    KEasyFlatIconButton* upgradeButton() const { return m_upgradeButton; }
    KEasyFlatIconButton* arrowButton() const { return m_arrowButton; }
    QFrame* moreTextsPopup() const { return m_moreTexts; }
    /// The privilege icons that lead somewhere, in their order; none in the card-background look.
    QList<KLiteClickableLabel*> privilegeIcons() const { return m_privilegeIcons; }
    NarvBoxGradientButton* viewButton() const { return m_viewButton; }

public slots:
    void onUpgradeLinkClicked();
    void onUpgradeHintLabelClicked();
    void onGetCompanyVipInfoFinished(const QString& name, qulonglong expireTime, int level);

signals:
    void sigPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields);
    void hideMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onShowMoreMemberInfo();

private:
    void initUi();
    QWidget* createUpgradePage();
    QWidget* createSuperMemberPage();
    QWidget* createPrivilegeIconsWidget();
    void bindUpgradeHintLabel();
    void setHintText(const QString& text);
    void setUpgradePicture(const QString& url);
    void onUpgradeButtonPictureReply(QNetworkReply* reply, const QString& url);
    void postEvent(const QString& name, QHash<QString, QString> fields) const;

    KLiteClickableLabel* m_hintLabel = nullptr;
    KEasyFlatIconButton* m_upgradeButton = nullptr;
    QStackedLayout* m_pages = nullptr;
    KEasyFlatIconButton* m_arrowButton = nullptr;
    QFrame* m_moreTexts = nullptr;
    NarvBoxGradientButton* m_viewButton = nullptr;
    QString m_memberUpgradeStatus;
    QString m_csource = QStringLiteral("pc_cloudbox");
    QString m_renewalPosition = QStringLiteral("personalpanel_renewal");
    QString m_source;
    QList<KLiteClickableLabel*> m_privilegeIcons;
    QVariantMap m_material;
    QNetworkAccessManager* m_network = nullptr;
};
