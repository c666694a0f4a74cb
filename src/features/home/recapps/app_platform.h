#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// The applications that the file menus can recommend: the desktop's programs, known by the id of their desktop entry
// (its file name without ".desktop").

/// What an application is started for: where it was asked for, over which window, and with which parameters, such
/// as "file".
struct KAppContext
{
    KAppContext(const QString& entry, QWidget* parent, QVariantMap parameters = {})
        : entry(entry)
        , parent(parent)
        , parameters(std::move(parameters))
    {
    }

    QString entry;
    QPointer<QWidget> parent;
    QVariantMap parameters;
};

/// One application. Its property "name" is the caption that the desktop entry gives it.
class KAppObj : public QObject
{
    Q_OBJECT

public:
    /// \a command is the entry's Exec line, split into arguments, with its field codes still in it.
    KAppObj(const QString& id, const QString& name, const QStringList& command, QObject* parent);

    QString id() const { return m_id; }
    /// Whether its program is there to be run.
    bool isLoaded() const;
    /// Finds its program; loadSuccess() or loadFailed() follows from the event loop.
    void load();
    /// Runs the program, with the context's "file" where the entry takes one. False when it could not start.
    bool openContext(const std::shared_ptr<KAppContext>& context);

signals:
    void loadSuccess();
    void loadFailed();
    void loadCanceled();
    void loadProgress(double progress);

private:
    /// The program's arguments for \a file, by the desktop entries' field codes.
    QStringList arguments(const QString& file) const;

    QString m_id;
    QStringList m_command;
};

/// Starts applications.
class KAppRunner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Prepares \a app for \a context. False for an application that cannot be run.
    bool startApp(KAppObj* app, const std::shared_ptr<KAppContext>& context);
};

/// The registry of applications: it reads the desktop entries once, in the background, and then knows them by id.
class KAppMgr : public QObject
{
    Q_OBJECT

public:
    static KAppMgr* getInstance();

    bool isLoaded() const { return m_loaded; }
    /// Null for an id that no desktop entry has, and before isLoaded().
    KAppObj* getApp(const QString& id) const { return m_apps.value(id); }
    KAppRunner* getAppRunner() { return &m_runner; }

    /// Reads the entries anew, as a test does after it has written some.
    void reload();

signals:
    void loadFinished();

private:
    KAppMgr();

    QHash<QString, KAppObj*> m_apps;
    KAppRunner m_runner;
    bool m_loaded = false;
};
