#pragma once

#include "platform/os/folder_watcher.h"
#include "platform/os/local_file.h"

#include <QHash>
#include <QSet>
#include <QTimer>

namespace cloud {
class Server;
}

namespace service {

class RadarFilter;

/// Watches the folders of the file radar's sources whose switches are on, and tells every client which files arrive
/// there, change, are renamed and go. A file that a program still writes arrives once it is whole. Changes that come
/// close together go out together. A link is no file that arrived, and is neither listed nor followed.
class RadarWatch : public QObject
{
    Q_OBJECT

public:
    explicit RadarWatch(cloud::Server& server);
    ~RadarWatch() override;

    /// Starts or stops watching. Files that lie in the folders already are known without being pushed.
    void setWatching(int source, bool on);
    bool isWatching(int source) const { return m_sources.contains(source); }
    /// Looks for the source's folders anew, as after the person moved them, and pushes nothing for what they hold.
    void reload(int source);

    /// Whether all that the source's folders hold is known.
    bool isReady(int source) const;
    /// The files that the source lists now.
    QStringList files(int source) const;

signals:
    /// Files arrived in the source's folders or changed there.
    void arrived(int source, const QStringList& paths);
    void ready(int source);

private:
    using Files = QHash<QString, os::FileStamp>;
    struct Listing;
    struct Source
    {
        /// The number of the newest listing asked for, which alone is taken.
        int generation = 0;
        bool ready = false;
        bool recursive = false;
        /// The folders that the source names, and those found below them.
        QSet<QString> roots;
        QSet<QString> folders;
        QSet<QString> parents;
        Files files;
    };
    struct Changes;

    void list(int source, bool announce);
    void onListed(int source, int generation, const Listing& listing, bool announce);
    void listBelow(int source, const QString& folder);
    void lookAgain(const Listing& listing, const Files& known);
    void touch(const QString& path);
    void processTouched();
    void classify(const QString& path, const RadarFilter& filter, Changes& changes);
    void forgetFolder(int source, Source& watched, const QString& folder, Changes& changes);
    void rewatch();
    void send(const Changes& changes);

    cloud::Server& m_server;
    os::FolderWatcher m_watcher;
    QHash<int, Source> m_sources;
    int m_generations = 0;
    /// What the watcher watches now.
    QSet<QString> m_watched;
    QSet<QString> m_touched;
    /// Watched folders whose going was told: one that stands when the notices are weighed was made anew.
    QSet<QString> m_gone;
    QSet<QString> m_beingWritten;
    QTimer m_batchTimer;
};

} // namespace service
