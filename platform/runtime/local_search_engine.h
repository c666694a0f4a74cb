#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>

/// One file that the local search engine found.
struct KSearchResultInfo
{
    /// With its extension.
    QString name;
    /// The full path, ending in the name.
    QString path;
    qint64 size = 0;
    /// A Windows file time: 100-nanosecond steps since 1601-01-01 UTC.
    qint64 modifiedTime = 0;

    static qint64 fileTimeOf(qint64 unixSeconds) { return (unixSeconds + kUnixEpochInFileTime) * kStepsPerSecond; }
    static qint64 unixSecondsOf(qint64 fileTime) { return fileTime / kStepsPerSecond - kUnixEpochInFileTime; }

    static constexpr qint64 kUnixEpochInFileTime = 11644473600;
    static constexpr qint64 kStepsPerSecond = 10000000;
};
Q_DECLARE_METATYPE(KSearchResultInfo)

/// The suite's local search engine: an add-on library that indexes the names of the person's files. Every signal comes
/// on the GUI thread, later than the call that caused it.
class KEverythingEngineHelper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// True from initialized() on.
    virtual bool isReady() const = 0;
    /// Answered by one searchFinished(), which cancels the answers of the search before.
    virtual void search(const QString& text) = 0;
    /// The order of the hits of the next search: 8 is newest first.
    virtual void setOption(int option) = 0;
    /// The hits of the last finished search.
    virtual int resultCount() const = 0;
    /// Answered by one getSearchResultsFinished() with this start and count and at most count hits.
    virtual void requestResults(int start, int count) = 0;
    virtual void setClientId(const QString& clientId) = 0;
    /// Answered by initialized() or initializedError(), and may be asked again after an error.
    virtual void initialize(bool startService, const QString& clientName, bool watchChanges) = 0;
    /// The largest number of hits that a search keeps.
    virtual void setLimit(int limit) = 0;

    /// A dynamic property that may name the folders to index before initialize(), as a QStringList.
    static constexpr char kRootsProperty[] = "roots";
    static constexpr char kFactoryName[] = "CreateKEverythingEngineHelper";
    static constexpr char kDestroyerName[] = "DestroyKEverythingEngineHelper";
    using Factory = KEverythingEngineHelper* (*)(QObject* parent, void* reserved);
    using Destroyer = void (*)(KEverythingEngineHelper* engine);

signals:
    void initialized();
    void initializedError(int code);
    void searchFinished();
    void getSearchResultsFinished(int start, int count, const QList<KSearchResultInfo>& results);
};
