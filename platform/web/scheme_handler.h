#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

/// Serves the addresses of one of the custom schemes. Every page may read the answers, whatever its origin.
class KxWebViewSchemeHandler
{
public:
    virtual ~KxWebViewSchemeHandler() = default;

    virtual QByteArray mimeType() const = 0;
    /// Empty for no answer.
    virtual QByteArray request(const QUrl& url) const = 0;
};

/// One of the schemes that zoreroz::prepareBrowser() registers, with a handler that lives as long as the process.
struct KxWebViewScheme
{
    QString name;
    const KxWebViewSchemeHandler* handler = nullptr;
};
