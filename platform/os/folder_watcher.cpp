/*
 * Turns the kernel's inotify events into Qt signals. One descriptor serves every watched folder,
 * and m_folders maps each watch number to the path it was registered under. A socket notifier has
 * the event loop call readEvents(), which builds full paths from that table as watch() and
 * unwatch() left it.
 */
#include "platform/os/folder_watcher.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

namespace os {

FolderWatcher::FolderWatcher(QObject* parent)
    : QObject(parent)
    , m_descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_descriptor >= 0) {
        connect(new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this), &QSocketNotifier::activated, this,
                &FolderWatcher::readEvents);
    }
}

FolderWatcher::~FolderWatcher()
{
    // The notifier must go before its descriptor is closed; as a mere child it would be deleted
    // only after this body.
    delete findChild<QSocketNotifier*>();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FolderWatcher::watch(const QString& folder)
{
    // IN_CREATE matters for folders alone: readEvents() passes over a new file until it is written
    // to or closed.
    constexpr uint32_t kEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM
                                 | IN_DELETE_SELF | IN_MOVE_SELF;
    const int watch = ::inotify_add_watch(m_descriptor, QFile::encodeName(folder), IN_ONLYDIR | kEvents);
    // The kernel answers with the same number for a folder already watched, so naming a renamed
    // folder again replaces its old path.
    if (watch >= 0)
        m_folders.insert(watch, folder);
    return watch >= 0;
}

void FolderWatcher::unwatch(const QString& folder, Below below)
{
    for (auto watched = m_folders.begin(); watched != m_folders.end();) {
        // The added slash spares siblings: unwatching /a/b drops /a/b/c but not /a/bc.
        if (*watched == folder || (below == Below::Unwatched && watched->startsWith(folder + '/'))) {
            ::inotify_rm_watch(m_descriptor, watched.key());
            watched = m_folders.erase(watched);
        } else {
            ++watched;
        }
    }
}

void FolderWatcher::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    const ssize_t size = ::read(m_descriptor, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        offset += sizeof(inotify_event) + event->len;
        // Empty for a number no longer in the table, whose late events are thus dropped. An
        // overflow belongs to no watch, so it is tested before that.
        const QString folder = m_folders.value(event->wd);
        const QString path = event->len > 0 ? folder + '/' + QFile::decodeName(event->name) : folder;
        if (event->mask & IN_Q_OVERFLOW)
            emit overflowed();
        else if (folder.isEmpty())
            continue;
        else if (event->mask & IN_IGNORED)
            m_folders.remove(event->wd);
        else if (event->mask & (IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF))
            emit removed(path);
        else if (event->len > 0 && (event->mask & IN_MODIFY))
            emit writing(path);
        else if (event->len > 0 && (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_ISDIR)))
            emit written(path);
    }
}

} // namespace os
