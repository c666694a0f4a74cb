#pragma once

#include "platform/runtime/local_search_engine.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <string_view>
#include <vector>

/// The names of the regular files below some folders, in memory, with the places of their pieces of three letters, so
/// that a search reads the names that may hold its words and no other: it finds every hit before it sorts them as it
/// is asked. The only record of these names, it replaces a folder's as the folder changes. Hidden entries, links and
/// other file systems are left out. Used by one thread.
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
    bool holds(const QString& folder) const { return m_slots.contains(folder); }

    /// The files whose names hold every word of \a text, as qzr::NameMatch compares them: all of them, sorted, up to
    /// \a limit.
    QList<KSearchResultInfo> search(const QString& text, int order, int limit) const;

    QStringList folders() const { return m_slots.keys(); }
    qsizetype fileCount() const { return qsizetype(m_sizes.size()) - m_dead; }

private:
    /// The files of one folder: a run of numbers in the tables of files.
    struct Run
    {
        quint32 first = 0;
        quint32 count = 0;
    };

    /// The numbers of the files whose names hold one piece, each as its distance from the one before.
    struct Postings
    {
        std::vector<quint8> steps;
        /// The last number, plus one.
        quint32 end = 0;
    };

    /// A folder's entries as its reading finds them.
    struct Listing
    {
        QByteArray names;
        std::vector<quint32> ends;
        std::vector<qint64> sizes;
        std::vector<qint64> modified;
        QStringList subfolders;
    };

    /// Adds \a folder and what lies below it on the device \a device.
    void walk(const QString& folder, quint64 device, const std::atomic<bool>& stop);
    /// Reads one folder's files and subfolders. False when it cannot be read.
    bool readFolder(const QString& folder, quint64 device, Listing& listing) const;
    quint64 deviceOf(const QString& folder) const;

    void clear();
    /// The files of \a listing become \a folder's, in place of those it had.
    void store(const QString& folder, const Listing& listing);
    void drop(quint32 slot);
    void addFile(quint32 slot, std::string_view name, qint64 size, qint64 modified);
    /// Numbers the files that are left anew, without gaps, once many went.
    void compactIfSparse();
    /// Gives back the room that growing the tables left unused.
    void squeeze();

    std::string_view nameOf(quint32 file) const;
    Postings& postingsOf(quint64 piece);
    const Postings* findPostings(quint64 piece) const;
    /// The files that may hold a word of these folded letters, as bits by number; all files for a word too short.
    std::vector<quint64> mayHold(const std::vector<char32_t>& letters) const;

    // By file number; a folder read again gets new numbers, and its old ones are dead until they are compacted.
    QByteArray m_names;
    std::vector<quint32> m_nameEnds;
    std::vector<qint64> m_sizes;
    std::vector<qint64> m_modified;
    std::vector<quint32> m_folderOf;
    std::vector<quint64> m_live;
    qsizetype m_dead = 0;

    // Folders by a slot each.
    QHash<QString, quint32> m_slots;
    std::vector<QString> m_paths;
    std::vector<Run> m_runs;
    std::vector<quint32> m_freeSlots;

    // Pieces to their postings, in a table of open addressing whose empty places hold the piece 0.
    std::vector<quint64> m_pieces;
    std::vector<quint32> m_postingsOf;
    std::vector<Postings> m_postings;

    /// The device of each root, by root.
    QHash<QString, quint64> m_roots;
    Watch m_watch = [](const QString&) { return true; };
    Unwatch m_unwatch = [](const QString&) {};
};
