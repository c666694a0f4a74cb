#pragma once

#include "web/js/web_view_js_obj_base.h"

#include <QMap>

class FileRadar20;

/// The radar page's "clientAPI": file lists, folders, icons, links, sharing and the page's own settings. A call that
/// needs the page's native side answers empty without it; the rest goes to it as signals, after the answer.
class FileradarJsObj20 : public NarvBoxWebViewJsObjBase
{
    Q_OBJECT

public:
    using NarvBoxWebViewJsObjBase::NarvBoxWebViewJsObjBase;

    /// The settings key of the page's registry calls, as they name it; they reach no other key.
    static QString ownRegistryPath();

signals:
    void sigSyncDir(int dirType, bool open);
    void sigOpenCloudDisk(int dirType);
    void sigUpdateCloudSpaceSize();
    void sigUpgradeVip(const QString& csource, const QString& payconfig, const QString& position,
                       const QString& component);
    void sigUpdateOverSize();
    void sigUpdateFolderInfo(int dirType);
    void sigTabChange(int dirType);

public slots:
    void getFileList(KxWebViewJSContext& context);
    void updateFolderInfo(KxWebViewJSContext& context);
    void getSyncStatus(KxWebViewJSContext& context);
    void closeDlg(KxWebViewJSContext& context);
    void isDir(KxWebViewJSContext& context);
    void openDir(KxWebViewJSContext& context);
    void syncDir(KxWebViewJSContext& context);
    void openCloudDisk(KxWebViewJSContext& context);
    void getCloudDiskPath(KxWebViewJSContext& context);
    void getVipType(KxWebViewJSContext& context);
    void updateCloudSpaceSize(KxWebViewJSContext& context);
    void getIcon(KxWebViewJSContext& context);
    void upgradeVip(KxWebViewJSContext& context);
    void updateOverSize(KxWebViewJSContext& context);
    void fileSizeLimit(KxWebViewJSContext& context);
    void enableCloudPrivilegeV2(KxWebViewJSContext& context);
    void openUrl(KxWebViewJSContext& context);
    void showTransmission(KxWebViewJSContext& context);
    void getDirRoot(KxWebViewJSContext& context);
    void openFile(KxWebViewJSContext& context);
    void shareFile(KxWebViewJSContext& context);
    void onTabChange(KxWebViewJSContext& context);
    void openVirtualCloudDisk(KxWebViewJSContext& context);
    void readReg(KxWebViewJSContext& context);
    void writeReg(KxWebViewJSContext& context);
    void selectDir(KxWebViewJSContext& context);
    void getDefaultDir(KxWebViewJSContext& context);
    void confirmDirModify(KxWebViewJSContext& context);
    void isSupportDirModify(KxWebViewJSContext& context);

private:
    FileRadar20* page() const;

    /// PNG icons in Base64, by suffix as the page wrote it.
    QMap<QString, QString> m_icons;
};
