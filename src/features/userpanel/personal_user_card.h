#pragma once

#include "features/userpanel/personal_material_link.h"
#include "platform/ui/widgets/clickable_label.h"

#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QWidget>
#include <QWidgetAction>

class KPersonalPromotionWidget;
enum class MirrowStatus;

/// The person's picture as a disc inside the frame picture of the remote material.
class KUserCircleIconWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QPixmap avatar;
    QPixmap frame;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};

/// The personal panel's remote material, with the pictures it names once they are in the cache.
struct KPersonalMaterial
{
    QString backgroundUrl;
    QPixmap background;
    QString adButtonClickUrl;
    QString adButtonHoverUrl;
    QString adButtonNormalUrl;
    QIcon adButtonIcon;
    KPersonalMaterialLink adButtonLink;
    QString adText;
    QString adTextColor;
    KPersonalMaterialLink adTextLink;
    QString expireText;
    QString expireColor;
    QString identityUrl;
    QPixmap identityPixmap;
    KPersonalMaterialLink identityLink;
    QString privilegeUrl;
    QPixmap privilegePixmap;
    KPersonalMaterialLink privilegeLink;
};

/// The head of the personal panel: the person's picture with its frame, name, member icon and id, over the remote
/// material's card, or over a card of the privileges while there is no material. It asks for the material when it
/// is made and again after each change of the login or of the privileges.
class KPersonalUserInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KPersonalUserInfoWidget(QWidget* parent = nullptr);
    ~KPersonalUserInfoWidget() override;

    KLiteClickableLabel* nameLabel() const { return m_nameLabel; }
    QLabel* idLabel() const { return m_idLabel; }
    QPushButton* memberIcon() const { return m_memberIcon; }
    KUserCircleIconWidget* avatarWidget() const { return m_avatarWidget; }
    KPersonalPromotionWidget* promotionCard() const;
    QPushButton* privilegeButton() const { return m_privilegeButton; }
    /// 0 the material's card, 1 the card of the privileges.
    int currentPage() const { return m_stack ? m_stack->currentIndex() : -1; }
    const KPersonalMaterial& material() const { return m_material; }
    const KPersonalMaterialLink& badgeLink() const { return m_badgeLink; }

    void onMirrowConfigReply(MirrowStatus status, const QList<QJsonObject>& material);
    /// Shows \a text whole when it fits \a width, else shortened on the right with the whole text as its tool tip.
    static void setElidedText(QLabel* label, const QString& text, int width);

public slots:
    void onMemberIconClicked();
    void onGetMirrowConfig();
    void onLoginStateChange();
    void onNameLabelClicked();
    void onHeadIconClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    QWidget* createHeadWidget();
    QWidget* createBottomWidget();
    QWidget* createDefaultCard();
    void initConnections();
    void requestMirrowConfig();
    void openPrivilegePage();
    void resetBadge();
    void parseMaterial(const QJsonObject& material);
    void parseUserInfoPanel(const QJsonObject& panel);
    void parseHeadCircle(const QJsonObject& panel);
    void parseBadge(const QJsonObject& panel);
    void parseAdButton(const QJsonObject& panel);
    void parseAdText(const QJsonObject& panel);
    void parseIdentityName(const QJsonObject& panel);
    void parseVipPrivilege(const QJsonObject& panel);
    void applyPromotionMaterial();
    void onPromotionPicturesLoaded(const QMap<QString, QString>& files);
    void updateUserName();
    void updateHeadIcon();
    void postClickEvent(const QString& name);

    QPixmap m_avatar;
    QPointer<KLiteClickableLabel> m_nameLabel;
    QPointer<QLabel> m_idLabel;
    QPointer<QPushButton> m_memberIcon;
    QPointer<QWidget> m_headPart;
    QPointer<QWidget> m_bottomPart;
    QPointer<QStackedLayout> m_stack;
    QPointer<KUserCircleIconWidget> m_avatarWidget;
    QPointer<QPushButton> m_privilegeButton;
    KPersonalMaterialLink m_badgeLink;
    QPixmap m_avatarFrame;
    QIcon m_memberIconPicture;
    KPersonalMaterial m_material;
    QString m_mkKey;
};

/// Puts the personal user card into the personal panel, made once.
class KPersonalUserInfoAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit KPersonalUserInfoAction(QWidget* panel);

    KPersonalUserInfoWidget* card() const { return m_card; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QWidget* m_panel;
    QPointer<QWidget> m_container;
    QPointer<KPersonalUserInfoWidget> m_card;
};
