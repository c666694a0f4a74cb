#pragma once

#include "platform/runtime/local_search_engine.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

/// The names of the regular files below some folders, in memory. Hidden entries, links and other file systems are left
/// out. Used by one thread.
class NameIndex
{
public:
    /// Newest first, ties by path; any other order is by path.
    static constexpr int kNewestFirst = 8;

    /// Told of each folder before it is read, so that nothing made in it after the reading goes unnoticed; false
    /// when the folder could not be watched. Told too of each folder that the index forgets.
    using Watch = std::function<bool(const QString& folder)>;
    using Unwatch = std::function<void(const QString& folder)>;
    void setWatch(Watch watch, Unwatch unwatch);

    /// Forgets everything and walks \a roots. False when none of them could be read. \a stop ends the walk early.
    bool build(const QStringList& roots, const std::atomic<bool>& stop);
    /// Reads \a folder's own entries again and walks the folders that are new in it.
    void refresh(const QString& folder, const std::atomic<bool>& stop);
    /// Forgets \a folder and what lies below it, as after it went; reading its parent again finds it if it is back.
    void forget(const QString& folder);
    bool holds(const QString& folder) const { return m_files.contains(folder); }

    /// The files whose names hold every word of \a text, trimmed and split at blanks, in any letter case.
    QList<KSearchResultInfo> search(const QString& text, int order, int limit) const;

    QStringList folders() const { return m_files.keys(); }
    qsizetype fileCount() const;

private:
    struct File
    {
        qint64 size = 0;
        qint64 modified = 0;
        /// The name's place in its folder's names.
        quint32 offset = 0;
        quint32 length = 0;
    };

    /// One folder's files, their names side by side in one text: a few bytes a name beside its characters.
    struct Folder
    {
        QString names;
        QVector<File> files;

        QStringView nameOf(const File& file) const { return QStringView(names).mid(file.offset, file.length); }
        void add(const QString& name, qint64 size, qint64 modified);
    };

    /// Adds \a folder and what lies below it on the device \a device.
    void walk(const QString& folder, quint64 device, const std::atomic<bool>& stop);
    /// Reads one folder's files and subfolders. False when it cannot be read.
    bool readFolder(const QString& folder, quint64 device, Folder& files, QStringList& subfolders) const;
    quint64 deviceOf(const QString& folder) const;

    QHash<QString, Folder> m_files;
    /// The device of each root, by root.
    QHash<QString, quint64> m_roots;
    Watch m_watch = [](const QString&) { return true; };
    Unwatch m_unwatch = [](const QString&) {};
};
