#pragma once

#include "platform/runtime/local_search_engine.h"

#include <QObject>
#include <QPointer>

/// Loads the suite's local search engine add-on and drives it for the mini search. GUI thread only.
class KNarvBoxMiniEverythingSearchWrapper : public QObject
{
    Q_OBJECT

public:
    static KNarvBoxMiniEverythingSearchWrapper* instance();

    /// Loads the add-on and starts its engine, or starts a failed engine again. True when an initialisation began,
    /// which then ends in sig_localSearchInited.
    bool initEngine();
    bool isEngineReady() const;
    /// Always answered with sig_localSearchFinshed, after the call returns.
    void search(const QString& text);
    int resultCount() const;
    void requestResults(int start, int count);
    void setEngineOption(int option);
    void setEngineLimit(int limit);

    /// The add-on, as the suite's registry names it.
    static constexpr char kLibraryPath[] = "addons/everythingsearch/everythingsearch.dll";

signals:
    void sig_localSearchIniting();
    void sig_localSearchInited(bool ok);
    void sig_localSearchFinshed(bool ok);
    void sig_localSearchResult(int start, int count, const QList<KSearchResultInfo>& results);

public slots:
    void slot_initedSearch();
    void slot_initializedError(int code);
    void slot_searchFinished();
    void slot_getSearchResultFinished(int start, int count, const QList<KSearchResultInfo>& results);
    void slot_aboutToQuit();

private:
    KNarvBoxMiniEverythingSearchWrapper();

    bool loadLibrary();
    bool isAlive() const { return !m_engine.isNull(); }

    QPointer<KEverythingEngineHelper> m_engine;
    bool m_libraryLoaded = false;
    bool m_initialising = false;
};
