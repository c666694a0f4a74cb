#include "features/search/local_search_wrapper.h"

#include "core/settings/search_settings.h"
#include "platform/runtime/libraries.h"
#include "platform/ui/core_application.h"

#include <QLibrary>

namespace {

constexpr char kClientId[] = "narv_narvboxmini";
constexpr char kClientName[] = "Corvell-NarvBoxMini";

KEverythingEngineHelper::Factory createEngine = nullptr;
KEverythingEngineHelper::Destroyer destroyEngine = nullptr;

} // namespace

KNarvBoxMiniEverythingSearchWrapper::KNarvBoxMiniEverythingSearchWrapper()
{
    qRegisterMetaType<QList<KSearchResultInfo>>();
}

KNarvBoxMiniEverythingSearchWrapper* KNarvBoxMiniEverythingSearchWrapper::instance()
{
    static KNarvBoxMiniEverythingSearchWrapper* const wrapper = new KNarvBoxMiniEverythingSearchWrapper;
    return wrapper;
}

bool KNarvBoxMiniEverythingSearchWrapper::loadLibrary()
{
    KLibraries* libraries = KCoreApplication::libraries();
    if (!libraries || !libraries->load(kLibraryPath, {}))
        return false;
    QLibrary* library = libraries->item(kLibraryPath);
    if (!library)
        return false;
    if (!createEngine)
        createEngine =
            reinterpret_cast<KEverythingEngineHelper::Factory>(library->resolve(KEverythingEngineHelper::kFactoryName));
    if (!destroyEngine)
        destroyEngine = reinterpret_cast<KEverythingEngineHelper::Destroyer>(
            library->resolve(KEverythingEngineHelper::kDestroyerName));
    return createEngine && destroyEngine;
}

bool KNarvBoxMiniEverythingSearchWrapper::initEngine()
{
    if (isAlive()) {
        // An engine that failed may be asked again; a ready or starting one is left alone.
        if (m_engine->isReady() || m_initialising)
            return false;
        m_initialising = true;
        m_engine->initialize(true, kClientName, true);
        emit sig_localSearchIniting();
        return true;
    }
    if (!m_libraryLoaded) {
        if (!loadLibrary())
            return false;
        m_libraryLoaded = true;
    }
    m_engine = createEngine(nullptr, nullptr);
    if (!isAlive())
        return false;
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KNarvBoxMiniEverythingSearchWrapper::slot_aboutToQuit,
            Qt::UniqueConnection);
    connect(m_engine, &KEverythingEngineHelper::searchFinished, this,
            &KNarvBoxMiniEverythingSearchWrapper::slot_searchFinished);
    connect(m_engine, &KEverythingEngineHelper::initialized, this,
            &KNarvBoxMiniEverythingSearchWrapper::slot_initedSearch);
    connect(m_engine, &KEverythingEngineHelper::initializedError, this,
            &KNarvBoxMiniEverythingSearchWrapper::slot_initializedError);
    connect(m_engine, &KEverythingEngineHelper::getSearchResultsFinished, this,
            &KNarvBoxMiniEverythingSearchWrapper::slot_getSearchResultFinished);
    const QStringList roots = narvbox::localSearchRoots.value();
    if (!roots.isEmpty())
        m_engine->setProperty(KEverythingEngineHelper::kRootsProperty, roots);
    m_engine->setClientId(kClientId);
    m_initialising = true;
    m_engine->initialize(true, kClientName, true);
    emit sig_localSearchIniting();
    return true;
}

bool KNarvBoxMiniEverythingSearchWrapper::isEngineReady() const
{
    return isAlive() && m_engine->isReady();
}

void KNarvBoxMiniEverythingSearchWrapper::search(const QString& text)
{
    if (isEngineReady()) {
        m_engine->search(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { emit sig_localSearchFinshed(false); }, Qt::QueuedConnection);
}

int KNarvBoxMiniEverythingSearchWrapper::resultCount() const
{
    return isEngineReady() ? m_engine->resultCount() : 0;
}

void KNarvBoxMiniEverythingSearchWrapper::requestResults(int start, int count)
{
    if (isEngineReady())
        m_engine->requestResults(start, count);
}

void KNarvBoxMiniEverythingSearchWrapper::setEngineOption(int option)
{
    if (isEngineReady())
        m_engine->setOption(option);
}

void KNarvBoxMiniEverythingSearchWrapper::setEngineLimit(int limit)
{
    if (isEngineReady())
        m_engine->setLimit(limit);
}

void KNarvBoxMiniEverythingSearchWrapper::slot_initedSearch()
{
    m_initialising = false;
    emit sig_localSearchInited(true);
}

void KNarvBoxMiniEverythingSearchWrapper::slot_initializedError(int)
{
    m_initialising = false;
    emit sig_localSearchInited(false);
}

void KNarvBoxMiniEverythingSearchWrapper::slot_searchFinished()
{
    emit sig_localSearchFinshed(true);
}

void KNarvBoxMiniEverythingSearchWrapper::slot_getSearchResultFinished(int start, int count,
                                                                       const QList<KSearchResultInfo>& results)
{
    emit sig_localSearchResult(start, count, results);
}

void KNarvBoxMiniEverythingSearchWrapper::slot_aboutToQuit()
{
    if (!destroyEngine || !isAlive())
        return;
    destroyEngine(m_engine);
    m_engine.clear();
    destroyEngine = nullptr;
}
