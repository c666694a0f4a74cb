#pragma once

#include "sharedwindows/api/shared_window_types.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QVariantMap>

class KSharedWindowsHandlerBase;
class QWidget;

// Other modules are compiled against these classes: the order of their virtual functions must not change.

/// Learns that the object it watches is being destroyed.
class IKSharedWindowUserEventFilter
{
public:
    IKSharedWindowUserEventFilter();
    IKSharedWindowUserEventFilter(const IKSharedWindowUserEventFilter&);
    IKSharedWindowUserEventFilter& operator=(const IKSharedWindowUserEventFilter&);
    virtual ~IKSharedWindowUserEventFilter();

    virtual void notifyCoreDestruct() = 0;
};

/// Tells its filters when it is destroyed. A filter watches one object, so filters are neither copied nor assigned.
class IKSharedWindowUserEventCoreObj
{
public:
    IKSharedWindowUserEventCoreObj();
    IKSharedWindowUserEventCoreObj(const IKSharedWindowUserEventCoreObj&);
    IKSharedWindowUserEventCoreObj& operator=(const IKSharedWindowUserEventCoreObj&);
    virtual ~IKSharedWindowUserEventCoreObj();

    void RegisterEventFilter(IKSharedWindowUserEventFilter* filter);
    void UnRegisterEventFilter(IKSharedWindowUserEventFilter* filter);

private:
    QSet<IKSharedWindowUserEventFilter*> m_filters;
};

/// A module's seat among the users of shared windows: derive from it, call init() once, then ask for windows.
/// For the GUI thread only. Of several objects with one caller id, the last to call init() is called back.
class KSharedWindowUserBase : public IKSharedWindowUserEventCoreObj
{
public:
    explicit KSharedWindowUserBase(int callFrom);
    KSharedWindowUserBase(const KSharedWindowUserBase&);
    KSharedWindowUserBase& operator=(const KSharedWindowUserBase&);
    ~KSharedWindowUserBase() override;

    virtual void init();
    virtual QList<KSharedWindowsHandlerBase*> createHandlers(QObject* parent) = 0;

    // The three parts of KSharedWindowUserProperty.
    virtual bool getAllowOpenOuterWindow() = 0;
    virtual bool getAllowOpenWindowByOuter() = 0;
    virtual int getUserLevel() = 0;

    /// Asked before this process shows or raises a window. Refusing also closes the one that is open.
    virtual bool prepareShowWindow(bool isSelfRequest, KSharedWindowType::WindowType type,
                                   const QMap<QString, QString>& arguments, QWidget*& parent,
                                   QVariantMap& creationArguments) = 0;
    /// A window of this module was shown, or closed with \a result.
    virtual void notifyWindowMessage(KSharedWindowType::WindowType type, const QMap<QString, QString>& arguments,
                                     KSharedWindowsDef::KSharedWindowNotifyMsgType message,
                                     const QMap<QString, QString>& result);
    /// A request that was held could not be sent.
    virtual void handleWindowShowFailed(QWidget* parent, KSharedWindowType::WindowType type,
                                        const QMap<QString, QString>& arguments);

    int getCallFrom() const;
    KSharedWindowsDef::KSharedWindowUserProperty getUserProperty();

    /// True when the request was sent. Until this module is registered with the server it is held instead, for up
    /// to three seconds.
    bool showSharedWindow(KSharedWindowType::WindowType type, QWidget* parent, QMap<QString, QString> arguments);

    // These concern only the windows that this module shows itself.
    void closeSelfWindow(KSharedWindowType::WindowType type);
    void closeAllSelfWindows();
    bool getIsExistWindowByType(KSharedWindowType::WindowType type);
    /// True when a window took the message.
    bool notifyExistWindow(KSharedWindowType::WindowType type, QMap<QString, QString> message);

private:
    int m_callFrom;
};

/// A pointer to a user object that becomes null when the object is destroyed.
class KSharedWindowUserPointer : public IKSharedWindowUserEventFilter
{
public:
    KSharedWindowUserPointer(KSharedWindowUserBase* user = nullptr);
    KSharedWindowUserPointer(const KSharedWindowUserPointer& other);
    KSharedWindowUserPointer& operator=(KSharedWindowUserBase* user);
    KSharedWindowUserPointer& operator=(const KSharedWindowUserPointer& other);
    ~KSharedWindowUserPointer() override;

    void notifyCoreDestruct() override;

    KSharedWindowUserBase* data() const { return m_user; }
    operator KSharedWindowUserBase*() const { return m_user; }
    KSharedWindowUserBase* operator->() const { return m_user; }
    KSharedWindowUserBase& operator*() const { return *m_user; }
    bool isNull() const { return !m_user; }

private:
    KSharedWindowUserBase* m_user = nullptr;
};
