#pragma once

#include "platform/ui/skin/resource_loader.h"
#include "platform/ui/skin/theme_loader.h"

#include <QObject>

/// The base skin, on which every other skin is laid.
struct KLiteSkinInfo
{
    QString name;
    QString folder;
    QString descriptionFile;
    QString styleName;
    QString family;
    /// A file name in the skin's folder.
    QString resourcePack;
};

/// The add-on's own base skin: the theme and the icons that every program of it draws with.
inline constexpr char addOnBaseSkinName[] = "2019zezudev";
KLiteSkinInfo addOnBaseSkin();

/// The program that a skin dresses.
struct KLitOfficeInfo
{
    QString applicationName;
    QString addonName;
    QString organization;
    QString productVersion;
    QString productName;
    QString localDataFolder;
    QString officeFolder;
    QString resourcesFolder;
    QString skinSearchFolder;
};

/// A look: theme values and icons. A skin is a folder with a description and a resource pack, named like the base
/// skin's; what it lacks comes from the base skin.
class KLiteSkin : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// A dynamic property: when true, switching the skin leaves the application's style alone.
    static constexpr const char* keepStyleProperty = "UnSetApplicationStyle";

    /// The skin that was switched to last, or null.
    static KLiteSkin* current();

    void addSearchPath(const QString& folder);
    void setDefaultBaseSkinInfo(const KLiteSkinInfo& info);
    void setOfficeInfo(const KLitOfficeInfo& info);

    /// Makes this the current skin, with the look of that name. \a reload reads a look again that is loaded already.
    void switchSkin(const QString& name, bool reload = false);
    QString skinName() const { return m_loadedName; }

    IKThememLoader* getTheme() { return &m_theme; }
    IKResourceLoader* getResourceLoader() { return &m_resources; }

signals:
    void inner_skinChanged();

protected:
    void load(const QString& name);

private:
    QString findFolder(const QString& name) const;

    QStringList m_searchPaths;
    KLiteSkinInfo m_base;
    KLitOfficeInfo m_office;
    QString m_loadedName;
    IKThememLoader m_theme;
    IKResourceLoader m_resources;
};

/// The skin of a program of the suite.
class KSkin : public KLiteSkin
{
    Q_OBJECT

public:
    using KLiteSkin::KLiteSkin;

    /// Reads a look ahead of the switch to it.
    void setupXml(const QString& name);

    /// The user for whom the suite last chose a skin; empty when it never did.
    QString getLastSkinUsingUserId() const;

    /// \a icon as it looks in the area of \a owner. The class property "icon" of the owner, or of the nearest parent
    /// that has one, is a colour to tint it with; without one the icon keeps its colours.
    QIcon generatedThemeIcon(const QObject* owner, const QIcon& icon);
};

/// Dresses a program that shows Qt's own windows without the add-on, such as the launcher with its file dialogs, in
/// the add-on's base skin: those windows then draw the same icons as the add-on's. Once is enough.
void dressInAddOnSkin();
