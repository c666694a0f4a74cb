#pragma once

#include "platform/localsearch/name_index.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <memory>

namespace os {
class FolderWatcher;
}

/// Keeps the index on a thread of its own: walks the roots, follows the file-change notices of their folders and
/// searches.
class NameIndexWorker : public QObject
{
    Q_OBJECT

public:
    /// A search finds the index this old, and not followed by notices everywhere, walks it again after answering.
    static constexpr qint64 kStaleMs = 60000;

    /// Notices that come close together are taken together, each folder read once.
    static constexpr int kBatchMs = 20;

    explicit NameIndexWorker(const std::atomic<bool>& stop);
    ~NameIndexWorker() override;

    void build(const QStringList& roots);
    void search(quint64 generation, const QString& text, int order, int limit);

signals:
    void built(bool ok);
    void searched(quint64 generation, const QList<KSearchResultInfo>& hits);

private:
    void touch(const QString& path);
    void onRemoved(const QString& path);
    void processTouched();

    const std::atomic<bool>& m_stop;
    NameIndex m_index;
    QStringList m_roots;
    std::unique_ptr<os::FolderWatcher> m_watcher;
    /// The folders whose entries changed, to be read again.
    QSet<QString> m_touched;
    QTimer m_batch;
    /// Some folders could not be watched, for the system's limit of watches.
    bool m_watchingAll = true;
    QElapsedTimer m_age;
};

/// The engine that the add-on's factory makes.
class LocalSearchEngine : public KEverythingEngineHelper
{
    Q_OBJECT

public:
    static constexpr int kDefaultOrder = NameIndex::kNewestFirst;
    static constexpr int kDefaultLimit = 5000;
    static constexpr int kNoReadableRoot = 1;

    explicit LocalSearchEngine(QObject* parent = nullptr);
    ~LocalSearchEngine() override;

    bool isReady() const override { return m_ready; }
    void search(const QString& text) override;
    void setOption(int option) override { m_order = option; }
    int resultCount() const override { return m_hits.size(); }
    void requestResults(int start, int count) override;
    void setClientId(const QString& clientId) override { m_clientId = clientId; }
    void initialize(bool startService, const QString& clientName, bool watchChanges) override;
    void setLimit(int limit) override { m_limit = limit; }

private:
    void onBuilt(bool ok);
    void onSearched(quint64 generation, const QList<KSearchResultInfo>& hits);

    std::atomic<bool> m_stop = false;
    QThread m_thread;
    NameIndexWorker* m_worker;
    bool m_ready = false;
    int m_pendingInitialisations = 0;
    int m_order = kDefaultOrder;
    int m_limit = kDefaultLimit;
    quint64 m_generation = 0;
    QList<KSearchResultInfo> m_hits;
    QString m_clientId;
};
