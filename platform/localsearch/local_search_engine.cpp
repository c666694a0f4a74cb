#include "platform/localsearch/local_search_engine.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

NameIndexWorker::NameIndexWorker(const std::atomic<bool>& stop)
    : m_stop(stop)
{
}

void NameIndexWorker::build(const QStringList& roots)
{
    m_roots = roots;
    const bool ok = m_index.build(roots, m_stop);
    m_age.start();
    delete m_watcher;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &NameIndexWorker::onFolderChanged);
    m_watchingAll = true;
    watch(m_index.folders());
    emit built(ok);
}

void NameIndexWorker::watch(const QStringList& folders)
{
    if (folders.isEmpty())
        return;
    // Watches that the system refuses leave the index to be walked again now and then.
    if (!m_watcher->addPaths(folders).isEmpty())
        m_watchingAll = false;
}

void NameIndexWorker::onFolderChanged(const QString& folder)
{
    watch(m_index.refresh(folder, m_stop));
}

void NameIndexWorker::search(quint64 generation, const QString& text, int order, int limit)
{
    emit searched(generation, m_index.search(text, order, limit));
    if (!m_watchingAll && m_age.elapsed() > kStaleMs && !m_stop)
        build(m_roots);
}

LocalSearchEngine::LocalSearchEngine(QObject* parent)
    : KEverythingEngineHelper(parent)
    , m_worker(new NameIndexWorker(m_stop))
{
    qRegisterMetaType<QList<KSearchResultInfo>>();
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &NameIndexWorker::built, this, &LocalSearchEngine::onBuilt);
    connect(m_worker, &NameIndexWorker::searched, this, &LocalSearchEngine::onSearched);
    m_thread.setObjectName("local search index");
    m_thread.start(QThread::LowPriority);
}

LocalSearchEngine::~LocalSearchEngine()
{
    m_stop = true;
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void LocalSearchEngine::initialize(bool, const QString&, bool)
{
    if (m_ready) {
        QTimer::singleShot(0, this, &KEverythingEngineHelper::initialized);
        return;
    }
    if (m_pendingInitialisations++ > 0)
        return;
    QStringList roots = property(kRootsProperty).toStringList();
    if (roots.isEmpty())
        roots = QStringList(QDir::homePath());
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, roots] { worker->build(roots); });
}

void LocalSearchEngine::onBuilt(bool ok)
{
    if (m_ready)
        return; // A walk again of an index that was stale.
    m_ready = ok;
    for (; m_pendingInitialisations > 0; --m_pendingInitialisations) {
        if (ok)
            emit initialized();
        else
            emit initializedError(kNoReadableRoot);
    }
}

void LocalSearchEngine::search(const QString& text)
{
    const quint64 generation = ++m_generation;
    // The hits were made on the index's thread and go back to it to be freed: thousands of them, freed here, would
    // hold the caller's window up for tens of milliseconds.
    QMetaObject::invokeMethod(m_worker, [hits = std::exchange(m_hits, {})] {});
    if (!m_ready) {
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                emit searchFinished();
        });
        return;
    }
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, generation, text, order = m_order, limit = m_limit] {
        worker->search(generation, text, order, limit);
    });
}

void LocalSearchEngine::onSearched(quint64 generation, const QList<KSearchResultInfo>& hits)
{
    if (generation != m_generation)
        return;
    m_hits = hits;
    emit searchFinished();
}

void LocalSearchEngine::requestResults(int start, int count)
{
    QTimer::singleShot(0, this, [this, generation = m_generation, start, count] {
        if (generation != m_generation)
            return;
        const int first = std::clamp(start, 0, int(m_hits.size()));
        const int length = std::clamp(count, 0, int(m_hits.size()) - first);
        emit getSearchResultsFinished(start, count, m_hits.mid(first, length));
    });
}

extern "C" Q_DECL_EXPORT KEverythingEngineHelper* CreateKEverythingEngineHelper(QObject* parent, void*)
{
    return new LocalSearchEngine(parent);
}

extern "C" Q_DECL_EXPORT void DestroyKEverythingEngineHelper(KEverythingEngineHelper* engine)
{
    delete engine;
}
