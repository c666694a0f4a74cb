#pragma once

#include "core/helpers/tabs.h"

#include <QWidget>

/// The page of one navigation tab in the main window's central area. A feature's page derives from it; the central
/// area shows it and tells it what the person does with its tab.
class NarvBoxTabPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// The tab was clicked and the page is now the one in sight; \a wasInSight when it already was.
    virtual void onTabClicked(bool wasInSight) { Q_UNUSED(wasInSight) }
    /// The tab, already selected, was clicked again.
    virtual void onTabReClicked() { }
    /// The tab was double-clicked.
    virtual void onTabDoubleClicked() { }
    /// A command handed the page a request of its own, such as the module that the settings page scrolls to.
    virtual void onTabRequest(const QString& request) { Q_UNUSED(request) }
    /// The selected tab changed, whichever it is.
    virtual void onCurrentTabChanged(Tab current, Tab previous)
    {
        Q_UNUSED(current)
        Q_UNUSED(previous)
    }
};
