#include "platform/ui/widgets/button_keys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace zoreroz {
namespace {

constexpr char kDefaultProperty[] = "_narvbox_default_button";

bool isPressable(const QAbstractButton* button)
{
    return button && button->isEnabled() && button->isVisible();
}

bool isDefault(const QAbstractButton* button)
{
    const auto* push = qobject_cast<const QPushButton*>(button);
    return button->property(kDefaultProperty).toBool() || (push && push->isDefault());
}

QAbstractButton* defaultButton(const QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && isPressable(button) && isDefault(button))
            return button;
    }
    return nullptr;
}

} // namespace

bool pressFocusedButton(const QWidget* window, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto* focused = qobject_cast<QAbstractButton*>(window->focusWidget());
    // A check box, an option or a toggle is changed with Space; Return is no press of it, but of the default button.
    const bool isBox = qobject_cast<QCheckBox*>(focused) || qobject_cast<QRadioButton*>(focused);
    const bool isOption = isBox || (focused && focused->isCheckable());
    QAbstractButton* pressed = focused && !isOption ? focused : defaultButton(window);
    // Without a default button, a toggle that only looks like a button is pressed as before.
    if (!pressed && isOption && !isBox)
        pressed = focused;
    if (!isPressable(pressed))
        return false;
    pressed->click();
    return true;
}

void setDefaultButton(QAbstractButton* button)
{
    button->setProperty(kDefaultProperty, true);
}

} // namespace zoreroz
