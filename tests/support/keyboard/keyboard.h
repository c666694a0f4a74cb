#pragma once

#include <QStringList>

class QWidget;

/// Marks a function that calls the accessible objects of a page: the web engine is built without run-time type
/// information, which the undefined-behaviour sanitizer's check of virtual calls then takes for an object of no type.
#define NARVBOX_CALLS_PAGE_ACCESSIBILITY __attribute__((no_sanitize("vptr")))

namespace test {

/// What a screen reader would miss in \a window, each as a line that names the control: a control that Tab reaches
/// without a name (its accessible name, or its text) or with a plain widget's role, and a page that the engine does
/// not offer as a document.
QStringList nameFaults(QWidget* window);

/// What a person with a keyboard or a screen reader would miss in a shown, active \a window: a window without a
/// control, the nameFaults(), a control that Tab never reaches or that looks the same with the focus and without, a
/// focus that Tab leaves the window with or that turns round short of where it began, and a focused button that Return
/// does not press. Return is pressed last, on the last button of the Tab round, and may close the window. Empty when
/// nothing is missed.
QStringList keyboardFaults(QWidget* window);

/// The controls of \a window that Tab should stop at: enabled, visible and taking the focus by Tab. A web page is one
/// stop, named by its title; what it shows within is the page's own matter, and left out.
QList<QWidget*> tabStops(QWidget* window);

} // namespace test
