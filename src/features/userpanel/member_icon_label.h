#pragma once

#include <QHash>
#include <QIcon>
#include <QLabel>

/// A small badge for one kind of membership, lit when the account holds it. A click reports itself and offers the
/// membership, or, when lit, opens the page of that membership's privileges.
class NarvBoxMemberIconLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NarvBoxMemberIconLabel(QWidget* parent = nullptr);

    void setLighted(bool lighted);
    bool isLighted() const { return m_lighted; }
    /// Each name may list the icon's looks separated by ";".
    void setIcons(const QString& unlitIcon, const QString& litIcon);
    void setPayConfig(const QString& payConfig) { m_payConfig = payConfig; }
    /// "super", "narv" or "plinth".
    void setMemberType(const QString& memberType) { m_memberType = memberType; }
    void setEventName(const QString& eventName) { m_eventName = eventName; }
    void setPosition(const QString& position) { m_position = position; }
    /// What an unlit badge asks the cloud service to offer.
    QString upgradeText() const;

public slots:
    void onLabelClicked();

signals:
    void sigPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields);
    void clicked();
    void sigMouseEnter();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void openPrivilegePage() const;

    bool m_lighted = false;
    QIcon m_unlitIcon;
    QIcon m_litIcon;
    QString m_csource = QStringLiteral("pc_cloudbox");
    QString m_payConfig;
    QString m_memberType;
    QString m_eventName = QStringLiteral("narvbox_mainbox_selfpanel_membericonclick");
    QString m_position = QStringLiteral("icon");
};
