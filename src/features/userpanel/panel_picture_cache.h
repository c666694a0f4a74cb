// The cache of the personal panel's remote pictures: a folder of the add-on's data, filled once per picture and used
// again without asking.
#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;

namespace userpanel {

using PictureFiles = QMap<QString, QString>;

/// The folder "traymenures" of the add-on's data, made when missing.
QString panelPictureCacheDir();
/// The files of \a addresses that the cache holds, and the addresses that it lacks. An address that gives no plain
/// file name is neither.
std::pair<PictureFiles, QStringList> findCachedPanelPictures(const QStringList& addresses);
/// Calls \a callback with the file of each address that could be had, while \a owner lives: at once when all are
/// cached, otherwise once the missing ones are downloaded or have failed.
void loadPanelPictures(QObject* owner, const QStringList& addresses, std::function<void(const PictureFiles&)> callback);
/// Removes the folder with every picture in it.
void clearPanelPictureCache();

} // namespace userpanel

/// Downloads pictures into a folder, all at once, and reports the files of those that came whole and are pictures.
class KHttpIconDownloader : public QObject
{
    Q_OBJECT

public:
    explicit KHttpIconDownloader(QObject* parent = nullptr);

    /// An entry may hold several addresses separated by ";". Without \a callback, onDownloadIconFinished() reports.
    void start(const QStringList& addresses, const QString& folder,
               std::function<void(const userpanel::PictureFiles&)> callback = {});
    /// The file for \a address in the folder; empty for an address that gives no plain file name.
    QString localFilePath(const QString& address) const;

signals:
    void onDownloadIconFinished(const userpanel::PictureFiles& files);

private slots:
    void onStart();
    void onReplyFinished();

private:
    void finish();

    int m_pending = 0;
    QString m_folder;
    QStringList m_addresses;
    userpanel::PictureFiles m_results;
    std::function<void(const userpanel::PictureFiles&)> m_callback;
    QNetworkAccessManager* m_network;
};
