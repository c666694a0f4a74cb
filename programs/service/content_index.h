#pragma once

#include "programs/service/store/file_store.h"

#include <QHash>
#include <QObject>

#include <deque>

namespace service {

class Database;

/// The full-text index of the person's documents, in the service's database. Switched on, it is built in the
/// background and then kept up to date as files are stored, changed and removed. A document whose reading fails is
/// indexed by its name alone, and not read again unless it changes; a build that a stop cut short goes on with the
/// documents that the index lacks.
class ContentIndex : public QObject
{
    Q_OBJECT

public:
    enum Status { Off = 0, Building = 1, On = 2 };

    struct Hit
    {
        Item item;
        QString snippet;
    };

    /// Goes on building an index whose building a stop cut short. Throws Failure.
    ContentIndex(Database& database, FileStore& files);

    Status status() const { return m_status; }
    /// Throws Failure.
    void switchOn();
    void switchOff();

    /// As the store tells it, to a reader too.
    static Status statusIn(Database& database);
    /// The live files whose text, or also name, holds every word, newest first, each with a snippet of
    /// \a snippetTokens tokens around the words in "<em>" marks; in a reader's store or the writer's. A word that
    /// comes again counts once. A search of too many words, or too long ones, is refused, and one that takes too long
    /// is stopped. Throws Failure.
    static QVector<Hit> search(Database& database, const QStringList& words, bool alsoNames, int offset, int count,
                               int snippetTokens);

signals:
    /// The background build is over.
    void built();

private:
    struct Document
    {
        qint64 id = 0;
        QString name;
        QString hash;
    };
    struct Read;

    /// Puts the documents that the index lacks in line, and completes the index once all are in.
    void build();
    /// Puts a document in line to be read, as it is now.
    void enqueue(const Document& document);
    /// Reads the next documents in line off this thread, in a process apart (DocumentReader), then stores their text
    /// and goes on with the next, until none is left.
    void readNext();
    void store(const Read& read);
    void onFileStored(const Item& item);
    void onRemoved();
    void setStatus(Status status);

    Database& m_database;
    FileStore& m_files;
    Status m_status = Off;
    /// The documents to be read, in their order, by their ids.
    std::deque<qint64> m_order;
    QHash<qint64, Document> m_waiting;
    bool m_reading = false;
    /// Readings under way; a switch-off makes their results go unused.
    quint64 m_generation = 0;
};

} // namespace service
