#include "platform/ui/widgets/tool_tip_name.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

namespace zoreroz {
namespace {

constexpr char kNameFromToolTip[] = "narvboxNameFromToolTip";

void followToolTip(QAbstractButton* button)
{
    const QString given = button->property(kNameFromToolTip).toString();
    const bool namedOtherwise = !button->accessibleName().isEmpty() && button->accessibleName() != given;
    if (!button->text().isEmpty() || namedOtherwise || button->accessibleName() == button->toolTip())
        return;
    button->setProperty(kNameFromToolTip, button->toolTip());
    button->setAccessibleName(button->toolTip());
}

/// Watches the tool tips of the buttons.
class ToolTipNames : public QObject
{
public:
    using QObject::QObject;

    static ToolTipNames* instance()
    {
        static ToolTipNames* const names = new ToolTipNames(QCoreApplication::instance());
        return names;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A button that is being destroyed is a button no more, and still has events.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            return false;
        // A widget is polished as it is about to show, with its text, or else with none; until then its text may
        // still come. The event comes ahead of the flag that says so.
        if (event->type() == QEvent::Polish
            || (event->type() == QEvent::ToolTipChange && button->testAttribute(Qt::WA_WState_Polished))) {
            followToolTip(button);
        }
        return false;
    }
};

} // namespace

void nameByToolTip(QAbstractButton* button)
{
    button->installEventFilter(ToolTipNames::instance());
}

} // namespace zoreroz
