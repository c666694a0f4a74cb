/*
 * Lets the resource loader hand skin requests to an export object. init() installs a bridge for
 * objects that use the host's skin, and the bridge forwards calls until it is told that the object
 * is going away.
 */
#include "sharedwindows/api/export_object.h"

#include "sharedwindows/windows/handler.h"
#include "uikit/skin/resource_loader.h"

namespace {

/// Speaks for an export object to the resource loader, as long as the object lives.
class HostSkin final : public IKHostSkin, private KSharedWindowUserPointer
{
public:
    static void install(IKNarvBoxExportObjectBase* object)
    {
        NarvBoxResourceLoader* loader = NarvBoxResourceLoader::instance();
        // There is one bridge for the whole process. Installing another object points it there, so
        // the latest one gets the calls.
        static HostSkin skin;
        skin.KSharedWindowUserPointer::operator=(object);
        loader->setExportObject(&skin);
    }

private:
    // The cast holds because install() is the one place that sets the pointer, and it takes this
    // type.
    IKNarvBoxExportObjectBase* object() const { return static_cast<IKNarvBoxExportObjectBase*>(data()); }

    void applyHostSkin(const QString& moduleName, const QString& subthemeDir) override
    {
        object()->applyHostSkin(moduleName, subthemeDir);
    }

    void releaseHostSkin(const QString& moduleName) override { object()->releaseHostSkin(moduleName); }

    void notifyCoreDestruct() override
    {
        KSharedWindowUserPointer::notifyCoreDestruct();
        // The static bridge outlives the object, so the loader must let go of it here or it would
        // go on forwarding.
        NarvBoxResourceLoader::instance()->setExportObject(nullptr);
    }
};

} // namespace

IKNarvBoxExportObjectBase::IKNarvBoxExportObjectBase(int callFrom)
    : KSharedWindowUserBase(callFrom)
{
}

IKNarvBoxExportObjectBase::IKNarvBoxExportObjectBase(const IKNarvBoxExportObjectBase&) = default;
IKNarvBoxExportObjectBase& IKNarvBoxExportObjectBase::operator=(const IKNarvBoxExportObjectBase&) = default;
IKNarvBoxExportObjectBase::~IKNarvBoxExportObjectBase() = default;

void IKNarvBoxExportObjectBase::init()
{
    KSharedWindowUserBase::init();
    if (usesHostSkin())
        HostSkin::install(this);
}

QList<KSharedWindowsHandlerBase*> IKNarvBoxExportObjectBase::createHandlers(QObject* parent)
{
    auto* handler = new KSharedWindowsHandler(getCallFrom(), parent);
    handler->init();
    return {handler};
}

void IKNarvBoxExportObjectBase::notifySkinChanged()
{
    emit NarvBoxResourceLoader::instance()->skinChanged();
}
