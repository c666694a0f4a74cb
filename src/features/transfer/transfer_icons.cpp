#include "features/transfer/transfer_icons.h"

#include "core/helpers/file_types.h"
#include "platform/ui/lite_style.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QJsonObject>
#include <QPixmap>

namespace {

constexpr int kIconSize = 40;

} // namespace

QJsonArray TransferIcons::iconsFor(const QStringList& paths)
{
    QJsonArray icons;
    QStringList done;
    for (const QString& path : paths) {
        const QString suffix = QFileInfo(QDir::toNativeSeparators(path)).suffix();
        if (done.contains(suffix))
            continue;
        const bool own = isOwnIcon(suffix);
        QString icon = own ? QString() : m_cache.value(suffix);
        if (icon.isEmpty()) {
            icon = render(path);
            if (!own && !icon.isEmpty())
                m_cache.insert(suffix, icon);
        }
        if (!own)
            done << suffix;
        QJsonObject element{{"suffix", suffix}, {"localFullPath", path}};
        if (!icon.isEmpty())
            element.insert("icon", icon);
        icons.append(element);
    }
    return icons;
}

bool TransferIcons::isOwnIcon(const QString& suffix)
{
    return suffix.compare("exe", Qt::CaseInsensitive) == 0 || suffix.compare("lnk", Qt::CaseInsensitive) == 0
           || suffix.compare("desktop", Qt::CaseInsensitive) == 0;
}

QString TransferIcons::render(const QString& path)
{
    ++m_renderCount;
    const QIcon icon = narvbox::NarvBoxHelper::fileTypeIconFromSuffix(QFileInfo(path));
    const QPixmap picture = icon.isNull() ? QPixmap() : icon.pixmap(KLiteStyle::dpiScaledSize(kIconSize, kIconSize));
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {};
    return QString::fromLatin1(bytes.toBase64());
}
