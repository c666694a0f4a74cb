#include "core/core_base.h"

#include "core/cloud_svr.h"
#include "core/main_window_base.h"
#include "core/request.h"
#include "platform/runtime/usage_reporter.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<NarvBoxCoreBase*> theCore = nullptr;
bool independentProcess = false;

} // namespace

NarvBoxCoreBase::NarvBoxCoreBase(NarvBoxCloudSvr* cloudSvr, QObject* parent)
    : QObject(parent)
    , m_cloudSvr(cloudSvr ? cloudSvr : new NarvBoxCloudSvr(this))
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

KDcInfoC* NarvBoxCoreBase::dcInfo() const
{
    return KDcInfoC::instance();
}

void NarvBoxCoreBase::onIpcTransmission(const QString& key, const QString& value)
{
    if (key == narvbox::kActiveWindowKey)
        handleCommandLine(value, false);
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

KDrelIpcLoginCache loginInfo()
{
    KDrelIpcLoginCache login;
    if (const NarvBoxCloudSvr* service = cloudSvr())
        service->getUserLoginInfo(login);
    return login;
}

void showMessage(const QString& plainText, QWidget* parent)
{
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMessage({}, plainText, parent);
}

} // namespace narvbox
