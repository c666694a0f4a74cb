/*
 * Turns icon names and file suffixes into image addresses for the history page, and finds the
 * picture again when such an address is requested. iconAddresses() writes the kind of name into
 * the address, and icon() reads it back to choose the same source.
 */
#include "features/history/history_image_scheme.h"

#include "uikit/draw/draw_helper.h"
#include "uikit/skin/file_type_icons.h"
#include "web/schemes/image_schemes.h"

const KHistoryDialogImageSchemeHandler* KHistoryDialogImageSchemeHandler::instance()
{
    // A local static is built once, on first use, even if several threads ask together.
    static const KHistoryDialogImageSchemeHandler handler;
    return &handler;
}

QIcon KHistoryDialogImageSchemeHandler::fileIcon(const QString& suffix)
{
    const QIcon icon = KFileTypeIconEngine::iconForSuffix(suffix);
    if (!icon.isNull())
        return icon;
    // Turns a name that starts with "filetypeicon_" into its "filelist_type_" counterpart; other
    // names pass unchanged.
    return PyraLiteUi::KDrawHelper::loadIcon(
        KFileTypeIconEngine::iconNameForSuffix(suffix).replace("filetypeicon_", "filelist_type_"));
}

QJsonObject KHistoryDialogImageSchemeHandler::iconAddresses(const QVariantList& icons, bool fileTypes)
{
    const auto load = [fileTypes](const QString& name) {
        const QIcon icon = fileTypes ? fileIcon(name) : PyraLiteUi::KDrawHelper::loadIcon(name);
        return icon.isNull() ? fileIcon("other") : icon;
    };
    const QString kind = fileTypes ? "true" : "false";
    return narvbox::web::iconAddresses(icons, load,
                                       [&](const QString& name, const QString& width, const QString& height) {
                                           // The kind has to come after the name: icon() expects
                                           // it as its first option.
                                           return address(schemeName, {"icon", width, height, name, kind});
                                       });
}

QImage KHistoryDialogImageSchemeHandler::themeImage(const QString& className, const QString& property) const
{
    return PyraLiteUi::KDrawHelper::getImageFromTheme(className, property);
}

QIcon KHistoryDialogImageSchemeHandler::icon(const QString& name, const QStringList& options) const
{
    // As QVariant reads a flag: empty, "0" and "false" in any case are false.
    const bool isSuffix = !options.isEmpty() && QVariant(options.first()).toBool();
    return isSuffix ? fileIcon(name) : PyraLiteUi::KDrawHelper::loadIcon(name);
}
