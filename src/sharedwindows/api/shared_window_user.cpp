#include "sharedwindows/api/shared_window_user.h"

#include "sharedwindows/manager.h"

using KSharedWindowType::WindowType;

IKSharedWindowUserEventFilter::IKSharedWindowUserEventFilter() = default;
IKSharedWindowUserEventFilter::IKSharedWindowUserEventFilter(const IKSharedWindowUserEventFilter&) = default;
IKSharedWindowUserEventFilter& IKSharedWindowUserEventFilter::operator=(const IKSharedWindowUserEventFilter&) = default;
IKSharedWindowUserEventFilter::~IKSharedWindowUserEventFilter() = default;

IKSharedWindowUserEventCoreObj::IKSharedWindowUserEventCoreObj() = default;

IKSharedWindowUserEventCoreObj::IKSharedWindowUserEventCoreObj(const IKSharedWindowUserEventCoreObj&) { }

IKSharedWindowUserEventCoreObj& IKSharedWindowUserEventCoreObj::operator=(const IKSharedWindowUserEventCoreObj&)
{
    return *this;
}

IKSharedWindowUserEventCoreObj::~IKSharedWindowUserEventCoreObj()
{
    // A filter that is told may remove others.
    while (!m_filters.isEmpty()) {
        IKSharedWindowUserEventFilter* filter = *m_filters.cbegin();
        m_filters.remove(filter);
        filter->notifyCoreDestruct();
    }
}

void IKSharedWindowUserEventCoreObj::RegisterEventFilter(IKSharedWindowUserEventFilter* filter)
{
    if (filter)
        m_filters.insert(filter);
}

void IKSharedWindowUserEventCoreObj::UnRegisterEventFilter(IKSharedWindowUserEventFilter* filter)
{
    m_filters.remove(filter);
}

KSharedWindowUserBase::KSharedWindowUserBase(int callFrom)
    : m_callFrom(callFrom)
{
}

KSharedWindowUserBase::KSharedWindowUserBase(const KSharedWindowUserBase&) = default;
KSharedWindowUserBase& KSharedWindowUserBase::operator=(const KSharedWindowUserBase&) = default;
KSharedWindowUserBase::~KSharedWindowUserBase() = default;

void KSharedWindowUserBase::init()
{
    KSharedWindowsManager::instance(m_callFrom)->setUserObject(this);
}

void KSharedWindowUserBase::notifyWindowMessage(WindowType, const QMap<QString, QString>&,
                                                KSharedWindowsDef::KSharedWindowNotifyMsgType,
                                                const QMap<QString, QString>&)
{
}

void KSharedWindowUserBase::handleWindowShowFailed(QWidget*, WindowType, const QMap<QString, QString>&) { }

int KSharedWindowUserBase::getCallFrom() const
{
    return m_callFrom;
}

KSharedWindowsDef::KSharedWindowUserProperty KSharedWindowUserBase::getUserProperty()
{
    return {getUserLevel(), getAllowOpenOuterWindow(), getAllowOpenWindowByOuter()};
}

bool KSharedWindowUserBase::showSharedWindow(WindowType type, QWidget* parent, QMap<QString, QString> arguments)
{
    return KSharedWindowsManager::instance(m_callFrom)->showSharedWindow(type, parent, arguments);
}

void KSharedWindowUserBase::closeSelfWindow(WindowType type)
{
    KSharedWindowsManager::instance(m_callFrom)->closeSelfWindow(type);
}

void KSharedWindowUserBase::closeAllSelfWindows()
{
    KSharedWindowsManager::instance(m_callFrom)->closeAllSelfWindows();
}

bool KSharedWindowUserBase::getIsExistWindowByType(WindowType type)
{
    return KSharedWindowsManager::instance(m_callFrom)->getIsExistWindowByType(type);
}

bool KSharedWindowUserBase::notifyExistWindow(WindowType type, QMap<QString, QString> message)
{
    return KSharedWindowsManager::instance(m_callFrom)->notifyExistWindow(type, message);
}

KSharedWindowUserPointer::KSharedWindowUserPointer(KSharedWindowUserBase* user)
{
    *this = user;
}

KSharedWindowUserPointer::KSharedWindowUserPointer(const KSharedWindowUserPointer& other)
    : KSharedWindowUserPointer(other.m_user)
{
}

KSharedWindowUserPointer& KSharedWindowUserPointer::operator=(KSharedWindowUserBase* user)
{
    if (m_user)
        m_user->UnRegisterEventFilter(this);
    m_user = user;
    if (m_user)
        m_user->RegisterEventFilter(this);
    return *this;
}

KSharedWindowUserPointer& KSharedWindowUserPointer::operator=(const KSharedWindowUserPointer& other)
{
    return *this = other.m_user;
}

KSharedWindowUserPointer::~KSharedWindowUserPointer()
{
    *this = nullptr;
}

void KSharedWindowUserPointer::notifyCoreDestruct()
{
    *this = nullptr;
}
