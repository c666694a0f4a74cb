/*
 * Keeps the one registered provider in a guarded pointer, which turns null when the provider is
 * destroyed.
 */
#include "uikit/menus/rec_app.h"

#include <QPointer>

namespace {

QPointer<KRecAppProvider>& registered()
{
    static QPointer<KRecAppProvider> provider;
    return provider;
}

} // namespace

bool RecAppFileInfo::isComplete() const
{
    if (fileName.isEmpty())
        return false;
    // A cloud file with only one of its two ids is incomplete, even if localPath is set.
    return isCloudFile ? !fileId.isEmpty() && !groupId.isEmpty() : !localPath.isEmpty();
}

KRecAppProvider* KRecAppProvider::instance()
{
    return registered();
}

void KRecAppProvider::setInstance(KRecAppProvider* provider)
{
    registered() = provider;
}
