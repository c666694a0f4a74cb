#pragma once

#include "support/program/narvbox_window.h"

#include <QPoint>
#include <QRect>

namespace test {

class RemotePage;

/// Rests the pointer on the account button of the compact assistant's page \a page and returns the panel that shows
/// at the corner below it; empty when none does. A panel that was in sight goes first.
QString showAssistantPanel(NarvboxWindow& narvbox, RemotePage& page);

/// A row of the personal account's user menu in the header, by where its middle lies in pixels before scaling: from
/// the top of the menu for the rows above the desktop shortcut's offer, and from its bottom for those below it,
/// whether the offer is there or not.
struct MenuRow
{
    const char* name;
    int fromTop;
    int fromBottom;

    /// The middle of the row in the menu that lies at \a menu on the screen, at the scale of the tests.
    QPoint on(const QRect& menu) const;
};

// Between the rows' middles at either scale: the menu's lines and spacers do not all grow with it.
inline constexpr MenuRow kMembershipRow{"Super membership", 96, 0};
inline constexpr MenuRow kManageSpaceRow{"Manage Cloud Space", 136, 0};
inline constexpr MenuRow kPublicAccountRow{"Narv public account", 0, 190};
inline constexpr MenuRow kCloudServicesRow{"Cloud services", 0, 150};
inline constexpr MenuRow kSwitchAccountRow{"Switch account", 0, 54};
/// The company's space figures in a company account's panel, below its package.
inline constexpr MenuRow kCompanySpaceRow{"Company space", 172, 0};

} // namespace test
