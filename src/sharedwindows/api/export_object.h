#pragma once

#include "sharedwindows/api/shared_window_user.h"

/// What another module of the suite derives from to show Narvbox's shared dialogs, in Narvbox's skin or in its own.
/// Other modules are compiled against it: the order of its virtual functions must not change.
class IKNarvBoxExportObjectBase : public KSharedWindowUserBase
{
public:
    explicit IKNarvBoxExportObjectBase(int callFrom);
    IKNarvBoxExportObjectBase(const IKNarvBoxExportObjectBase&);
    IKNarvBoxExportObjectBase& operator=(const IKNarvBoxExportObjectBase&);
    ~IKNarvBoxExportObjectBase() override;

    void init() override;
    QList<KSharedWindowsHandlerBase*> createHandlers(QObject* parent) override;

    /// Asked by init(). When true, the next two are called in place of setting up Narvbox's skin.
    virtual bool usesHostSkin() = 0;
    /// Before the first dialog is made.
    virtual void applyHostSkin(const QString& moduleName, const QString& subthemeDir) = 0;
    /// When the application quits.
    virtual void releaseHostSkin(const QString& moduleName) = 0;
    /// The module's to define; Narvbox never calls it.
    virtual void reservedForModule() = 0;

protected:
    /// Has Narvbox's windows redraw in the current skin.
    void notifySkinChanged();
};
