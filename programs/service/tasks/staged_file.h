#pragma once

#include "programs/service/store/file_store.h"
#include "programs/service/tasks/job.h"

#include <memory>

namespace service {

/// A copy in the making, near its target. Unless it is published, it goes with this object.
class StagedFile
{
public:
    /// Messages speak of \a shownName.
    StagedFile(const QString& path, const QString& shownName);
    ~StagedFile();
    Q_DISABLE_COPY_MOVE(StagedFile)

    /// What the source may do while it is copied. The store's contents never change, and the kernel copies them.
    enum class Source { Changing, Unchanging };

    /// Copies what is still missing of \a source. False when it was told to stop, or when another file took the
    /// source's place meanwhile. Fails as soon as the source is deleted.
    bool copyFrom(const QString& source, Progress& progress, Source kind = Source::Changing);
    /// Empty until something was written.
    QString path() const { return m_exists ? m_path : QString(); }
    /// What was copied, once that is all.
    const Content& content() const { return m_content; }

    void publishReplacing(const QString& target);
    /// Removes what was written, as the end of this object would: for a failure that is told while others still hold
    /// it, so that nothing of the copy is left beside its target once the failure is known.
    void discard();
    /// Fails when \a target exists.
    void publishNew(const QString& target);
    /// A \a target of the copy's size holds the same bytes already, being named by their hash: it is left as it is,
    /// since it may belong to a version whose bytes must stay on the disk while these are not yet.
    void publishAsContent(const QString& target);

private:
    const QString m_path;
    const QString m_shownName;
    bool m_exists = false;
    std::unique_ptr<class Hasher> m_hasher;
    Content m_content;
};

/// Empty when it was told to stop.
QString hashOfFile(const QString& path, const Progress& progress);

} // namespace service
