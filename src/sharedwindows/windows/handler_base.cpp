#include "sharedwindows/windows/handler_base.h"

#include "core/helpers/windows.h"
#include "sharedwindows/manager.h"
#include "sharedwindows/windows/dialog_base.h"

#include <QUuid>

#include <utility>

namespace {

void present(KSharedWindowsDlgBase& window, const KSharedWindowIdentification& request)
{
    window.initByArguments(request.argumentMap);
    window.setIdentification(request);
    window.show();
    narvbox::NarvBoxHelper::forceForegroundWindow(&window);
}

} // namespace

KSharedWindowsHandlerBase::KSharedWindowsHandlerBase(int callFrom, QObject* parent)
    : QObject(parent)
    , m_callFrom(callFrom)
{
    qRegisterMetaType<KSharedWindowIdentification>();
}

void KSharedWindowsHandlerBase::init()
{
    registerWindowCreators();
}

void KSharedWindowsHandlerBase::registerWindowCreator(WindowType type, Creator creator)
{
    m_creators.insert(type, creator);
}

QString KSharedWindowsHandlerBase::getHandlerName()
{
    // Not in the constructor, where the class is still this base.
    if (m_name.isEmpty())
        m_name = QString("%1-%2").arg(metaObject()->className(), QUuid::createUuid().toString(QUuid::Id128));
    return m_name;
}

KSharedWindowIdentification KSharedWindowsHandlerBase::createIdentification(WindowType type, QWidget* parent,
                                                                            const QMap<QString, QString>& arguments)
{
    return {getHandlerName(), parent, arguments, type};
}

bool KSharedWindowsHandlerBase::isExistWindowByType(WindowType type)
{
    return !m_windows.value(type).isNull();
}

bool KSharedWindowsHandlerBase::isSupportWindowType(WindowType type)
{
    return m_creators.value(type) != nullptr;
}

bool KSharedWindowsHandlerBase::showWindow(bool isSelfRequest, const KSharedWindowIdentification& request,
                                           bool onlyActivate)
{
    QWidget* parent = nullptr;
    QVariantMap creationArguments;
    if (KSharedWindowsManager::instance(m_callFrom)
            ->prepareShowWindow(isSelfRequest, request.windowType, request.argumentMap, parent, creationArguments)) {
        return activateOrCreateWindow(request, onlyActivate, parent, creationArguments);
    }
    closeWindowByIdentification(request);
    return false;
}

bool KSharedWindowsHandlerBase::activateOrCreateWindow(const KSharedWindowIdentification& request, bool onlyActivate,
                                                       QWidget* parent, const QVariantMap& creationArguments)
{
    const Creator create = m_creators.value(request.windowType);
    if (!create)
        return false;
    KSharedWindowsDlgBase* previous = m_windows.value(request.windowType);
    if (previous && previous->parentWidget() == parent) {
        present(*previous, request);
        return true;
    }
    const bool replacing = previous && previous->close();
    if (onlyActivate)
        return false;

    if (std::exchange(m_firstCreation, false))
        beforeFirstCreateWindow(request.windowType);
    KSharedWindowsDlgBase* window = create(this, parent ? parent : request.parentWidget.data(), creationArguments);
    if (!window)
        return false;
    m_windows.insert(request.windowType, window);
    // As it closed, the previous window withdrew the registration that the server counts on for this one.
    if (replacing)
        KSharedWindowsManager::instance(m_callFrom)->registerWindow(request);
    present(*window, request);
    return true;
}

bool KSharedWindowsHandlerBase::closeWindowByIdentification(const KSharedWindowIdentification& request)
{
    return closeVisibleWindow(request.windowType);
}

void KSharedWindowsHandlerBase::closeWindowByType(WindowType type)
{
    closeVisibleWindow(type);
}

bool KSharedWindowsHandlerBase::closeVisibleWindow(WindowType type)
{
    KSharedWindowsDlgBase* window = m_windows.value(type);
    return window && window->isVisible() && window->close();
}

void KSharedWindowsHandlerBase::closeAllWindows()
{
    for (const auto& window : std::exchange(m_windows, {})) {
        if (window)
            window->close();
    }
}

bool KSharedWindowsHandlerBase::notifyExistWindow(WindowType type, const QMap<QString, QString>& message)
{
    KSharedWindowsDlgBase* window = m_windows.value(type);
    return window && window->handleNotifyMessage(message);
}

QList<KSharedWindowIdentification> KSharedWindowsHandlerBase::getExistWindowIdentifications()
{
    QList<KSharedWindowIdentification> identifications;
    for (const auto& window : std::as_const(m_windows)) {
        if (window)
            identifications << window->getIdentification();
    }
    return identifications;
}

void KSharedWindowsHandlerBase::beforeFirstCreateWindow(WindowType) { }
