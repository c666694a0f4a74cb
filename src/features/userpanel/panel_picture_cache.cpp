/*
 * Turns picture addresses into files of one cache folder and downloads what the folder lacks.
 * loadPanelPictures() sorts the addresses into cached and missing ones and hands the missing ones
 * to a KHttpIconDownloader, which requests them together, counts the replies back in and reports
 * once after the last. Both sides take the file name from pictureCacheName(), so a picture stored
 * by the downloader is found by the next lookup. Requests and replies run through the event loop
 * of the downloader's thread.
 */
#include "features/userpanel/panel_picture_cache.h"

#include "features/userpanel/panel_functions.h"
#include "features/userpanel/picture_download.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace userpanel {

/// Every reply carries the address that it is for.
const char kAddressProperty[] = "Prop_Url";

namespace {

QString cacheFolder()
{
    return addonDirPath(static_cast<int>(AddonDir::Data), true) + "/traymenures";
}

} // namespace

QString panelPictureCacheDir()
{
    const QString folder = cacheFolder();
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

std::pair<PictureFiles, QStringList> findCachedPanelPictures(const QStringList& addresses)
{
    const QString folder = panelPictureCacheDir();
    PictureFiles cached;
    QStringList missing;
    for (const QString& address : addresses) {
        const QString name = pictureCacheName(address);
        if (name.isEmpty())
            continue;
        if (const QString file = folder + '/' + name; QFileInfo::exists(file))
            cached.insert(address, file);
        else
            missing << address;
    }
    return {cached, missing};
}

void loadPanelPictures(QObject* owner, const QStringList& addresses, std::function<void(const PictureFiles&)> callback)
{
    auto [cached, missing] = findCachedPanelPictures(addresses);
    if (missing.isEmpty()) {
        callback(cached);
        return;
    }
    // It has no parent, so it outlives an owner that dies meanwhile: the pictures still reach the
    // cache, and the lambda below deletes the downloader at the end.
    auto* downloader = new KHttpIconDownloader;
    QObject::connect(
        downloader, &KHttpIconDownloader::onDownloadIconFinished, downloader,
        [downloader, cached, callback, owner = QPointer<QObject>(owner)](const PictureFiles& downloaded) {
            PictureFiles all = cached;
            for (auto it = downloaded.begin(); it != downloaded.end(); ++it)
                all.insert(it.key(), it.value());
            if (owner)
                callback(all);
            // The lambda runs inside the downloader's own emit, so the deletion has to wait for
            // the event loop.
            downloader->deleteLater();
        },
        Qt::DirectConnection);
    downloader->start(missing, panelPictureCacheDir());
}

void clearPanelPictureCache()
{
    // The plain path is enough here; panelPictureCacheDir() would make the folder just to have it
    // removed.
    QDir(cacheFolder()).removeRecursively();
}

} // namespace userpanel

KHttpIconDownloader::KHttpIconDownloader(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

void KHttpIconDownloader::start(const QStringList& addresses, const QString& folder,
                                std::function<void(const userpanel::PictureFiles&)> callback)
{
    m_folder = folder;
    m_addresses = addresses;
    m_callback = std::move(callback);
    // Queued, so that start() returns before anything is reported, even when no download turns out
    // to be needed.
    QMetaObject::invokeMethod(this, &KHttpIconDownloader::onStart, Qt::QueuedConnection);
}

QString KHttpIconDownloader::localFilePath(const QString& address) const
{
    const QString name = userpanel::pictureCacheName(address);
    return name.isEmpty() ? QString() : m_folder + '/' + name;
}

void KHttpIconDownloader::onStart()
{
    for (const QString& entry : std::as_const(m_addresses)) {
        // Results are keyed by the single address, not by the entry: "p/a.png;p/b.png" can give
        // two results.
        for (const QString& address : entry.split(';')) {
            const QString local = localFilePath(address);
            if (local.isEmpty())
                continue;
            if (QFileInfo::exists(local)) {
                m_results.insert(address, local);
                continue;
            }
            // Counting while sending works because the finished signal is connected queued: no
            // reply is handled before this loop ends, so the count cannot fall to 0 halfway.
            ++m_pending;
            QNetworkReply* reply = userpanel::getPicture(m_network, address);
            reply->setProperty(userpanel::kAddressProperty, address);
            connect(reply, &QNetworkReply::finished, this, &KHttpIconDownloader::onReplyFinished, Qt::QueuedConnection);
        }
    }
    if (m_pending == 0)
        finish();
}

void KHttpIconDownloader::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // The deletion is deferred, so the address and the body can still be read below.
    reply->deleteLater();
    const QString address = reply->property(userpanel::kAddressProperty).toString();
    // Only a picture that arrived whole is kept; nothing is written for the rest.
    if (const QString local = localFilePath(address); userpanel::storePicture(userpanel::pictureBody(reply), local))
        m_results.insert(address, local);
    // Failed replies are counted down as well; otherwise one failure would hold back the whole
    // report.
    if (--m_pending == 0)
        finish();
}

void KHttpIconDownloader::finish()
{
    if (m_callback)
        m_callback(m_results);
    else
        emit onDownloadIconFinished(m_results);
}
