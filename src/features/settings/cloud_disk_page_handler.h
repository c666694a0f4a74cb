#pragma once

#include "core/request.h"
#include "features/settings/settings_api_handler.h"

/// "cloudsettings.narvclouddisk": the cloud drive's section of the settings pages. Whether the section is offered,
/// the drive's entry in the file manager, and the cloud folders that the cache keeps current by itself.
class KCloudDiskPageHandler : public KCloudSettingsApiHandler
{
    Q_OBJECT

public:
    KCloudDiskPageHandler(QObject* parent, KxWebViewAsynJSObject* jsObject);

    /// The file whose presence says that the drive is installed.
    static QString driveMarkerPath();

public slots:
    void getCloudDiskPageVisible(KxWebViewJSContext& context);
    void getCloudDiskEntryVisible(KxWebViewJSContext& context);
    void setCloudDiskEntryVisible(KxWebViewJSContext& context);
    void getSpecialInfoList(KxWebViewJSContext& context);
    void getInfoListFromServer(KxWebViewJSContext& context);
    void getCloudFoldersAutoSyncType(KxWebViewJSContext& context);
    void changedAutoSyncCloudFolderList(KxWebViewJSContext& context);
    void getNARVDriveDisplayName(KxWebViewJSContext& context);

private:
    void onReadMsgListArrived(const QMap<QString, QString>& message);
    /// Both lists of folders: the page's "params" go to the service as they are, and its "response" comes back.
    void askFolderList(KxWebViewJSContext& context, Request<DrelIpcResult> (*request)(const QString&, QVariantMap),
                       const QString& method);
};
