#pragma once

#include <QWebEnginePage>

namespace zoreroz {

/// The engine's page with our rules: a shipped page is never navigated away from, and each load has one clear outcome.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    enum class Outcome {
        Loaded,
        /// Only the address's fragment changed.
        Moved,
        /// Given up, with the earlier document still in place.
        Aborted,
        Failed,
    };

    explicit BrowserPage(QObject* parent);

    /// Loads \a url, also when it is the current one.
    void open(const QUrl& url);

signals:
    void navigationStarted();
    void loadEnded(const QUrl& url, zoreroz::BrowserPage::Outcome outcome);
    void certificateRejected(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool certificateError(const QWebEngineCertificateError& error) override;

private:
    void startNavigation(const QUrl& url);
    void onLoadFinished(bool ok);

    QUrl m_target;
    bool m_staysOnShippedPages = false;
    bool m_loading = false;
    bool m_hasDocument = false;
    int m_navigation = 0;
};

} // namespace zoreroz
