/*
 * Remembers downloaded copies by file id, dropping an arbitrary one, as a hash has no age order.
 */
#include "features/home/recapps/rec_app_local_path_cache.h"

void KRecAppLocalPathCache::insert(const QString& fileId, const QString& path)
{
    if (m_paths.size() > kLimit && !m_paths.contains(fileId))
        m_paths.erase(m_paths.begin());
    m_paths.insert(fileId, path);
}
