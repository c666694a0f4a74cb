#pragma once

#include "platform/os/folder_watcher.h"

namespace service {

class Service;

/// Whether files dragged onto a chat are shared as links is the person's setting in the suite's settings, which any
/// program may change. Every client hears of a change as "shareAndSendSwitch".
class ShareSwitchWatch : public QObject
{
public:
    explicit ShareSwitchWatch(Service& service);

private:
    static bool isOn();
    void onWritten(const QString& path);

    Service& m_service;
    const QString m_file;
    bool m_on;
    os::FolderWatcher m_watcher;
};

} // namespace service
