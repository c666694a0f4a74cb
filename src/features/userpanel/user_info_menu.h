#pragma once

#include "features/userpanel/user_info_menu_base.h"

#include <QJsonObject>
#include <QVariantMap>

enum class MirrowStatus;

/// The personal user menu of the sync assistant. Beside the account's actions it shows remote panel material, and
/// colours the space by how much of it is free.
class NarvBoxUserInfoMenu : public NarvBoxUserInfoMenuBase
{
    Q_OBJECT

public:
    explicit NarvBoxUserInfoMenu(QWidget* parent = nullptr);

    /// Asks for the panel material; its answer replaces the last.
    void requestMirrowConfig(bool refresh);
    /// Exactly three sizes such as "300MB", largest first; any other count changes nothing.
    void setSpaceThresholds(const QStringList& sizes);
    /// "(\d+)\s*(KB|MB|GB)" in bytes; 0 for any other text.
    static quint64 parseSpaceSize(const QString& size);
    /// The colour of the space for \a used of \a total by the thresholds.
    QString spaceInfoColor(quint64 used, quint64 total) const;
    const QVariantMap& material() const { return m_material; }

    void onMirrowConfigReply(MirrowStatus status, const QList<QJsonObject>& material);
    void applyMirrowMaterial();
    void resetMirrowMaterial();

public slots:
    void onCloudStorageUpdate(quint64 used, quint64 total) override;
    void onUserLoginStatusChange(bool loggedIn) override;
    void onPrivilegeChanged();
    void onSwitchAccount() override;

protected:
    void initActions() override;
    bool rowsWithoutIconColumn() const override { return true; }
    int spacerHeight() const override { return 6; }

private:
    QVariantMap m_material;
    qint64 m_firstThreshold = 2072576;
    qint64 m_secondThreshold = 52428800;
    qint64 m_thirdThreshold = 314572800;
};
