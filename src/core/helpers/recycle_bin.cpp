#include "core/helpers/recycle_bin.h"

#include "core/core_base.h"
#include "platform/os/trash.h"

#include <QCoreApplication>
#include <QDir>

namespace narvbox::NarvBoxHelper {

bool moveItemsToRecycleBin(const QStringList& paths)
{
    QStringList items = paths;
    items.removeAll(QString());
    QStringList staying;
    for (const QString& path : qAsConst(items)) {
        if (!os::moveToTrash(path))
            staying << QDir(path).dirName();
    }
    if (staying.isEmpty())
        return !items.isEmpty();

    const QString text = staying.size() == 1
                             ? QObject::tr("“%1” could not be moved to the trash.").arg(staying.first())
                             : QObject::tr("%1 items could not be moved to the trash.").arg(staying.size());
    QMetaObject::invokeMethod(
        qApp, [text] { showMessage(text); }, Qt::QueuedConnection);
    return false;
}

} // namespace narvbox::NarvBoxHelper

KRemoveFileItemToTrashTask::KRemoveFileItemToTrashTask(const QStringList& paths)
    : m_paths(paths)
{
}

bool KRemoveFileItemToTrashTask::doTask() const
{
    return narvbox::NarvBoxHelper::moveItemsToRecycleBin(m_paths);
}
