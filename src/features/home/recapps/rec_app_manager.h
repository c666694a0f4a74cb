#pragma once

#include "features/home/recapps/rec_app_local_path_cache.h"
#include "features/home/recapps/rec_app_table.h"

#include <QPointer>

class KRecAppTask;

/// The applications recommended for a file in the file menus, from the table ":/recapplist_narvbox.json", and the
/// launch of the one chosen. One per process, a child of the application object.
class KRecAppManager : public KRecAppProvider
{
    Q_OBJECT

public:
    /// How many downloaded copies the manager remembers.
    static constexpr int kLocalPathCacheLimit = KRecAppLocalPathCache::kLimit;

    /// Made at the first call, and registered for the file menus. Null without an application object.
    static KRecAppManager* instance();

    QList<RecAppStruct> getRecAppList(const RecAppFileInfo& file, int entry) override;
    void setParentWidget(QWidget* widget) override { m_parentWidget = widget; }
    void setSourceName(const QString& source) override { m_sourceName = source; }

    /// Where a task put the copy of a cloud file; empty when there is none.
    QString cachedLocalPath(const QString& fileId) const { return m_localPathCache.value(fileId); }
    void cacheLocalPath(const QString& fileId, const QString& path) { m_localPathCache.insert(fileId, path); }
    QList<KRecAppTask*> tasks() const { return m_tasks; }

public slots:
    /// Reads the table once the application registry has its applications.
    void init();
    void onRecAppAction() override;
    void onTaskFinished();

signals:
    void initFinished();

private:
    explicit KRecAppManager(QObject* parent);

    RecAppFileInfo m_currentFile{.isCloudFile = true};
    QPointer<QWidget> m_parentWidget;
    int m_entryType = 0;
    QList<KRecAppTask*> m_tasks;
    KRecAppTable m_appTable;
    QString m_sourceName = QStringLiteral("mainbox");
    KRecAppLocalPathCache m_localPathCache;
};
