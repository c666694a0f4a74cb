#pragma once

#include <QStringList>

class KxWebViewContainer;

namespace zoreroz {

/// Gives the sites of these domain keys the cookie "narv_sid" of whoever is signed in; with nobody, its value is empty.
/// A key that is not configured as a web address gets none.
void updateLoginCookie(KxWebViewContainer* container, const QStringList& domainKeys);

} // namespace zoreroz
