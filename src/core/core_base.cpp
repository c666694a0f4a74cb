#include "core/core_base.h"

#include "core/client_svr_proxy.h"
#include "core/cloud_svr.h"
#include "core/helpers/module_paths.h"
#include "core/main_window_base.h"
#include "core/request.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/translators.h"
#include "platform/runtime/usage_reporter.h"
#include "platform/ui/core_application.h"
#include "platform/ui/skin/skin.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<NarvBoxCoreBase*> theCore = nullptr;
bool independentProcess = false;

constexpr char kSkinSuffix[] = "_narvbox";
constexpr char kWhiteSkin[] = "2018white_narvbox";
/// The skin that every installation has; kept here too, since the skin classes lie above the core.
constexpr char kBaseSkin[] = "2019zezudev";

void log(const QString& text)
{
    KxLoggerLite::writeInfo("narvbox", text);
}

/// A skin name comes from another process and becomes a folder below ours.
bool isPlainFolderName(const QString& name)
{
    static const QRegularExpression unsafe(R"([/\\\p{Cc}])");
    return !name.isEmpty() && name != "." && name != ".." && !name.contains(unsafe);
}

bool skinFolderExists(const QString& name)
{
    return QFile::exists(narvbox::NarvBoxHelper::skinFilePath("res/" + name));
}

} // namespace

NarvBoxCoreBase::NarvBoxCoreBase(NarvBoxCloudSvr* cloudSvr, QObject* parent)
    : QObject(parent)
    , m_cloudSvr(cloudSvr ? cloudSvr : new NarvBoxCloudSvr(this))
    , m_clientSvr(new NarvBoxClientSvrProxy(this))
{
    theCore = this;
}

NarvBoxCoreBase::~NarvBoxCoreBase()
{
    retire();
}

void NarvBoxCoreBase::retire()
{
    if (theCore == this)
        theCore = nullptr;
}

NarvBoxCoreBase* NarvBoxCoreBase::instance()
{
    return theCore;
}

bool NarvBoxCoreBase::isIndependentProcess()
{
    return independentProcess;
}

void NarvBoxCoreBase::setIndependentProcess(bool independent)
{
    independentProcess = independent;
}

NarvBoxCloudSvr* NarvBoxCoreBase::cloudSvr() const
{
    return m_cloudSvr;
}

NarvBoxMainWindowBase* NarvBoxCoreBase::mainWindow() const
{
    return m_mainWindow;
}

void NarvBoxCoreBase::setMainWindow(NarvBoxMainWindowBase* window)
{
    m_mainWindow = window;
}

KClientSvrProxy* NarvBoxCoreBase::clientSvr() const
{
    return m_clientSvr;
}

KDcInfoC* NarvBoxCoreBase::dcInfo() const
{
    return KDcInfoC::instance();
}

void NarvBoxCoreBase::installTranslation()
{
    if (qzr::KAppTranslators* translator = KCoreApplication::translator())
        translator->installTranslation(narvbox::NarvBoxHelper::muiDirPath(), {qzr::kNarvboxTranslation});
}

void NarvBoxCoreBase::uninstallTranslation()
{
    if (qzr::KAppTranslators* translator = KCoreApplication::translator())
        translator->uninstallTranslation(narvbox::NarvBoxHelper::muiDirPath());
}

QString NarvBoxCoreBase::lastSkinName(const QString& userId, const QString& appName)
{
    const QString owner = userId.isEmpty() ? "default/" + appName : userId + '/' + appName;
    return qzr::kcc::flushRead("narvoffice/common/kskin/" + owner + "/lastSkin", QString()).toString();
}

void NarvBoxCoreBase::notifySkinChanged(const QString& skinName)
{
    QString name = skinName + kSkinSuffix;
    if (skinName.isEmpty()) {
        log("NarvBoxCoreBase::notifySkinChanged skinName is empty");
        name = kWhiteSkin;
    }
    if (!isPlainFolderName(name) || !skinFolderExists(name)) {
        log(QString("NarvBoxCoreBase::notifySkinChanged skinName[%1] is not exists").arg(name));
        name = skinFolderExists(kWhiteSkin) ? kWhiteSkin : kBaseSkin;
    }
    if (KLiteSkin* own = skin())
        own->switchSkin(name, false);
}

void NarvBoxCoreBase::onNotifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    if (!actions.contains("commandline")) {
        log("NarvBoxCoreBase::onNotifyActionsMapDefault no commandline param");
        return;
    }
    if (actions.value("commandline").compare("notifySkinChanged", Qt::CaseInsensitive) != 0)
        return;
    notifySkinChanged(QString::fromUtf8(QByteArray::fromBase64(actions.value("curSkinName").toUtf8())));
}

void NarvBoxCoreBase::onIpcTransmission(const QString& key, const QString& value)
{
    if (key == narvbox::kActiveWindowKey)
        handleCommandLine(value, false);
}

void NarvBoxCoreBase::showMiniSearch(bool fromMainWindow, bool fromSyncAssistant)
{
    m_windows.open(CoreWindow::MiniSearch,
                   QVariantMap{{"fromMainWindow", fromMainWindow}, {"fromSyncAssistant", fromSyncAssistant}});
}

void NarvBoxCoreBase::onExitNarvboxAndTray()
{
    listRequest("exitTrayByNarvbox").send(this, &NarvBoxCoreBase::onExitTrayByNarvbox);
}

void NarvBoxCoreBase::onExitTrayByNarvbox(bool, const QString&, const KRpcResponse&)
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

namespace narvbox {

NarvBoxCloudSvr* cloudSvr()
{
    const NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    return core ? core->cloudSvr() : nullptr;
}

NarvBoxMainWindowBase* mainWindow()
{
    const NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    return core ? core->mainWindow() : nullptr;
}

KCloudSvrProxy* processCloudSvr()
{
    if (NarvBoxCloudSvr* service = cloudSvr())
        return service;
    return KCloudSvrProxy::current();
}

KDrelIpcLoginCache loginInfo()
{
    KDrelIpcLoginCache login;
    if (const KCloudSvrProxy* proxy = processCloudSvr())
        proxy->getUserLoginInfo(login);
    return login;
}

bool isSignedIn()
{
    const KCloudSvrProxy* proxy = processCloudSvr();
    return proxy && proxy->isLogined();
}

QString signedInUserId()
{
    const KCloudSvrProxy* proxy = processCloudSvr();
    return proxy ? proxy->loginInfo().userId : QString();
}

void showMessage(const QString& plainText, QWidget* parent)
{
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMessage({}, plainText, parent);
}

} // namespace narvbox
