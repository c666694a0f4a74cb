#include "core/main_window_base.h"

#include "core/settings/main_window.h"

void NarvBoxMainWindowBase::setCurrentTab(Tab tab, const QString& source, const QVariantMap& params)
{
    m_requests.open(MainWindowRequest::CurrentTab,
                    QVariantMap{{"tab", int(tab)}, {"source", source}, {"params", params}});
}

void NarvBoxMainWindowBase::setShowSource(const QString& source)
{
    if (!isVisible() || isMinimized())
        narvbox::settings::showSrc.set(source);
}
