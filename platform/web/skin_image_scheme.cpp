/*
 * Turns an address of the skin into PNG bytes: request() looks in its cache first, and otherwise
 * has draw() split the path and fetch the picture through themeImage() or icon(), which a subclass
 * may replace. Whatever cannot be drawn ends as an empty answer and is not cached.
 */
#include "platform/web/skin_image_scheme.h"

#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"

#include <QBuffer>

namespace {

/// The size is the page's to choose, and is paid for in our memory.
constexpr int kMaxIconLength = 512;

int iconLength(const QString& text)
{
    // Text that is no number counts as 0, which draw() answers with no picture. The limit applies
    // before the scaling: 9999 becomes px(512).
    return px(std::clamp(text.toInt(), 0, kMaxIconLength));
}

} // namespace

const KSkinImageSchemeHandler* KSkinImageSchemeHandler::instance()
{
    static const KSkinImageSchemeHandler handler;
    return &handler;
}

QString KSkinImageSchemeHandler::address(const QString& scheme, const QStringList& parts)
{
    QString address = scheme + "://skin";
    for (const QString& part : parts)
        address += '/' + QUrl::toPercentEncoding(part, ":;");
    return address;
}

QByteArray KSkinImageSchemeHandler::request(const QUrl& url) const
{
    if (url.authority() != "skin")
        return {};
    const QString path = url.path(QUrl::FullyDecoded);
    // With the skin's name in the key, a change of skin does not bring up the old skin's pictures.
    const QString key = (KLiteSkin::current() ? KLiteSkin::current()->skinName() : QString()) + path;
    if (const QByteArray* cached = m_pictures.object(key))
        return *cached;

    const QImage image = draw(path.split('/', Qt::SkipEmptyParts));
    QBuffer png;
    if (image.isNull() || !image.save(&png, "PNG"))
        return {};
    // The cache owns the copy, counts its bytes, and deletes it at once if it alone exceeds the
    // limit, so the answer is taken from the buffer instead.
    m_pictures.insert(key, new QByteArray(png.data()), png.data().size());
    return png.data();
}

QImage KSkinImageSchemeHandler::themeImage(const QString& className, const QString& property) const
{
    return KDrawHelper::getImageFromTheme(className, property);
}

QIcon KSkinImageSchemeHandler::icon(const QString& name, const QStringList& options) const
{
    return options.isEmpty() ? KDrawHelper::loadIcon(name) : QIcon();
}

QImage KSkinImageSchemeHandler::draw(const QStringList& parts) const
{
    if (parts.size() == 3 && parts[0] == "prop")
        return themeImage(parts[1], parts[2]);
    if (parts.size() < 4 || parts[0] != "icon")
        return {};
    const QSize size(iconLength(parts[1]), iconLength(parts[2]));
    return size.isEmpty() ? QImage() : icon(parts[3], parts.mid(4)).pixmap(size).toImage();
}
