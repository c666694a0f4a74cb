#pragma once

#include "sharedwindows/windows/handler_base.h"

/// The handler of Narvbox's own shared dialogs. These belong to features, which lie above and announce them here.
class KSharedWindowsHandler : public KSharedWindowsHandlerBase
{
    Q_OBJECT

public:
    using KSharedWindowsHandlerBase::KSharedWindowsHandlerBase;

    /// Every handler that is initialised from now on shows a \a Dialog for \a type.
    template <typename Dialog>
    static void provide(WindowType type)
    {
        providedCreators().insert(type, [](KSharedWindowsHandlerBase* handler, QWidget* parent,
                                           const QVariantMap& creationArguments) {
            return static_cast<KSharedWindowsDlgBase*>(new Dialog(handler->getCallFrom(), parent, creationArguments));
        });
    }

protected:
    void registerWindowCreators() override;
    void beforeFirstCreateWindow(WindowType type) override;

private:
    static QMap<WindowType, Creator>& providedCreators();
};
