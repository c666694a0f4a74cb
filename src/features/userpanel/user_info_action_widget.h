#pragma once

#include <QHash>
#include <QVariantMap>
#include <QWidget>

class KLiteClickableLabel;
class NarvBoxCircleIconWidget;
class NarvBoxMemberIconLabel;
class QHBoxLayout;

/// The first row of the user menus: the person's picture, name and id, with a badge for a company's user. The picture
/// and the name open the user centre; in the classic look the id is copied with a click.
class NarvBoxUserInfoActionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxUserInfoActionWidget(QWidget* parent = nullptr);

    void setSource(const QString& source) { m_source = source; }
    /// Takes the texts, colours and product icons of remote panel material.
    void applyMirrowMaterial(const QVariantMap& material);
    /// The strip of product icons for \a items, each opening its link.
    QWidget* createSkuContainer(const QVariantList& items, const QString& mkKey);
    /// The material's defaults: the name's colour and the id's text.
    void resetMaterial();

    KLiteClickableLabel* nameLabel() const { return m_nameLabel; }
    /// The card-background look's line under the name; null in the classic look.
    KLiteClickableLabel* idTextLabel() const { return m_idTextLabel; }
    /// The classic look's id; null in the card-background look.
    KLiteClickableLabel* idLabel() const { return m_idLabel; }
    NarvBoxMemberIconLabel* companyBadge() const { return m_companyBadge; }
    NarvBoxCircleIconWidget* avatar() const { return m_avatar; }
    QWidget* skuContainer() const { return m_skuContainer; }

public slots:
    void onUserVipInfoUpdate();
    void onCopyUserIdOk();
    void onUserNameClicked();
    void onUserIdClicked();
    void onHeadIconClicked();
    void onHeadIconHoverOff();
    void onIdLabelHide();

signals:
    void sigPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields);
    void hideMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* createClassicLayout();
    QWidget* createCardLayout();
    void createMemberBadge(QWidget* parent);
    void refreshUserInfo();
    void refreshCompanyText();
    void postCardEvent(const QString& name);

    KLiteClickableLabel* m_nameLabel = nullptr;
    KLiteClickableLabel* m_idTextLabel = nullptr;
    KLiteClickableLabel* m_idLabel = nullptr;
    NarvBoxMemberIconLabel* m_companyBadge = nullptr;
    QHBoxLayout* m_badgeRow = nullptr;
    QWidget* m_skuContainer = nullptr;
    NarvBoxCircleIconWidget* m_avatar = nullptr;
    QString m_source;
    QVariantMap m_material;
    /// Whose id and company the card shows.
    QString m_shownUser;
    QString m_shownCompany;
};
