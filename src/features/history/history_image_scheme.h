#pragma once

#include "platform/web/skin_image_scheme.h"

#include <QJsonObject>
#include <QVariantList>

/// Serves the history page's skin pictures and icons as "historyimg" addresses, rendered once for each size and kept.
/// An icon address that ends in "true" names a file suffix rather than a skin icon.
class KHistoryDialogImageSchemeHandler : public KSkinImageSchemeHandler
{
public:
    static inline const QString schemeName = QStringLiteral("historyimg");
    static const KHistoryDialogImageSchemeHandler* instance();

    /// The file-type icon of \a suffix, or the skin's list icon of its kind.
    static QIcon fileIcon(const QString& suffix);
    /// Answers a page's list of icons, {"name", "width", "height"}, with {"path"} for each icon that has pictures. One
    /// that the skin lacks is looked for as the icon of other files.
    static QJsonObject iconAddresses(const QVariantList& icons, bool fileTypes);

protected:
    QImage themeImage(const QString& className, const QString& property) const override;
    QIcon icon(const QString& name, const QStringList& options) const override;
};
