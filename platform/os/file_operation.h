#pragma once

#include <QString>

#include <functional>

namespace os {

/// Copies or moves a file, or a folder with all that it holds. Folders are merged, links stay links, and a file appears
/// whole or not at all. A moved file leaves its place only once it is safe in the new one.
struct FileOperation
{
    enum class Kind { Copy, Move };
    enum class Answer { Replace, ReplaceAll, Skip, Cancel };
    enum class Result {
        Done,
        /// Done, but for files that the person chose to skip.
        Skipped,
        Cancelled,
        /// The destination is the source or lies inside it; nothing was touched.
        IntoItself,
        Failed
    };

    Kind kind = Kind::Copy;
    QString source;
    /// An existing folder takes the source in under its own name. Any other path is the new name, and its missing
    /// folders are made.
    QString destination;

    /// Called about twenty times a second. Returning false cancels; what is finished stays.
    std::function<bool(qint64 bytesDone, qint64 bytesInAll)> progress;
    /// Asked about each file that is in the way. Without it, such files are replaced.
    std::function<Answer(const QString& existingPath)> askOverwrite;
    /// Each copied file is on the disk before it takes its name. Without it, a copy that nobody uses until the caller
    /// has synced the whole destination is done much sooner.
    bool syncEachFile = true;

    /// Works on another thread and returns when that is done. Meanwhile the calling thread handles its events, and the
    /// callbacks run on it.
    Result run() const;
};

} // namespace os
