#pragma once

#include <QHash>
#include <QWidget>

class KNarvBoxVipExpiryTracker;
class NarvBoxAvatar;
class NarvBoxMemberIconLabel;
class NarvBoxLoginButton;
class QLabel;

/// The signed-in face of the header's user area: the person's picture with the badges of the three memberships or,
/// where the product shows it, the company's icon and the name.
class NarvBoxLoginWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxLoginWidget(QWidget* parent = nullptr);

    NarvBoxAvatar* avatar() const { return m_avatar; }
    QLabel* nameLabel() const { return m_nameLabel; }
    NarvBoxMemberIconLabel* superBadge() const { return m_superBadge; }
    NarvBoxMemberIconLabel* narvBadge() const { return m_narvBadge; }
    NarvBoxMemberIconLabel* plinthBadge() const { return m_plinthBadge; }
    NarvBoxMemberIconLabel* companyIcon() const { return m_companyIcon; }
    /// Whether the name stands beside the picture.
    bool showsName() const { return m_showsName; }

public slots:
    void onPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields);

signals:
    void avatarHovered();

protected:
    void enterEvent(QEvent* event) override;

private:
    NarvBoxMemberIconLabel* makeBadge(const char* name, const QString& litIcon, const QString& unlitIcon);

    NarvBoxAvatar* m_avatar;
    QLabel* m_nameLabel;
    NarvBoxMemberIconLabel* m_superBadge;
    NarvBoxMemberIconLabel* m_narvBadge;
    NarvBoxMemberIconLabel* m_plinthBadge;
    NarvBoxMemberIconLabel* m_companyIcon;
    bool m_showsName;
};

/// The signed-out face: the "Login Account" button.
class NarxBoxUnloginWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarxBoxUnloginWidget(QWidget* parent = nullptr);

    NarvBoxLoginButton* loginButton() const { return m_loginButton; }

public slots:
    void onAvatarHovered();

signals:
    void loginClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    NarvBoxLoginButton* m_loginButton;
};

/// The user area at the right of the header. It shows the signed-in face or the "Login Account" button and follows
/// the sign-in state, the membership and its expiry by itself; the header bar only places it.
class NarvBoxUserInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxUserInfoWidget(QWidget* parent = nullptr);

    NarvBoxLoginWidget* loginWidget() const { return m_loginWidget; }
    NarxBoxUnloginWidget* unloginWidget() const { return m_unloginWidget; }
    /// Its signals are for the user menu.
    KNarvBoxVipExpiryTracker* expiryTracker() const { return m_expiryTracker; }

public slots:
    void onLoginBtnClicked();
    void onUserVipInfoUpdate();
    /// Shows the face that fits whether somebody is signed in now.
    void onLoginStatusChanged();

signals:
    /// The pointer rests on the signed-in face, which should open the user menu. The expiry signals of the tracker
    /// come first.
    void avatarHovered();

private:
    void onLoginWidgetHovered();

    NarvBoxLoginWidget* m_loginWidget;
    NarxBoxUnloginWidget* m_unloginWidget;
    KNarvBoxVipExpiryTracker* m_expiryTracker;
};
