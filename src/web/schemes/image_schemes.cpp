/*
 * Supplies skin pictures and icons for two page address schemes, and builds the answer that tells
 * a page which of its icons exist. Both scheme handlers take pictures from the same theme and
 * differ in how they treat the options of an icon address. The answer builder gets its loader and
 * address maker from the caller, so it is bound to neither scheme.
 */
#include "web/schemes/image_schemes.h"

#include "uikit/draw/draw_helper.h"
#include "uikit/skin/file_type_icons.h"

const NarvBoxWebViewImageSchemeHandler* NarvBoxWebViewImageSchemeHandler::instance()
{
    // Built on the first call and kept for the life of the program; callers must not delete it.
    static const NarvBoxWebViewImageSchemeHandler handler;
    return &handler;
}

QImage NarvBoxWebViewImageSchemeHandler::themeImage(const QString& className, const QString& property) const
{
    return PyraLiteUi::KDrawHelper::getImageFromTheme(className, property);
}

QIcon NarvBoxWebViewImageSchemeHandler::icon(const QString& name, const QStringList& options) const
{
    // An address with options gets a null icon, even if the name exists.
    return options.isEmpty() ? PyraLiteUi::KDrawHelper::loadIcon(name) : QIcon();
}

const NarvboxWebImageSchemeHandler* NarvboxWebImageSchemeHandler::instance()
{
    static const NarvboxWebImageSchemeHandler handler;
    return &handler;
}

QImage NarvboxWebImageSchemeHandler::themeImage(const QString& className, const QString& property) const
{
    return PyraLiteUi::KDrawHelper::getImageFromTheme(className, property);
}

QIcon NarvboxWebImageSchemeHandler::icon(const QString& name, const QStringList& options) const
{
    // As QVariant reads a flag: empty, "0" and "false" in any case are false.
    const bool isSuffix = !options.isEmpty() && QVariant(options.first()).toBool();
    return isSuffix ? KFileTypeIconEngine::iconForSuffix(name) : PyraLiteUi::KDrawHelper::loadIcon(name);
}

namespace narvbox::web {

QJsonObject iconAddresses(const QVariantList& icons, const std::function<QIcon(const QString&)>& load,
                          const IconAddress& address)
{
    QJsonObject answer;
    for (const QVariant& entry : icons) {
        const QVariantMap icon = entry.toMap();
        const QString name = icon.value("name").toString();
        // A null icon offers no sizes, so its name is answered with an empty object.
        const bool exists = !load(name).availableSizes(QIcon::Normal, QIcon::Off).isEmpty();
        answer.insert(name, exists ? QJsonObject{{"path", address(name, icon.value("width").toString(),
                                                                  icon.value("height").toString())}}
                                   : QJsonObject());
    }
    return answer;
}

} // namespace narvbox::web
