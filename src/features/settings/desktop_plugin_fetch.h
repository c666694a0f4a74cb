#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

/// Loads a plug-in of the suite, with the plug-ins it depends on: one that is installed is there already; one that is
/// not is fetched from its source, checked against the source's SHA-256, and only then installed for this user. A
/// plug-in is a program of its name in its folder.
class KPluginLoader : public QObject
{
    Q_OBJECT

public:
    enum class LoadMode { Background = 0, Foreground = 1 };
    enum class State { NotInstalled = 0, Loading = 1, Loaded = 2 };

    struct Source
    {
        QUrl address;
        /// In hexadecimal.
        QString sha256;
        bool isValid() const { return address.isValid() && !address.isRelative() && !sha256.isEmpty(); }
    };

    /// The largest plug-in that is fetched.
    static constexpr qint64 kMostBytes = 256ll << 20;

    KPluginLoader(const QString& name, QObject* parent);

    void setDependPlugin(const QStringList& names) { m_dependencies = names; }
    void setSource(const QString& name, const Source& source) { m_sources.insert(name, source); }

    /// Installed, or to be fetched from a source.
    bool isPluginConfiged() const;
    static bool isInstalled(const QString& name);
    /// The plug-in's program; empty while it is not installed.
    static QString programPath(const QString& name);
    State state(const QString& name) const;

    /// Fetches what is missing; the outcome is a signal, also when nothing was missing.
    void load(LoadMode mode);

signals:
    void pluginLoadSuccess();
    void pluginLoadFailed();
    /// From 0 to 1: the dependencies make up the first half, the plug-in the second.
    void loadProgress(double progress);

private:
    void next();
    void onFetched(const QString& name, QNetworkReply* reply);
    void fail(const QString& why);

    const QString m_name;
    QStringList m_dependencies;
    QHash<QString, Source> m_sources;
    QStringList m_queue;
    /// Of the one being fetched.
    QString m_current;
    bool m_loading = false;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
};
