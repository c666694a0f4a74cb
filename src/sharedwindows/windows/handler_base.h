#pragma once

#include "sharedwindows/identification.h"

#include <QVariantMap>

class KSharedWindowsDlgBase;

/// Makes and keeps a module's shared windows, one of each type.
class KSharedWindowsHandlerBase : public QObject
{
    Q_OBJECT

public:
    using WindowType = KSharedWindowType::WindowType;
    /// May return null.
    using Creator = KSharedWindowsDlgBase* (*)(KSharedWindowsHandlerBase* handler, QWidget* parent,
                                               const QVariantMap& creationArguments);

    KSharedWindowsHandlerBase(int callFrom, QObject* parent);

    /// Call it once, after construction.
    void init();
    void registerWindowCreator(WindowType type, Creator creator);

    int getCallFrom() const { return m_callFrom; }
    /// No other handler, in any process, has the same.
    QString getHandlerName();
    KSharedWindowIdentification createIdentification(WindowType type, QWidget* parent,
                                                     const QMap<QString, QString>& arguments);

    virtual bool isExistWindowByType(WindowType type);
    virtual bool isSupportWindowType(WindowType type);
    /// With the module's consent, raises the window that is open or, unless \a onlyActivate, makes one.
    virtual bool showWindow(bool isSelfRequest, const KSharedWindowIdentification& request, bool onlyActivate);
    /// True when a visible window was closed.
    virtual bool closeWindowByIdentification(const KSharedWindowIdentification& request);
    virtual bool notifyExistWindow(WindowType type, const QMap<QString, QString>& message);
    virtual QList<KSharedWindowIdentification> getExistWindowIdentifications();
    /// Hidden ones too.
    virtual void closeAllWindows();
    virtual void closeWindowByType(WindowType type);

protected:
    virtual void registerWindowCreators() = 0;
    virtual void beforeFirstCreateWindow(WindowType type);

private:
    bool activateOrCreateWindow(const KSharedWindowIdentification& request, bool onlyActivate, QWidget* parent,
                                const QVariantMap& creationArguments);
    bool closeVisibleWindow(WindowType type);

    const int m_callFrom;
    bool m_firstCreation = true;
    QString m_name;
    QMap<WindowType, QPointer<KSharedWindowsDlgBase>> m_windows;
    QMap<WindowType, Creator> m_creators;
};
