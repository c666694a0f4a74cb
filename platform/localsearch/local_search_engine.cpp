#include "platform/localsearch/local_search_engine.h"

#include "platform/os/folder_watcher.h"

#include <QDir>

NameIndexWorker::NameIndexWorker(const std::atomic<bool>& stop)
    : m_stop(stop)
    , m_batch(this)
{
    m_batch.setSingleShot(true);
    m_batch.setInterval(kBatchMs);
    connect(&m_batch, &QTimer::timeout, this, &NameIndexWorker::processTouched);
    m_index.setWatch(
        [this](const QString& folder) {
            // Watches that the system refuses leave the index to be walked again now and then.
            const bool watched = m_watcher && m_watcher->watch(folder);
            m_watchingAll = m_watchingAll && watched;
            return watched;
        },
        [this](const QString& folder) {
            if (m_watcher)
                m_watcher->unwatch(folder);
        });
}

NameIndexWorker::~NameIndexWorker() = default;

void NameIndexWorker::build(const QStringList& roots)
{
    m_roots = roots;
    m_touched.clear();
    m_batch.stop();
    // Notices of the old watcher, read or not, belong to the index that is dropped.
    m_watcher = std::make_unique<os::FolderWatcher>();
    connect(m_watcher.get(), &os::FolderWatcher::written, this, &NameIndexWorker::touch);
    connect(m_watcher.get(), &os::FolderWatcher::writing, this, &NameIndexWorker::touch);
    connect(m_watcher.get(), &os::FolderWatcher::removed, this, &NameIndexWorker::onRemoved);
    // Notices were missed: the index is walked again, once the watcher that tells it has finished telling.
    connect(
        m_watcher.get(), &os::FolderWatcher::overflowed, this,
        [this, watcher = m_watcher.get()] {
            if (watcher == m_watcher.get())
                build(m_roots);
        },
        Qt::QueuedConnection);
    m_watchingAll = true;
    const bool ok = m_index.build(roots, m_stop);
    m_age.start();
    emit built(ok);
}

void NameIndexWorker::touch(const QString& path)
{
    m_touched.insert(path.section('/', 0, -2));
    if (!m_batch.isActive())
        m_batch.start();
}

void NameIndexWorker::onRemoved(const QString& path)
{
    // A folder that went is forgotten with its watches at once: if it is made again before its parent is read, the
    // parent's reading finds it new and watches it anew.
    if (m_index.holds(path))
        m_index.forget(path);
    touch(path);
}

void NameIndexWorker::processTouched()
{
    m_batch.stop();
    const QSet<QString> touched = std::exchange(m_touched, {});
    for (const QString& folder : touched) {
        if (m_index.holds(folder))
            m_index.refresh(folder, m_stop);
    }
}

void NameIndexWorker::search(quint64 generation, const QString& text, int order, int limit)
{
    processTouched();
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
    // Its watcher's notifier belongs to the index's thread and is let go there, as that thread ends.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName("local search index");
    m_thread.start(QThread::LowPriority);
}

LocalSearchEngine::~LocalSearchEngine()
{
    m_stop = true;
    m_thread.quit();
    m_thread.wait();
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
