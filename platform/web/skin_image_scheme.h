#pragma once

#include "platform/web/scheme_handler.h"

#include <QCache>
#include <QStringList>

class QIcon;
class QImage;

/// Serves the pictures of the platform's skin as PNG:
///   <scheme>://skin/prop/<theme class>/<property>
///   <scheme>://skin/icon/<width>/<height>/<name>, the size in 96-dpi pixels
class KSkinImageSchemeHandler : public KxWebViewSchemeHandler
{
public:
    static inline const QString schemeName = QStringLiteral("darovozo");
    static const KSkinImageSchemeHandler* instance();

    static QString address(const QString& scheme, const QStringList& parts);

    QByteArray mimeType() const override { return "image/png"; }
    QByteArray request(const QUrl& url) const override;

protected:
    virtual QImage themeImage(const QString& className, const QString& property) const;
    /// \a options are the parts of the address after the name.
    virtual QIcon icon(const QString& name, const QStringList& options) const;

private:
    QImage draw(const QStringList& parts) const;

    static constexpr int kCacheBytes = 4 << 20;
    mutable QCache<QString, QByteArray> m_pictures{kCacheBytes};
};
