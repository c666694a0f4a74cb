#include "syncassistant/program_icons.h"

#include "platform/ui/draw_helper.h"

#include <QBuffer>
#include <QIcon>
#include <QPixmap>

namespace narvbox {

namespace {

/// Installers have a picture of their own; the suffix is compared as it is written.
QString fallbackType(const QString& suffix)
{
    return suffix == "exe" || suffix == "apk" || suffix == "dmg" ? "msi" : "other";
}

} // namespace

QString ProgramIcons::encoded(const QString& suffix, const QSize& size)
{
    const QString key = QString("%1:%2x%3").arg(suffix).arg(size.width()).arg(size.height());
    if (const auto found = m_encoded.constFind(key); found != m_encoded.constEnd())
        return *found;
    QIcon icon = KDrawHelper::loadFileIconBySuffix(suffix);
    if (icon.isNull())
        icon = KDrawHelper::loadFileIconByType(fallbackType(suffix));
    QByteArray png;
    QBuffer buffer(&png);
    QString text;
    if (buffer.open(QIODevice::WriteOnly) && icon.pixmap(size, QIcon::Normal, QIcon::Off).save(&buffer, "PNG"))
        text = QString::fromLatin1(png.toBase64());
    m_encoded.insert(key, text);
    return text;
}

} // namespace narvbox
