#include "platform/ui/widgets/button_keys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace zoreroz {

bool pressFocusedButton(const QWidget* window, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(window->focusWidget());
    // A check box or an option is changed with Space; Return is no press of it.
    if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace zoreroz
