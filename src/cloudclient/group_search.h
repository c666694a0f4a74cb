#pragma once

#include "schema/drel_types.h"

class QString;

/// Reads the JSON with which the service answers a group search. Text that is no object, or an empty one, gives a
/// result whose state is not 0.
narv::drel::CompanyGroupSearchResult parseGroupSearch(const QString& json);
