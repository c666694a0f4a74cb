#include "web/helpers/file_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <QtEndian>

namespace narvbox::NarvBoxHelper {
namespace {

// How the common file managers tell a cut from a copy.
const QString gnomeFilesMimeType = QStringLiteral("x-special/gnome-copied-files");
const QString kdeCutMimeType = QStringLiteral("application/x-kde-cutselection");

} // namespace

bool clipboardHasFiles(bool dropListOnly)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    const QList<QUrl> urls = data->urls();
    const bool hasLocalFiles = std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    return hasLocalFiles || (!dropListOnly && data->hasFormat(cloudIdsMimeType));
}

QMimeData* fileMimeData(const QStringList& cloudIds, const QStringList& localPaths, bool isMove)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QStringList addresses;
    for (const QString& path : localPaths) {
        urls << QUrl::fromLocalFile(path);
        addresses << urls.last().toString(QUrl::FullyEncoded);
    }
    if (!urls.isEmpty()) {
        data->setUrls(urls);
        data->setData(gnomeFilesMimeType, ((isMove ? "cut\n" : "copy\n") + addresses.join('\n')).toUtf8());
        if (isMove)
            data->setData(kdeCutMimeType, "1");
    }
    if (!cloudIds.isEmpty())
        data->setData(cloudIdsMimeType, cloudIds.join('\n').toUtf8());

    const quint32 effect = isMove ? Move : (cloudIds.isEmpty() ? Copy : CloudCopy);
    QByteArray effectBytes(sizeof(effect), Qt::Uninitialized);
    qToLittleEndian(effect, effectBytes.data());
    data->setData(dropEffectMimeType, effectBytes);
    return data;
}

bool copyFilesToClipboard(const QStringList& cloudIds, const QStringList& localPaths, bool isMove)
{
    if (cloudIds.isEmpty() && localPaths.isEmpty())
        return false;
    QGuiApplication::clipboard()->setMimeData(fileMimeData(cloudIds, localPaths, isMove));
    return true;
}

} // namespace narvbox::NarvBoxHelper
