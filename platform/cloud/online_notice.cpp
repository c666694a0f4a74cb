#include "platform/cloud/online_notice.h"

#include "platform/runtime/logger.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace cloud {

const QSet<QString>& onlineAccountWindows()
{
    static const QSet<QString> windows = {
        "modifyLocalSyncFolderPath",
        "openCloudSpacePage",
        "openDesktopCloudSyncSpacePage",
        "reportCloudDoc",
        "showAccountListDlg",
        "showAddMobileDeviceDlg",
        "showCloudSyncFolderSetting",
        "showDownloadApproval",
        "showFailureDetails",
        "showPayGuideWindow",
        "showUpgradeVip",
        "showUserIdentityVerifyDialog",
        "showUserOpenPrivateFolder",
        "syncCloudFolderToLocalPath",
        "upgradePlusVip",
    };
    return windows;
}

void showOnlineAccountNotice()
{
    const QString text =
        QObject::tr("This needs an online account. Narvbox is using a local account on this computer.");
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        KxLoggerLite::writeInfo("cloud", text);
        return;
    }

    static QPointer<QMessageBox> notice;
    if (!notice) {
        notice =
            new QMessageBox(QMessageBox::Information, "Narvbox", text, QMessageBox::Ok, QApplication::activeWindow());
        notice->setTextFormat(Qt::PlainText);
        notice->setWindowModality(Qt::NonModal);
        notice->setAttribute(Qt::WA_DeleteOnClose);
    }
    notice->show();
    notice->raise();
    notice->activateWindow();
}

} // namespace cloud
