/*
 * Resolves the add-on's factory and destroyer by name and returns an engine whose unique_ptr gives
 * it back through that destroyer.
 */
#include "add_on_engine.h"

#include "features/search/local_search_wrapper.h"
#include "platform/runtime/libraries.h"

#include <QLibrary>

namespace test {

AddOnEngine makeAddOnEngine(const QStringList& roots)
{
    // Loaded once; the library stays as long as the process.
    QLibrary library(KLibraries::fileOf(KNarvBoxMiniEverythingSearchWrapper::kLibraryPath));
    auto create =
        reinterpret_cast<KEverythingEngineHelper::Factory>(library.resolve(KEverythingEngineHelper::kFactoryName));
    auto destroy =
        reinterpret_cast<KEverythingEngineHelper::Destroyer>(library.resolve(KEverythingEngineHelper::kDestroyerName));
    // A unique_ptr holding null does not call its deleter, so the destroyer may be null here too.
    if (!create || !destroy)
        return {nullptr, destroy};
    AddOnEngine engine(create(nullptr, nullptr), destroy);
    engine->setProperty(KEverythingEngineHelper::kRootsProperty, roots);
    return engine;
}

} // namespace test
