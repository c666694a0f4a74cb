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
    delete findChild<QSocketNotifier*>();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FolderWatcher::watch(const QString& folder)
{
    const int watch =
        ::inotify_add_watch(m_descriptor, QFile::encodeName(folder), IN_ONLYDIR | IN_CLOSE_WRITE | IN_MOVED_TO);
    if (watch >= 0)
        m_folders.insert(watch, folder);
    return watch >= 0;
}

void FolderWatcher::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    const ssize_t size = ::read(m_descriptor, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        offset += sizeof(inotify_event) + event->len;
        if (event->mask & IN_Q_OVERFLOW)
            emit overflowed();
        else if (event->mask & IN_IGNORED)
            m_folders.remove(event->wd);
        else if (event->len > 0)
            emit written(m_folders.value(event->wd) + '/' + QFile::decodeName(event->name));
    }
}

} // namespace os
