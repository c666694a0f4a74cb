#pragma once

#include "platform/runtime/detail/file_stamp.h"

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

class QFileSystemWatcher;

struct KVltcombValue;
using KVltcombValuePtr = std::shared_ptr<const KVltcombValue>;
using KVltcombItems = QMap<QString, KVltcombValuePtr>;

/// One value of the remote configuration; its kind says which member is meant.
struct KVltcombValue
{
    enum class Kind { Boolean, Number, Text, Object, Array, Null };

    /// A fractional part below this counts as zero.
    static constexpr double tolerance = 1e-9;

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    QString text;
    KVltcombItems object;
    QList<KVltcombValuePtr> array;
};

/// The values of a project or of one of its groups.
struct KVltcombData
{
    KVltcombItems items;
};

/// The client of the configuration centre, for any thread. Its source is remote-config.json in the user's
/// configuration folder: { "<project id>": { "<group id>": { "<key>": value } } }.
class KVltcomb : public QObject
{
    Q_OBJECT

public:
    /// Null without an application object.
    static KVltcomb* getInstance();

    /// Whether the project's data has arrived.
    bool hasInitFinished(qint64 projectId);
    /// Calls \a callback on the thread of \a context when the project's data arrives.
    void subscribeProjectInit(qint64 projectId, QObject* context, std::function<void(qint64, bool)> callback);

    /// All groups of the project; of two values with one key, the lower group's holds. Null when there is no data.
    std::shared_ptr<const KVltcombData> getData(qint64 projectId);
    std::shared_ptr<const KVltcombData> getData(qint64 projectId, qint64 groupId);

    /// Ends the connections of \a receiver to dataUpdated().
    void removeWatch(QObject* receiver);

    /// The values of the version of a group that suits this installation best, as an object; empty when there is none.
    /// The local centre holds one version of each group.
    QJsonObject getMostApplicableGroupConfig(qint64 projectId, qint64 groupId);

    /// The name under which a group holds \a field as a text to be put into the person's language: "i18n_title" for
    /// "title".
    static QString i18nFieldName(const QString& field);
    /// The texts that the configuration centre is to translate, by project type.
    void setI18nCacheToConfigCenter(const QString& text, int projectType);
    QStringList i18nCache(int projectType);
    /// A text handed to the centre, in the person's language; it is kept among the texts to translate.
    QString getI18nCacheFromConfigCenter(const QString& text, int projectType);
    /// \a text in the person's language, as the installed translations have it in \a context; the text as it is when
    /// they have none.
    QString translateContext(const QString& text, int projectType, const QString& context = {});

signals:
    void projectInited(qint64 projectId);
    void dataUpdated(qint64 projectId, qint64 groupId);

private:
    KVltcomb();

    QJsonObject projects();
    void watchFile();
    void announceChanges(const QJsonObject& before, const QJsonObject& after);

    const QString m_path;
    QFileSystemWatcher* m_watcher = nullptr;

    QMutex m_mutex;
    qzr::detail::FileStamp m_stamp;
    QJsonObject m_projects;
    QMap<int, QStringList> m_i18nCache;
};
