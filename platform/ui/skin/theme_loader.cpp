/*
 * Reads JSON descriptions into one table for each kind of value, keyed by class and property, and
 * answers queries from them with the caller's fallback for what is absent. A later description
 * overrides an earlier one key by key, so clear must come first when a look is to start afresh.
 * The bytes of images are read during loading but decoded on request. The natural size is then
 * kept beside the bytes, and other sizes go into a bounded cache.
 */
#include "platform/ui/skin/theme_loader.h"

#include "platform/ui/lite_style.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A file that cannot be opened gives empty bytes, which later fail as JSON or as an image, so
// callers need no check of their own.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QFont toFont(const QJsonObject& value)
{
    static const QHash<QString, QFont::Weight> weights = {
        {"medium", QFont::Medium}, {"semibold", QFont::DemiBold}, {"bold", QFont::Bold}};
    // A weight that is absent or not in the table becomes normal.
    return KLiteStyle::font(value["font"].toInt(), weights.value(value["weight"].toString(), QFont::Normal));
}

QGradient toGradient(const QJsonObject& value)
{
    const bool horizontal = value["direction"] == "horizontal";
    QLinearGradient gradient(0, 0, horizontal ? 1 : 0, horizontal ? 0 : 1);
    // Makes the coordinates relative to the shape that is painted, so one gradient from 0 to 1
    // fits every size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    const QJsonArray stops = value["gradient"].toArray();
    // Spreads the colours evenly: three land at 0, 0.5 and 1. The lower bound of 1 puts a single
    // colour at 0 instead of dividing by zero.
    for (int i = 0; i < stops.size(); ++i)
        gradient.setColorAt(double(i) / std::max(1, stops.size() - 1), QColor(stops[i].toString()));
    return gradient;
}

/// Decodes straight to the wanted size, which keeps a drawing sharp.
QImage decode(QByteArray contents, const std::function<QSize(const QSize& natural)>& sizeFor)
{
    QBuffer buffer(&contents);
    QImageReader reader(&buffer);
    // The size is known before the pixels are decoded, and the scaled size has to be set before
    // read to have an effect.
    reader.setScaledSize(sizeFor(reader.size()));
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

bool IKThememLoader::load(const QString& file)
{
    // Text that does not parse gives an empty object, so the loop adds nothing, earlier values
    // stay and the result is false.
    const QJsonDocument document = QJsonDocument::fromJson(contentsOf(file));
    const QJsonObject classes = document.object();
    const QString folder = QFileInfo(file).path();
    for (auto themeClass = classes.begin(); themeClass != classes.end(); ++themeClass) {
        m_classes.insert(themeClass.key());
        const QJsonObject properties = themeClass->toObject();
        for (auto property = properties.begin(); property != properties.end(); ++property)
            addValue({themeClass.key(), property.key()}, *property, folder);
    }
    // The cache keys hold no trace of the description, so an image that was just replaced would
    // otherwise still be served in its old form.
    m_scaledImages.clear();
    return document.isObject();
}

void IKThememLoader::addValue(const Key& key, const QJsonValue& value, const QString& folder)
{
    // Brings the short forms to the long one: "#ff0000" becomes {"color": "#ff0000"} and 4 becomes
    // {"hint": 4}. An object passes as it is and may fill several tables under one key.
    const QJsonObject kinds =
        value.isObject() ? value.toObject() : QJsonObject{{value.isString() ? "color" : "hint", value}};
    if (kinds.contains("color"))
        m_colors.insert(key, QColor(kinds["color"].toString()));
    if (kinds.contains("hint"))
        m_hints.insert(key, kinds["hint"].toInt());
    if (kinds.contains("font"))
        m_fonts.insert(key, toFont(kinds));
    if (kinds.contains("gradient"))
        m_gradients.insert(key, toGradient(kinds));
    // A relative path starts at the folder of the description that names it. The insert replaces
    // the whole picture, so an already decoded image of an earlier description goes too.
    if (kinds.contains("image")) {
        // Read now, so that painting touches no file.
        m_pictures.insert(key, {contentsOf(QDir(folder).filePath(kinds["image"].toString()))});
        // Only properties with this prefix count for hasImage; other images can still be fetched
        // by name.
        if (key.second.startsWith("bgImage"))
            m_classesWithImages.insert(key.first);
    }
}

void IKThememLoader::clear()
{
    m_classes.clear();
    m_classesWithImages.clear();
    m_colors.clear();
    m_fonts.clear();
    m_gradients.clear();
    m_hints.clear();
    m_pictures.clear();
    m_scaledImages.clear();
}

bool IKThememLoader::hasClass(const QString& className) const
{
    return m_classes.contains(className);
}

bool IKThememLoader::hasImage(const QString& className) const
{
    return m_classesWithImages.contains(className);
}

QColor IKThememLoader::getColor(const QString& className, const QString& property, const QColor& fallback) const
{
    return m_colors.value({className, property}, fallback);
}

QFont IKThememLoader::getFont(const QString& className, const QString& property, const QFont& fallback) const
{
    return m_fonts.value({className, property}, fallback);
}

QGradient noGradient()
{
    QGradient gradient;
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

QGradient IKThememLoader::getGradient(const QString& className, const QString& property,
                                      const QGradient& fallback) const
{
    return m_gradients.value({className, property}, fallback);
}

int IKThememLoader::getHint(const QString& className, const QString& property, int fallback) const
{
    return m_hints.value({className, property}, fallback);
}

QImage IKThememLoader::getImage(const QString& className, const QString& property, const QImage& fallback) const
{
    const auto picture = m_pictures.find({className, property});
    if (picture == m_pictures.end())
        return fallback;
    // A null image means not decoded yet, which is why the table is mutable. Bytes that fail to
    // decode are tried again on each call, and the caller gets the fallback.
    if (picture->natural.isNull())
        picture->natural = decode(picture->contents, qOverload<const QSize&>(&KLiteStyle::dpiScaledSize));
    return picture->natural.isNull() ? fallback : picture->natural;
}

QImage IKThememLoader::getScaledImage(const QString& className, const QString& property, const QSize& size,
                                      Qt::AspectRatioMode mode, const QImage& fallback) const
{
    const auto picture = m_pictures.constFind({className, property});
    if (picture == m_pictures.cend() || size.isEmpty())
        return fallback;
    // A 40x20 request that keeps the aspect ratio has a key such as "40x20/1/SomeClass/bgImage".
    // The names are appended after the arg calls, so a percent sign in them is not taken for a
    // placeholder.
    const QString key =
        QStringLiteral("%1x%2/%3/").arg(size.width()).arg(size.height()).arg(mode) + className + '/' + property;
    // The cache owns the object and may drop it at a later insert; the returned copy shares the
    // pixels and stays valid.
    if (const QImage* cached = m_scaledImages.object(key))
        return *cached;
    // A 100x50 image asked for at 40x40 becomes 40x20 when the ratio is kept, and 80x40 when it
    // expands.
    const QImage image = decode(picture->contents, [&](const QSize& natural) { return natural.scaled(size, mode); });
    if (image.isNull())
        return fallback;
    // The cost is in bytes, against a budget of 32 MiB. QCache deletes an object that exceeds the
    // budget at once, so the local image is returned and not the cached one.
    m_scaledImages.insert(key, new QImage(image), int(image.sizeInBytes()));
    return image;
}
