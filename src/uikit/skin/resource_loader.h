#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>

/// A module that shows our windows in a skin of its own.
class IKHostSkin
{
public:
    virtual void applyHostSkin(const QString& moduleName, const QString& subthemeDir) = 0;
    virtual void releaseHostSkin(const QString& moduleName) = 0;

protected:
    ~IKHostSkin() = default;
};

/// Skin, translation and icons for windows that may be shown inside another program, whose skin may lack our icons.
class NarvBoxResourceLoader : public QObject
{
    Q_OBJECT

public:
    static NarvBoxResourceLoader* instance();

    /// Not owned. To have its skin applied it must come before init(); pass null before it is destroyed.
    void setExportObject(IKHostSkin* exportObject) { m_exportObject = exportObject; }
    IKHostSkin* exportObject() const { return m_exportObject; }

    /// Applies the host's skin or else our own, and installs the translation. Once.
    void init();

    /// From the skin, or else as getIcon(). \a names is one name, or the variants "normal;active;selected;disabled".
    static QIcon loadIcon(const QString& names);
    /// From the loader's own icons. An unknown name gives a variant that paints nothing.
    QIcon getIcon(const QString& names);

signals:
    /// The host's skin has changed. Emitted by the host's export object.
    void skinChanged();

private:
    struct IndexEntry
    {
        QPixmap pixmap;
        bool isSvg = false;
    };

    NarvBoxResourceLoader() = default;

    void onAppAboutToQuit();
    void loadIconIndex();
    void indexFile(const QString& path);

    bool m_initialised = false;
    bool m_indexLoaded = false;
    QHash<QString, IndexEntry> m_iconIndex;
    IKHostSkin* m_exportObject = nullptr;
};

/// The id of the signed-in user; empty without one, or without a cloud service.
QString getLoginUserId();
