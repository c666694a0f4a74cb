#pragma once

#include "platform/os/local_file.h"

#include <QObject>
#include <QVector>

namespace service {

class Database;

/// A local file as it was when it last equalled a stored version.
struct LocalCopy
{
    QString path;
    qint64 itemId = 0;
    qint64 version = 0;
    os::FileStamp stamp;

    /// A file that is gone has no edits.
    bool isEdited() const { return os::fileStamp(path).value_or(stamp) != stamp; }
};

/// Which local files belong to which stored ones. This is how an edit is noticed without reading the file, and how a
/// conflict is told from an edit.
class LocalCopies : public QObject
{
    Q_OBJECT

public:
    explicit LocalCopies(Database& database);

    std::optional<LocalCopy> find(const QString& path);
    /// The copy at \a path, or all those in the folder at \a path.
    QVector<LocalCopy> atOrBelow(const QString& path);

    void record(const LocalCopy& copy);
    // These two take a file or a folder, and touch neither.
    void forget(const QString& path);
    void move(const QString& from, const QString& to);

signals:
    void recorded(const service::LocalCopy& copy);
    void moved(const QString& to);
    void forgotten(const QString& path);

private:
    Database& m_database;
};

} // namespace service
