#pragma once

#include "platform/web/skin_image_scheme.h"

#include <QJsonObject>
#include <QVariantList>

#include <functional>

/// Serves the skin's pictures to the pages of the web-view base, as "searchimg" addresses. They come from the skin in
/// which the skin handler found them, so that every address it gives out is served.
class NarvBoxWebViewImageSchemeHandler : public KSkinImageSchemeHandler
{
public:
    static inline const QString schemeName = QStringLiteral("searchimg");
    static const NarvBoxWebViewImageSchemeHandler* instance();

protected:
    QImage themeImage(const QString& className, const QString& property) const override;
    QIcon icon(const QString& name, const QStringList& options) const override;
};

/// Serves the add-on's skin pictures and file-type icons as "rivavezera" addresses. An icon address may end in a part
/// "true", which makes its name a file suffix.
class NarvboxWebImageSchemeHandler : public KSkinImageSchemeHandler
{
public:
    static inline const QString schemeName = QStringLiteral("rivavezera");
    static const NarvboxWebImageSchemeHandler* instance();

protected:
    QImage themeImage(const QString& className, const QString& property) const override;
    QIcon icon(const QString& name, const QStringList& options) const override;
};

namespace narvbox::web {

using IconAddress = std::function<QString(const QString& name, const QString& width, const QString& height)>;

/// Answers a page's list of icons, {"name", "width", "height"}: each name with {"path": its address}, or with an empty
/// object when \a load finds no such icon. A repeated name keeps its last entry.
QJsonObject iconAddresses(const QVariantList& icons, const std::function<QIcon(const QString&)>& load,
                          const IconAddress& address);

} // namespace narvbox::web
