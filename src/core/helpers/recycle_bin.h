#pragma once

#include <QRunnable>
#include <QStringList>

namespace narvbox::NarvBoxHelper {

/// Moves the items to the desktop's trash and tells the person of those that stay. True when there were some and all
/// went. Any thread may call this; calls run in turn.
bool moveItemsToRecycleBin(const QStringList& paths);

} // namespace narvbox::NarvBoxHelper

/// The same off the GUI thread, for a caller that needs no result:
/// `QThreadPool::globalInstance()->start(new KRemoveFileItemToTrashTask(paths))`.
class KRemoveFileItemToTrashTask : public QRunnable
{
public:
    explicit KRemoveFileItemToTrashTask(const QStringList& paths);

    bool doTask() const;
    void run() override { doTask(); }

private:
    const QStringList m_paths;
};
