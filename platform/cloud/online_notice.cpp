/*
 * Tells the person that a feature needs an online account. A method name is turned into a
 * translated title, which is empty when the table has none, and the title goes to a message box
 * or, without a widget application, to the log. The box is shared between calls through a static
 * pointer, so showing it belongs on the GUI thread.
 */
#include "platform/cloud/online_notice.h"

#include "platform/os/paths.h"
#include "platform/runtime/logger.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>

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

QString onlineAccountWindowName(const QString& method)
{
    // Holds source texts that are only marked for translation; the lookup below translates at each
    // call, so the language installed at that moment counts. "showUpgradeVip" gives "Memberships",
    // while "reportCloudDoc", though in the set above, has no entry and gives an empty string.
    static const QHash<QString, const char*> names = {
        {"openCloudSpacePage", QT_TRANSLATE_NOOP("cloud", "Cloud space")},
        {"openDesktopCloudSyncSpacePage", QT_TRANSLATE_NOOP("cloud", "Cloud space")},
        {"showAccountListDlg", QT_TRANSLATE_NOOP("cloud", "Switch account")},
        {"showPayGuideWindow", QT_TRANSLATE_NOOP("cloud", "Memberships")},
        {"showUpgradeVip", QT_TRANSLATE_NOOP("cloud", "Memberships")},
        {"upgradePlusVip", QT_TRANSLATE_NOOP("cloud", "Memberships")},
    };
    const char* name = names.value(method);
    return name ? QCoreApplication::translate("cloud", name) : QString();
}

QMessageBox* makeNotOfferedNotice(const QString& name, QWidget* parent)
{
    const QString text = QObject::tr("This installation does not offer this: it needs an online account, and Narvbox "
                                     "is using a local account on this computer.");
    auto* notice = new QMessageBox(QMessageBox::Information, name.isEmpty() ? QStringLiteral("Narvbox") : name, text,
                                   QMessageBox::Ok, parent);
    // Keeps Qt from guessing whether a translated text is rich text.
    notice->setTextFormat(Qt::PlainText);
    // The product's own picture, which every program of it has, rather than a sign of the style's, which differs
    // between the programs that have the add-on's skin and those that have not.
    const QIcon logo(os::paths::moduleDir() + "/mui/default/icons/narv_cloud_logo.svg");
    notice->setWindowIcon(logo);
    const int size = notice->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, notice);
    notice->setIconPixmap(logo.pixmap(size, size));
    return notice;
}

void showNotOffered(const QString& name)
{
    // The cast is null for a console program, where creating a widget would abort the process.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        KxLoggerLite::writeInfo("cloud", (name.isEmpty() ? QString() : name + ": ") + "not offered here");
        return;
    }

    // Becomes null by itself when the box is deleted, be it on closing or together with the window
    // that was active when it was made.
    static QPointer<QMessageBox> notice;
    // One that was closed is on its way out, and would take the notice asked for now with it.
    if (notice && !notice->isVisible())
        notice.clear();
    if (!notice) {
        notice = makeNotOfferedNotice(name, QApplication::activeWindow());
        notice->setWindowModality(Qt::NonModal);
        notice->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A box still open is reused and only its title changes, as its text does not depend on the
    // name: "Memberships" may become "Cloud space".
    notice->setWindowTitle(name.isEmpty() ? QStringLiteral("Narvbox") : name);
    notice->show();
    notice->raise();
    notice->activateWindow();
}

void showOnlineAccountNotice(const QString& method)
{
    showNotOffered(onlineAccountWindowName(method));
}

} // namespace cloud
